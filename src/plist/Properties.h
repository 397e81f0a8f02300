// The typed values of a property list: six kinds of leaf (Boolean, integer,
// real, string, date, data) and two containers (array, dictionary), all
// derived from tolv_PropertyCore and shared by reference.
//
// Containers hold references, never copies: GetItem hands back the held
// object itself. A container silently refuses a value object that already
// lies anywhere in its own tree (see Contains); it does not test the other
// direction, so a container may be put into itself. Such a loop is a
// reference cycle of std::shared_ptr and is only freed once the loop is
// broken (Clear or Remove). Positions are 1-based; a position outside
// 1..Count() or a missing key reads as nothing and changes nothing.
//
// The XML form of the values (GetValueAsXMLElement and the containers'
// constructors from an element) is written and read by tolv_PropertyList.
#pragma once

#include "model/NamedMap.h"
#include "plist/Date.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

class tolv_PropertyCore;

namespace velmora::plist {

// Values met during one containment search or one XML write, by identity.
using Visited = std::unordered_set<const tolv_PropertyCore*>;

// Deepest container nesting that the reader takes in; deeper containers
// are passed over (the root dictionary is at depth 1).
inline constexpr int kMaxReadDepth = 256;

// The comment written in place of a value met a second time in one write.
inline constexpr const char* kLoopComment = "ERROR: A loop was detected and avoided in the plist structure!";

}  // namespace velmora::plist

using PropertyPtr = std::shared_ptr<tolv_PropertyCore>;

namespace velmora::plist {
// The value that a value element ("array", "dict", "true", "false", "string",
// "integer", "real", "data", "date", in any case) stands for at the given
// container depth; null for any other node and where the reader takes
// nothing (a leaf with two or more child nodes, an empty date, a container
// deeper than kMaxReadDepth).
PropertyPtr ReadValueElement(pugi::xml_node element, int depth);
}  // namespace velmora::plist

class tolv_PropertyCore {
public:
    virtual ~tolv_PropertyCore() = default;
    tolv_PropertyCore(const tolv_PropertyCore&) = delete;
    tolv_PropertyCore& operator=(const tolv_PropertyCore&) = delete;

    // True when value is, by identity, held by this value directly or at any
    // depth. A leaf holds nothing and answers false, also for itself.
    virtual bool Contains(const PropertyPtr& value) const;

    // "boolean", "integer", "real", "string", "date", "data", "array" or "dict".
    virtual std::string GetTypeAsString() const;

    // The text form of a leaf; containers answer the empty text.
    virtual std::string GetValueAsString() const;

    // Appends this value's XML element, with its whole content, as the last
    // child of parent and answers it. visited is the write's loop guard
    // (containers make their own when it is null); indent is the depth of the
    // value. The base class appends nothing and answers an empty node.
    virtual pugi::xml_node GetValueAsXMLElement(pugi::xml_node parent, velmora::plist::Visited* visited,
                                                int indent) const;

protected:
    tolv_PropertyCore() = default;

    // One step of the containment search; containers carry it on.
    virtual bool Contains(const tolv_PropertyCore* value, velmora::plist::Visited& visited) const;

    // Runs the search step of another value (protected access goes through the base).
    static bool ContainsStep(const tolv_PropertyCore& in, const tolv_PropertyCore* value,
                             velmora::plist::Visited& visited) {
        return in.Contains(value, visited);
    }

    // The text without line feeds, carriage returns, tabs and spaces.
    static std::string RemoveWhiteSpace(std::string_view text);

    // Appends the element name with one text child; used by the leaves.
    pugi::xml_node AppendLeaf(pugi::xml_node parent, const char* name, const std::string* text,
                              velmora::plist::Visited* visited) const;
};

class tolv_BooleanProperty : public tolv_PropertyCore {
public:
    explicit tolv_BooleanProperty(bool value) : value(value) {}
    std::string GetTypeAsString() const override { return "boolean"; }
    std::string GetValueAsString() const override { return value ? "true" : "false"; }
    pugi::xml_node GetValueAsXMLElement(pugi::xml_node parent, velmora::plist::Visited* visited,
                                        int indent) const override;
    bool GetValue() const { return value; }
    void SetValue(bool v) { value = v; }

protected:
    bool value = false;
};

