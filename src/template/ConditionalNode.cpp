// Rendering of conditional blocks and their conditions.

#include "template/ConditionalNode.h"

#include "model/Text.h"
#include "model/rbProject.h"
#include "template/ElementKinds.h"

using velmora::RenderInputs;
using velmora::text::Equals;

// The opening and closing marker calls run whether or not the condition holds; only the body,
// rendered once at project level, depends on it.
void ConditionalNode::Render(const rbProject& project, const RenderInputs& in, std::string& out) const {
    AppendMarker(in, "<!--VELM:IF:", name, out);
    if (Evaluate(project, in.parts)) RenderProjectLevel(project, in, out);
    AppendMarker(in, "<!--VELM:ENDIF:", name, out);
}

void ConditionalNode::Render(const rbpElement& element, const RenderInputs& in, std::string& out) const {
    AppendMarker(in, "<!--VELM:IF:", name, out);
    if (Evaluate(element, in.parts)) RenderElementLevel(element, in, out);
    AppendMarker(in, "<!--VELM:ENDIF:", name, out);
}

void ConditionalNode::Render(const rbSubElement& member, const RenderInputs& in, std::string& out) const {
    AppendMarker(in, "<!--VELM:IF:", name, out);
    if (Evaluate(member, in.parts)) RenderMemberLevel(member, in, out);
    AppendMarker(in, "<!--VELM:ENDIF:", name, out);
}

// Holds when at least one element of the named kind is ticked, held by the project and passes the
// documentation filter; a name that is not one of the five project kinds is false. Example:
// CLASSES with rows 1 to 3 ticked, the filter on and only row 3 documented visits row 3, sets
// found and stops there.
bool ConditionalNode::Evaluate(const rbProject& project, const PartsControl& parts) const {
    velmora::ElementKind kind;
    if (!velmora::ElementKindFromName(name, kind)) return false;
    bool found = false;
    velmora::ForEachSelectedElement(project, parts, kind, [&](const rbpElement&) {
        found = true;
        return true;  // the first qualifying element settles it
    });
    return found;
}

namespace {

// Members of a scoped kind that the selection wants: the counts of the wanted
// scopes (public, private, protected) with the documentation filter, summed.
template <class Wants, class Count>
int CountWantedScopes(Wants&& wants, Count&& count) {
    int sum = 0;
    // The scope order does not change the sum: with scopes 0 and 1 wanted and counts 2, 4 and 3
    // for scopes 0, 2 and 1, the sum is 2 + 3 = 5.
    for (int scope : {0, 2, 1}) {
        if (wants(scope)) sum += count(scope);
    }
    return sum;
}

}  // namespace

bool ConditionalNode::Evaluate(const rbpElement& element, const PartsControl& parts) const {
    // The counts here take the documentation filter as an argument, so undocumented members do not
    // count when they are ignored.
    const bool docsOnly = parts.DoesIgnoreNoDocs();
    if (Equals(name, "CONSTANTS")) {
        return CountWantedScopes([&](int s) { return parts.WantsConstants(s); },
                                 [&](int s) { return element.CountConstants(docsOnly, s); }) > 0;
    }
    // Both the inclusion switch and a nonzero filtered count are needed.
    if (Equals(name, "EVENTS")) return parts.WantsEvents() && element.CountEvents(docsOnly) > 0;
    if (Equals(name, "MENUHANDLERS")) return parts.WantsMenuHandlers() && element.CountMenuHandlers(docsOnly) > 0;
    if (Equals(name, "METHODS")) {
        return CountWantedScopes([&](int s) { return parts.WantsMethods(s); },
                                 [&](int s) { return element.CountMethods(docsOnly, s); }) > 0;
    }
    if (Equals(name, "NEWEVENTS")) return parts.WantsNewEvents() && element.CountNewEvents(docsOnly) > 0;
    if (Equals(name, "PROPERTIES")) {
        return CountWantedScopes([&](int s) { return parts.WantsProperties(s); },
                                 [&](int s) { return element.CountProperties(docsOnly, s); }) > 0;
    }
    // NOTE and MENUITEMS consult no inclusion switch; a name of another level, such as NOTELINES,
    // falls through to false.
    if (Equals(name, "NOTE")) return element.HasNote();
    if (Equals(name, "MENUITEMS")) return element.CountMenuItems(docsOnly) > 0;
    return false;
}

bool ConditionalNode::Evaluate(const rbSubElement& member, const PartsControl& parts) const {
    if (Equals(name, "NOTE")) return member.HasNote();
    if (Equals(name, "COMMENTS")) return member.HasComments();
    if (Equals(name, "MENUITEMS")) return member.CountMenuItems(parts.DoesIgnoreNoDocs()) >= 1;
    return false;
}
