/*
 * Reads hook, event and method members. The name, parameters and return type come from ItemName,
 * ItemParams and ItemResult. The three classes differ only in the note title they seek: " NE:", "
 * E:" or " M:" after the marker. rbSubElement::Constructor calls the ExtractName and ExtractMyNote
 * overrides defined here, so the title is built only after the name has been read.
 */
#include "model/rbNewEvent.h"

#include "model/ReadingGuard.h"
#include "model/Text.h"
#include "model/tolv_XML.h"

namespace text = velmora::text;
using velmora::GuardedStep;

rbNewEvent::rbNewEvent() = default;

void rbNewEvent::Constructor(pugi::xml_node item, pugi::xml_node parentElement, const std::string& marker,
                             const rbpElement* parent) {
    // The note title of an overloaded method holds the parameters and return
    // type, so they are read before the member steps.
    ExtractEncoding(item);
    ExtractParams(item);
    ExtractReturnType(item);
    rbSubElement::Constructor(item, parentElement, marker, parent);
}

void rbNewEvent::ExtractMyNote(pugi::xml_node parentElement, const std::string& marker) {
    // Example: marker "VELM" and name "Fire" seek "VELM NE:Fire". ExtractNote folds case and drops
    // blanks on both sides, so a note titled "velm ne: fire" also matches.
    ExtractNote(parentElement, marker + " NE:" + name);
}

void rbNewEvent::ExtractName(pugi::xml_node item) {
    GuardedStep("4.1", [&] { name = GetXMLText(item, "ItemName"); });
}

void rbNewEvent::ExtractParams(pugi::xml_node item) {
    GuardedStep("4.2", [&] { params = GetXMLText(item, "ItemParams"); });
}

void rbNewEvent::ExtractReturnType(pugi::xml_node item) {
    GuardedStep("4.3", [&] { returnType = GetXMLText(item, "ItemResult"); });
}

// Example: name "Add", params "a As Integer" and return type "Integer" give "Add(a As Integer) as
// Integer". Without a return type the result is "Add(a As Integer)". rbpElement also compares
// members by this text.
std::string rbNewEvent::GetFullFunctionText() const {
    std::string full = name + "(" + params + ")";
    if (!returnType.empty()) full += " as " + returnType;
    return full;
}

std::string rbNewEvent::GetInfo(const std::string& key, const PartsControl& pc) const {
    if (text::Equals(key, "PARAMS")) return params;
    if (text::Equals(key, "RETURNTYPE")) return returnType;
    if (text::Equals(key, "FUNC")) return GetFullFunctionText();
    return rbSubElement::GetInfo(key, pc);
}

rbEvent::rbEvent() = default;

void rbEvent::ExtractMyNote(pugi::xml_node parentElement, const std::string& marker) {
    ExtractNote(parentElement, marker + " E:" + name);
}

std::string rbEvent::GetInfo(const std::string& key, const PartsControl& pc) const {
    return rbNewEvent::GetInfo(key, pc);
}

rbMethod::rbMethod() = default;

// Uses the shared container index when it covers this parent, grouping its Method children by
// ItemName. Otherwise it scans the Method children of parentElement one by one.
int rbMethod::CountParentMethods(pugi::xml_node parentElement, const std::string& methodName) const {
    if (containerIndex && containerIndex->Covers(parentElement)) {
        const auto& byName = containerIndex->GroupBy(
            "Method", myencoding, [this](pugi::xml_node method) { return GetXMLText(method, "ItemName"); });
        auto found = byName.find(methodName);
        return found == byName.end() ? 0 : static_cast<int>(found->second.size());
    }
    int count = 0;
    for (pugi::xml_node method : tolv_XML::Matches(parentElement, "Method")) {
        if (text::Equals(GetXMLText(method, "ItemName"), methodName)) ++count;
    }
    return count;
}

void rbMethod::ExtractMyNote(pugi::xml_node parentElement, const std::string& marker) {
    // The count includes this method, so 2 or more means an overload exists. Two methods named
    // Draw then seek "VELM M:Draw(g As Graphics)" rather than "VELM M:Draw".
    const bool overloaded = CountParentMethods(parentElement, name) >= 2;
    ExtractNote(parentElement, marker + " M:" + (overloaded ? GetFullFunctionText() : name));
}

std::string rbMethod::GetInfo(const std::string& key, const PartsControl& pc) const {
    return rbEvent::GetInfo(key, pc);
}