class tolv_IntegerProperty : public tolv_PropertyCore {
public:
    explicit tolv_IntegerProperty(std::int32_t value) : value(value) {}
    std::string GetTypeAsString() const override { return "integer"; }
    std::string GetValueAsString() const override;
    pugi::xml_node GetValueAsXMLElement(pugi::xml_node parent, velmora::plist::Visited* visited,
                                        int indent) const override;
    std::int32_t GetValue() const { return value; }
    void SetValue(std::int32_t v) { value = v; }

protected:
    std::int32_t value = 0;
};

class tolv_RealProperty : public tolv_PropertyCore {
public:
    explicit tolv_RealProperty(double value) : value(value) {}
    std::string GetTypeAsString() const override { return "real"; }
    // The shortest decimal text that reads back as the same number.
    std::string GetValueAsString() const override;
    pugi::xml_node GetValueAsXMLElement(pugi::xml_node parent, velmora::plist::Visited* visited,
                                        int indent) const override;
    double GetValue() const { return value; }
    void SetValue(double v) { value = v; }

protected:
    double value = 0.0;
};

// The text is read through GetValueAsString; there is no GetValue.
class tolv_StringProperty : public tolv_PropertyCore {
public:
    explicit tolv_StringProperty(std::string value) : value(std::move(value)) {}
    std::string GetTypeAsString() const override { return "string"; }
    std::string GetValueAsString() const override { return value; }
    pugi::xml_node GetValueAsXMLElement(pugi::xml_node parent, velmora::plist::Visited* visited,
                                        int indent) const override;
    void SetValue(std::string v) { value = std::move(v); }

protected:
    std::string value;
};

class tolv_DateProperty : public tolv_PropertyCore {
public:
    // Holds the given date object itself, not a copy.
    explicit tolv_DateProperty(velmora::plist::DatePtr date) : mydate(std::move(date)) {}
    // Reads an XML date text ("2008-03-01T14:05:09Z") or an SQL date-time text.
    explicit tolv_DateProperty(std::string_view text) { SetValue(text); }

    std::string GetTypeAsString() const override { return "date"; }
    // The SQL date-time text ("2008-03-01 14:05:09"); empty without a date.
    std::string GetValueAsString() const override;
    pugi::xml_node GetValueAsXMLElement(pugi::xml_node parent, velmora::plist::Visited* visited,
                                        int indent) const override;

    const velmora::plist::DatePtr& GetValue() const { return mydate; }
    void SetValue(velmora::plist::DatePtr date) { mydate = std::move(date); }
    // Every "T" becomes a space and every "Z" goes; the rest is read as an SQL
    // date-time into a new date object, fields taken as they stand (no time-zone
    // conversion). A text that does not read leaves the new date at all zeros.
    void SetValue(std::string_view text);

protected:
    velmora::plist::DatePtr mydate;
};

// Binary data, stored as Base64 text.
class tolv_DataProperty : public tolv_PropertyCore {
public:
    tolv_DataProperty(std::string_view text, bool isEncoded) { SetValue(text, isEncoded); }

    std::string GetTypeAsString() const override { return "data"; }
    // The Base64 text as stored.
    std::string GetValueAsString() const override { return data; }
    pugi::xml_node GetValueAsXMLElement(pugi::xml_node parent, velmora::plist::Visited* visited,
                                        int indent) const override;

    // The decoded bytes.
    std::string GetDecodedValueAsString() const;
    // isEncoded: the text is Base64 already and is stored without its white
    // space; otherwise the text is raw bytes, stored as their Base64 broken
    // into lines of 76 characters.
    void SetValue(std::string_view text, bool isEncoded);

protected:
    std::string data;
};

class tolv_ArrayProperty : public tolv_PropertyCore {
public:
    tolv_ArrayProperty() = default;
    // Reads the items of an "array" element; an empty node gives an empty array.
    explicit tolv_ArrayProperty(pugi::xml_node element) { Read(element, 1); }

    bool Contains(const PropertyPtr& value) const override { return tolv_PropertyCore::Contains(value); }
    std::string GetTypeAsString() const override { return "array"; }
    pugi::xml_node GetValueAsXMLElement(pugi::xml_node parent, velmora::plist::Visited* visited,
                                        int indent) const override;

