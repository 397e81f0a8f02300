// A member of a top-level element: name, type text, access scope, attached
// notes and the documentation comment lines of its source code.
#pragma once

#include "model/ContainerIndex.h"
#include "model/PartsControl.h"
#include "model/rbElementCore.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class rbpElement;

class rbSubElement : public rbElementCore {
public:
    rbSubElement();

    // Reads the member. item: its own element; parentElement: the element
    // holding it (where its notes are sought); parent: the owning element, null
    // for nested menu items. Runs the reading steps of the object's own kind,
    // so call it once, after the object is fully built (see MakeMember).
    virtual void Constructor(pugi::xml_node item, pugi::xml_node parentElement, const std::string& marker,
                             const rbpElement* parent);

    virtual int CountCommentLines() const;
    // Nested menu items (only menu items have them); with true only documented ones.
    virtual int CountMenuItems(bool docsOnly) const;
    // 0 public, 1 protected, 2 private.
    virtual int GetAccessScope() const;
    // 1-based; "" outside 1..CountCommentLines().
    virtual std::string GetCommentLine(int pos) const;
    virtual std::string GetInfo(const std::string& key, const PartsControl& pc) const;
    // 1-based; nullptr outside 1..CountMenuItems(false).
    virtual std::shared_ptr<rbMenuItem> GetMenuItem(int pos) const;
    virtual std::string GetName() const;
    // Line of the first attached note; "" without a note or outside its lines.
    virtual std::string GetNoteLine(int pos) const;
    // The member's type text.
    virtual std::string GetType() const;
    virtual bool HasComments() const;
    virtual bool HasDocs() const;

    // Lets the members read from one container share its index (a reading aid;
    // set before Constructor, reading gives the same result without it).
    void ShareContainerIndex(std::shared_ptr<velmora::ContainerIndex> index) { containerIndex = std::move(index); }

protected:
    virtual void ExtractAccessScope(pugi::xml_node item);
    virtual void ExtractComments(pugi::xml_node item, const std::string& marker);
    virtual void ExtractEncoding(pugi::xml_node item);
    virtual void ExtractMyNote(pugi::xml_node parentElement, const std::string& marker);
    virtual void ExtractName(pugi::xml_node item);
    virtual void ExtractNote(pugi::xml_node parentElement, const std::string& title);
    virtual void ExtractType(pugi::xml_node item);

    // The access scope that the flag bits give: 32 private, else 1 protected, else public.
    static std::int32_t ScopeFromFlags(std::int32_t flags);

    std::int32_t accessScope = 0;
    std::vector<std::string> commentlines;
    std::int32_t parentType = 0;
    std::string type;
    std::shared_ptr<velmora::ContainerIndex> containerIndex;
};

// Builds a member of kind T and reads it.
template <class T>
std::shared_ptr<T> MakeMember(pugi::xml_node item, pugi::xml_node parentElement, const std::string& marker,
                              const rbpElement* parent, std::shared_ptr<velmora::ContainerIndex> index = nullptr) {
    auto member = std::make_shared<T>();
    member->ShareContainerIndex(std::move(index));
    member->Constructor(item, parentElement, marker, parent);
    return member;
}
