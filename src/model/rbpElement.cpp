/*
 * Reads a top-level element and its members. Constructor reads the encoding and name, then each
 * member kind from its child elements through BuildMembers, then the element's own note.
 * BuildMembers reads each child as a member that shares one container index. It can skip members
 * whose signature is already listed, which rbWindow uses to merge a second container, and it
 * re-sorts the whole list by case-folded name. Counts and 1-based getters serve the lists
 * afterwards, and the element counts as documented when it or any member has documentation.
 */
#include "model/rbpElement.h"

#include "model/Positions.h"
#include "model/ReadingGuard.h"
#include "model/Text.h"
#include "model/tolv_XML.h"

#include <algorithm>
#include <unordered_set>

namespace text = velmora::text;
using velmora::GuardedStep;

namespace {

// What makes two members of a kind the same declaration.
std::string Signature(const rbSubElement& member) { return member.GetName(); }
// Overload resolution picks this version for rbNewEvent and its subclasses. Methods and events
// with the same name but different parameters or return type are therefore different declarations.
std::string Signature(const rbNewEvent& member) { return member.GetFullFunctionText(); }

// scope -1 counts every scope; any other value counts only members with that access scope.
// docsOnly adds the HasDocs test.
template <class List>
int CountScoped(const List& list, bool docsOnly, int scope) {
    int n = 0;
    for (const auto& member : list) {
        if ((!docsOnly || member->HasDocs()) && (scope == -1 || member->GetAccessScope() == scope)) ++n;
    }
    return n;
}

template <class List>
bool AnyDocumented(const List& list) {
    return std::any_of(list.begin(), list.end(), [](const auto& member) { return member->HasDocs(); });
}

}  // namespace

template <class T>
void rbpElement::BuildMembers(std::vector<std::shared_ptr<T>>& list, pugi::xml_node container, const char* childName,
                              const std::string& marker, bool skipKnown) {
    // Only members listed before this call go into known, so two equal members from this container
    // are both kept.
    std::unordered_set<std::string> known;
    if (skipKnown) {
        for (const auto& member : list) known.insert(Signature(*member));
    }
    const std::vector<pugi::xml_node> items = tolv_XML::Matches(container, childName);
    // One index serves all members read from this container. It is handed to each member so their
    // note and name lookups in the container can share it.
    const auto index = std::make_shared<velmora::ContainerIndex>(container);
    for (pugi::xml_node item : items) {
        // The member is read in full before the check, since its signature needs the name and, for
        // callables, the parameters and return type.
        auto member = MakeMember<T>(item, container, marker, this, index);
        if (skipKnown && known.count(Signature(*member))) continue;
        list.push_back(std::move(member));
    }
    // A stable sort by case-folded name runs over the whole list, members from earlier calls
    // included, and equal keys keep their order. Example: "beta", "Alpha", "alpha" become "Alpha",
    // "alpha", "beta".
    std::vector<std::pair<std::string, std::shared_ptr<T>>> keyed;
    keyed.reserve(list.size());
    for (auto& member : list) keyed.emplace_back(text::FoldCase(member->GetName()), std::move(member));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each member is moved into keyed and back, so list keeps its size and ends fully sorted.
    for (std::size_t i = 0; i < keyed.size(); ++i) list[i] = std::move(keyed[i].second);
}

// BuildMembers is defined in this file, so each member kind it is used with is instantiated here.
template void rbpElement::BuildMembers(std::vector<std::shared_ptr<rbConstant>>&, pugi::xml_node, const char*,
                                       const std::string&, bool);
template void rbpElement::BuildMembers(std::vector<std::shared_ptr<rbEvent>>&, pugi::xml_node, const char*,
                                       const std::string&, bool);
template void rbpElement::BuildMembers(std::vector<std::shared_ptr<rbMenuHandler>>&, pugi::xml_node, const char*,
                                       const std::string&, bool);
template void rbpElement::BuildMembers(std::vector<std::shared_ptr<rbMethod>>&, pugi::xml_node, const char*,
                                       const std::string&, bool);
template void rbpElement::BuildMembers(std::vector<std::shared_ptr<rbNewEvent>>&, pugi::xml_node, const char*,
                                       const std::string&, bool);
template void rbpElement::BuildMembers(std::vector<std::shared_ptr<rbProperty>>&, pugi::xml_node, const char*,
                                       const std::string&, bool);

rbpElement::rbpElement() = default;

// Encoding comes first and the note comes last, since the note title needs the name read by
// ExtractName.
void rbpElement::Constructor(pugi::xml_node e, const std::string& marker) {
    ExtractEncoding(e);
    ExtractName(e);
    ExtractConstants(e, marker);
    ExtractMenuHandlers(e, marker);
    ExtractMethods(e, marker);
    ExtractEvents(e, marker);
    ExtractNewEvents(e, marker);
    ExtractProperties(e, marker);
    ExtractMyNote(e, marker);
}