    // Append adds a new last item. The typed overloads make a new leaf; a
    // value object is refused (silently) when this array's tree holds it
    // already, and a null pointer is refused too.
    void Append(bool value);
    void Append(const velmora::plist::DatePtr& value);
    void Append(double value);
    void Append(std::int32_t value);
    void Append(const PropertyPtr& value);
    void Append(std::string value);
    void Append(const char* value) { Append(std::string(value ? value : "")); }
    void Append(std::nullptr_t) = delete;

    // Insert puts the value at 1 <= position <= Count() and moves the later
    // items up; any other position does nothing (Append adds at the end).
    void Insert(int position, bool value);
    void Insert(int position, const velmora::plist::DatePtr& value);
    void Insert(int position, double value);
    void Insert(int position, std::int32_t value);
    void Insert(int position, const PropertyPtr& value);
    void Insert(int position, std::string value);
    void Insert(int position, const char* value) { Insert(position, std::string(value ? value : "")); }
    void Insert(int position, std::nullptr_t) = delete;

    void Remove(int position);
    void Clear() { items.clear(); }
    int Count() const { return static_cast<int>(items.size()); }
    // The item itself at 1 <= position <= Count(); null elsewhere.
    PropertyPtr GetItem(int position) const;

protected:
    bool Contains(const tolv_PropertyCore* value, velmora::plist::Visited& visited) const override;
    void InsertChecked(int position, PropertyPtr value, bool search);

private:
    friend PropertyPtr velmora::plist::ReadValueElement(pugi::xml_node, int);
    void Read(pugi::xml_node element, int depth);

    std::vector<PropertyPtr> items;
};

class tolv_DictProperty : public tolv_PropertyCore {
public:
    tolv_DictProperty() = default;
    // Reads the entries of a "dict" element; an empty node gives an empty dictionary.
    explicit tolv_DictProperty(pugi::xml_node element) { Read(element, 1); }

    bool Contains(const PropertyPtr& value) const override { return tolv_PropertyCore::Contains(value); }
    std::string GetTypeAsString() const override { return "dict"; }
    pugi::xml_node GetValueAsXMLElement(pugi::xml_node parent, velmora::plist::Visited* visited,
                                        int indent) const override;

    // Add stores the value under the key, replacing what the key held (the
    // entry keeps its place). A value object that this dictionary's tree holds
    // already, or a null pointer, is refused silently: the key keeps its entry
    // or stays absent.
    void Add(const std::string& key, bool value);
    void Add(const std::string& key, const velmora::plist::DatePtr& value);
    void Add(const std::string& key, double value);
    void Add(const std::string& key, std::int32_t value);
    void Add(const std::string& key, const PropertyPtr& value);
    void Add(const std::string& key, std::string value);
    void Add(const std::string& key, const char* value) { Add(key, std::string(value ? value : "")); }
    void Add(const std::string& key, std::nullptr_t) = delete;

    void Remove(const std::string& key);
    void Clear();
    int Count() const { return children.Count(); }
    bool HasKey(const std::string& key) const { return children.Has(key); }

    // Entries by 1-based position, in the order their keys were first added.
    std::string GetKey(int position) const;
    PropertyPtr GetItem(int position) const;
    PropertyPtr GetItem(const std::string& key) const;
    PropertyPtr GetItem(const char* key) const { return GetItem(std::string(key ? key : "")); }
    // GetValueAsString of the value found; empty when there is none.
    std::string GetItemAsString(int position) const;
    std::string GetItemAsString(const std::string& key) const;
    std::string GetItemAsString(const char* key) const { return GetItemAsString(std::string(key ? key : "")); }

protected:
    bool Contains(const tolv_PropertyCore* value, velmora::plist::Visited& visited) const override;
    void Store(const std::string& key, PropertyPtr value);

private:
    friend class tolv_PropertyList;
    friend PropertyPtr velmora::plist::ReadValueElement(pugi::xml_node, int);
    void Read(pugi::xml_node element, int depth);

    velmora::NamedMap<tolv_PropertyCore> children;  // in the order keys were first added
};
