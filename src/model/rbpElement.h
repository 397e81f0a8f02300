// A top-level element of a project (class, interface, menu, module, window)
// with its members by kind and its notes.
#pragma once

#include "model/PartsControl.h"
#include "model/rbConstant.h"
#include "model/rbElementCore.h"
#include "model/rbMenuItem.h"
#include "model/rbNewEvent.h"
#include "model/rbNote.h"
#include "model/rbSubElement.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

class rbpElement : public rbElementCore {
public:
    rbpElement();

    // Reads the element e with the special marker. Runs the reading steps of
    // the object's own kind, so call it once, after the object is fully built
    // (see MakeElement).
    virtual void Constructor(pugi::xml_node e, const std::string& marker);

    // Member counts. scope: 0 public, 1 protected, 2 private, -1 any.
    virtual int CountConstants(bool docsOnly, int scope) const;
    virtual int CountEvents(bool docsOnly) const;
    virtual int CountMenuHandlers(bool docsOnly) const;
    virtual int CountMenuItems(bool docsOnly) const;
    virtual int CountMethods(bool docsOnly, int scope) const;
    virtual int CountNewEvents(bool docsOnly) const;
    virtual int CountProperties(bool docsOnly, int scope) const;

    // Members by 1-based position; nullptr outside 1..count.
    virtual std::shared_ptr<rbConstant> GetConstant(int pos) const;
    virtual std::shared_ptr<rbEvent> GetEvent(int pos) const;
    virtual std::string GetInfo(const std::string& key, const PartsControl& pc) const;
    virtual std::shared_ptr<rbMenuHandler> GetMenuHandler(int pos) const;
    virtual std::shared_ptr<rbMenuItem> GetMenuItem(int pos) const;
    virtual std::shared_ptr<rbMethod> GetMethod(int pos) const;
    virtual std::string GetName() const;
    virtual std::shared_ptr<rbNewEvent> GetNewEvent(int pos) const;
    // Line of the first attached note; "" without a note or outside its lines.
    virtual std::string GetNoteLine(int pos) const;
    virtual std::shared_ptr<rbProperty> GetProperty(int pos) const;
    // Kind code: class 1, interface 2, menu 3, module 4, window 5 (0 here).
    virtual int GetType() const;
    // A note, or any documented member.
    virtual bool HasDocs() const;

protected:
    virtual void ExtractConstants(pugi::xml_node e, const std::string& marker);
    virtual void ExtractEncoding(pugi::xml_node e);
    virtual void ExtractEvents(pugi::xml_node e, const std::string& marker);
    virtual void ExtractMenuHandlers(pugi::xml_node e, const std::string& marker);
    virtual void ExtractMethods(pugi::xml_node e, const std::string& marker);
    virtual void ExtractMyNote(pugi::xml_node e, const std::string& marker);
    virtual void ExtractName(pugi::xml_node e);
    virtual void ExtractNewEvents(pugi::xml_node e, const std::string& marker);
    virtual void ExtractNote(const std::string& title, pugi::xml_node e);
    virtual void ExtractProperties(pugi::xml_node e, const std::string& marker);
    // Builds one member of kind T from each child of container named childName
    // and puts the whole list in member order: by name, case-folded (text::FoldCase),
    // ties in the order of reading. With skipKnown, a child is left out when
    // the list already holds a member of the same signature.
    template <class T>
    void BuildMembers(std::vector<std::shared_ptr<T>>& list, pugi::xml_node container, const char* childName,
                      const std::string& marker, bool skipKnown = false);

    std::vector<std::shared_ptr<rbConstant>> constants;
    std::vector<std::shared_ptr<rbEvent>> events;
    std::vector<std::shared_ptr<rbMenuHandler>> menuhandlers;
    std::vector<std::shared_ptr<rbMethod>> methods;
    std::vector<std::shared_ptr<rbNewEvent>> newevents;
    std::vector<std::shared_ptr<rbProperty>> properties;
};

// Builds an element of kind T and reads it.
template <class T>
std::shared_ptr<T> MakeElement(pugi::xml_node e, const std::string& marker) {
    auto element = std::make_shared<T>();
    element->Constructor(e, marker);
    return element;
}
