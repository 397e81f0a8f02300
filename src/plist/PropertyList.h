// A property-list document: one root dictionary with a key API that forwards
// to it, read leniently from XML text and written as XML text in a fixed
// layout of line ends and tabs (Apple's XML property-list format, "1.0").
#pragma once

#include "plist/Properties.h"

#include <memory>
#include <string>
#include <string_view>

class tolv_PropertyList {
public:
    // An empty list.
    tolv_PropertyList();
    // The list read from XML text. Text that holds no readable version-1.0
    // property list (not well-formed XML, no "plist" element, another
    // version, no "dict" inside it) gives an empty list; nothing is reported.
    explicit tolv_PropertyList(std::string_view xmlText);
    explicit tolv_PropertyList(const char* xmlText) : tolv_PropertyList(std::string_view(xmlText ? xmlText : "")) {}
    virtual ~tolv_PropertyList() = default;
    tolv_PropertyList(const tolv_PropertyList&) = delete;
    tolv_PropertyList& operator=(const tolv_PropertyList&) = delete;

    // Key operations of the root dictionary (see tolv_DictProperty).
    virtual void Add(const std::string& key, bool value) { root->Add(key, value); }
    virtual void Add(const std::string& key, const velmora::plist::DatePtr& value) { root->Add(key, value); }
    virtual void Add(const std::string& key, double value) { root->Add(key, value); }
    virtual void Add(const std::string& key, std::int32_t value) { root->Add(key, value); }
    virtual void Add(const std::string& key, const PropertyPtr& value) { root->Add(key, value); }
    virtual void Add(const std::string& key, std::string value) { root->Add(key, std::move(value)); }
    void Add(const std::string& key, const char* value) { Add(key, std::string(value ? value : "")); }
    void Add(const std::string& key, std::nullptr_t) = delete;

    // Puts a new, empty root dictionary in place; values fetched before stay as they are.
    virtual void Clear() { root = std::make_shared<tolv_DictProperty>(); }
    virtual bool Contains(const PropertyPtr& value) const { return root->Contains(value); }
    virtual int Count() const { return root->Count(); }
    virtual PropertyPtr GetItem(int position) const { return root->GetItem(position); }
    virtual PropertyPtr GetItem(const std::string& key) const { return root->GetItem(key); }
    PropertyPtr GetItem(const char* key) const { return GetItem(std::string(key ? key : "")); }
    virtual std::string GetItemAsString(int position) const { return root->GetItemAsString(position); }
    virtual std::string GetItemAsString(const std::string& key) const { return root->GetItemAsString(key); }
    std::string GetItemAsString(const char* key) const { return GetItemAsString(std::string(key ? key : "")); }
    virtual std::string GetKey(int position) const { return root->GetKey(position); }
    virtual bool HasKey(const std::string& key) const { return root->HasKey(key); }
    virtual void Remove(const std::string& key) { root->Remove(key); }

    // The whole list as XML text: an XML declaration, the property-list
    // DOCTYPE, then "plist" holding the root dictionary, one value per line
    // indented by tabs; "\n" line ends, no line end after the last line.
    // A value met a second time in the write (a loop, or one object held in
    // two places) is written as the comment velmora::plist::kLoopComment.
    virtual std::string GetXMLString() const;

protected:
    std::shared_ptr<tolv_DictProperty> root;
};

using PropertyListPtr = std::shared_ptr<tolv_PropertyList>;