int rbpElement::CountConstants(bool docsOnly, int scope) const { return CountScoped(constants, docsOnly, scope); }
int rbpElement::CountEvents(bool docsOnly) const { return velmora::CountDocumented(events, docsOnly); }
int rbpElement::CountMenuHandlers(bool docsOnly) const { return velmora::CountDocumented(menuhandlers, docsOnly); }
int rbpElement::CountMenuItems(bool docsOnly) const { return velmora::CountDocumented(menuitems, docsOnly); }
int rbpElement::CountMethods(bool docsOnly, int scope) const { return CountScoped(methods, docsOnly, scope); }
int rbpElement::CountNewEvents(bool docsOnly) const { return velmora::CountDocumented(newevents, docsOnly); }
int rbpElement::CountProperties(bool docsOnly, int scope) const { return CountScoped(properties, docsOnly, scope); }

void rbpElement::ExtractConstants(pugi::xml_node e, const std::string& marker) {
    BuildMembers(constants, e, "Constant", marker);
}

void rbpElement::ExtractEncoding(pugi::xml_node e) {
    GuardedStep("1.1", [&] { myencoding = text::Val(tolv_XML::ExtractTextFromFirstMatch(e, "TextEncoding")); });
}

void rbpElement::ExtractEvents(pugi::xml_node e, const std::string& marker) {
    BuildMembers(events, e, "HookInstance", marker);
}

void rbpElement::ExtractMenuHandlers(pugi::xml_node e, const std::string& marker) {
    BuildMembers(menuhandlers, e, "MenuHandler", marker);
}

void rbpElement::ExtractMethods(pugi::xml_node e, const std::string& marker) {
    BuildMembers(methods, e, "Method", marker);
}

// Example: marker "VELM" and name "Shapes" give the title "VELM Shapes".
void rbpElement::ExtractMyNote(pugi::xml_node e, const std::string& marker) { ExtractNote(marker + " " + name, e); }

void rbpElement::ExtractName(pugi::xml_node e) {
    GuardedStep("1.2", [&] { name = GetXMLText(e, "ObjName"); });
}

void rbpElement::ExtractNewEvents(pugi::xml_node e, const std::string& marker) {
    BuildMembers(newevents, e, "Hook", marker);
}

void rbpElement::ExtractNote(const std::string& title, pugi::xml_node e) {
    for (pugi::xml_node note : tolv_XML::Matches(e, "Note")) {
        // Unlike member titles, this title is compared by text::Equals on the text as it stands,
        // with no case folding or blank removal here.
        if (!text::Equals(GetXMLText(note, "ItemName"), title)) continue;
        if (pugi::xml_node source = tolv_XML::FirstMatch(note, "ItemSource")) notes.push_back(rbNote::Make(source));
    }
}

void rbpElement::ExtractProperties(pugi::xml_node e, const std::string& marker) {
    BuildMembers(properties, e, "Property", marker);
}

std::shared_ptr<rbConstant> rbpElement::GetConstant(int pos) const { return velmora::ItemAt(constants, pos); }
std::shared_ptr<rbEvent> rbpElement::GetEvent(int pos) const { return velmora::ItemAt(events, pos); }
std::shared_ptr<rbMenuHandler> rbpElement::GetMenuHandler(int pos) const { return velmora::ItemAt(menuhandlers, pos); }
std::shared_ptr<rbMenuItem> rbpElement::GetMenuItem(int pos) const { return velmora::ItemAt(menuitems, pos); }
std::shared_ptr<rbMethod> rbpElement::GetMethod(int pos) const { return velmora::ItemAt(methods, pos); }
std::shared_ptr<rbNewEvent> rbpElement::GetNewEvent(int pos) const { return velmora::ItemAt(newevents, pos); }
std::shared_ptr<rbProperty> rbpElement::GetProperty(int pos) const { return velmora::ItemAt(properties, pos); }

std::string rbpElement::GetInfo(const std::string& key, const PartsControl& pc) const {
    if (text::Equals(key, "NAME")) return name;
    if (text::Equals(key, "NOTES")) return NotesText(pc);
    return {};
}

std::string rbpElement::GetName() const { return name; }

// Only the first attached note is read.
std::string rbpElement::GetNoteLine(int pos) const {
    return notes.empty() ? std::string() : notes.front()->GetLine(pos);
}

// The base kind is 0; rbWindow returns 5. Members store this value as parentType.
int rbpElement::GetType() const { return 0; }

// The element counts as documented when it has a note, or when any constant, menu handler, method,
// event, new event or property is documented.
bool rbpElement::HasDocs() const {
    return HasNote() || AnyDocumented(constants) || AnyDocumented(menuhandlers) || AnyDocumented(methods) ||
           AnyDocumented(events) || AnyDocumented(newevents) || AnyDocumented(properties);
}
