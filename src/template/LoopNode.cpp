// Rendering of loop blocks.

#include "template/LoopNode.h"

#include "model/Text.h"
#include "model/rbProject.h"
#include "template/ElementKinds.h"

using velmora::RenderInputs;
using velmora::text::Equals;

// The opening and closing marker calls run even for a name that is not one of the five kinds; only
// the body is skipped then.
void LoopNode::Render(const rbProject& project, const RenderInputs& in, std::string& out) const {
    AppendMarker(in, "<!--VELM:LOOP:", name, out);
    velmora::ElementKind kind;
    if (velmora::ElementKindFromName(name, kind)) ProcessElements(kind, project, in, out);
    AppendMarker(in, "<!--VELM:ENDLOOP:", name, out);
}

void LoopNode::ProcessElements(velmora::ElementKind kind, const rbProject& project, const RenderInputs& in,
                               std::string& out) const {
    // The visitor always answers false, so the walk never stops early and each selected element
    // renders at element level, in row order.
    velmora::ForEachSelectedElement(project, in.parts, kind, [&](const rbpElement& element) {
        RenderElementLevel(element, in, out);
        return false;
    });
}

namespace {

// Walks positions 1..count (count read once), keeping the items that pass the
// documentation filter and the scope test, and calls body for each.
template <class Get, class Keep, class Body>
void WalkMembers(int count, const PartsControl& parts, Get&& get, Keep&& keep, Body&& body) {
    // count comes in as a value, so it is read once; position 0 and anything above count are never
    // fetched, and a count of 0 or less renders nothing.
    for (int i = 1; i <= count; ++i) {
        const auto item = get(i);
        if (!item) continue;
        // With DoesIgnoreNoDocs false every non-null item passes this test; with it true only
        // documented items do.
        if (!(item->HasDocs() || !parts.DoesIgnoreNoDocs())) continue;
        if (!keep(*item)) continue;
        body(*item);
    }
}

}  // namespace

void LoopNode::Render(const rbpElement& element, const RenderInputs& in, std::string& out) const {
    AppendMarker(in, "<!--VELM:LOOP:", name, out);
    const PartsControl& parts = in.parts;
    auto body = [&](const rbSubElement& member) { RenderMemberLevel(member, in, out); };
    // Kinds without access scopes keep every item that passes the documentation filter.
    auto any = [](const rbSubElement&) { return true; };

    if (Equals(name, "CONSTANTS")) {
        // The -1 scope question gates the whole loop; the count is taken with false and -1, and
        // each member then passes the documentation filter and its own scope test. Example: 4
        // constants, one undocumented with the filter on and one of an unwanted scope, render 2
        // bodies.
        if (parts.WantsConstants(-1)) {
            WalkMembers(
                element.CountConstants(false, -1), parts, [&](int i) { return element.GetConstant(i); },
                [&](const rbSubElement& m) { return parts.WantsConstants(m.GetAccessScope()); }, body);
        }
    } else if (Equals(name, "MENUHANDLERS")) {
        // Menu handlers, events and new events have no scopes, so their inclusion switch alone
        // decides whether the walk runs.
        if (parts.WantsMenuHandlers()) {
            WalkMembers(element.CountMenuHandlers(false), parts, [&](int i) { return element.GetMenuHandler(i); },
                        any, body);
        }
    } else if (Equals(name, "METHODS")) {
        if (parts.WantsMethods(-1)) {
            WalkMembers(
                element.CountMethods(false, -1), parts, [&](int i) { return element.GetMethod(i); },
                [&](const rbSubElement& m) { return parts.WantsMethods(m.GetAccessScope()); }, body);
        }
    } else if (Equals(name, "EVENTS")) {
        if (parts.WantsEvents()) {
            WalkMembers(element.CountEvents(false), parts, [&](int i) { return element.GetEvent(i); }, any, body);
        }
    } else if (Equals(name, "NEWEVENTS")) {
        if (parts.WantsNewEvents()) {
            WalkMembers(element.CountNewEvents(false), parts, [&](int i) { return element.GetNewEvent(i); }, any,
                        body);
        }
    } else if (Equals(name, "PROPERTIES")) {
        if (parts.WantsProperties(-1)) {
            WalkMembers(
                element.CountProperties(false, -1), parts, [&](int i) { return element.GetProperty(i); },
                [&](const rbSubElement& m) { return parts.WantsProperties(m.GetAccessScope()); }, body);
        }
    } else if (Equals(name, "NOTELINES")) {
        // Note lines and menu items are walked with no inclusion switch.
        ProcessNoteLines(element, in, out);
    } else if (Equals(name, "MENUITEMS")) {
        ProcessMenuItems(element, in, out);
    }
    AppendMarker(in, "<!--VELM:ENDLOOP:", name, out);
}

void LoopNode::Render(const rbSubElement& member, const RenderInputs& in, std::string& out) const {
    AppendMarker(in, "<!--VELM:LOOP:", name, out);
    if (Equals(name, "NOTELINES")) {
        ProcessNoteLines(member, in, out);
    } else if (Equals(name, "COMMENTLINES")) {
        ProcessCommentLines(member, in, out);
    } else if (Equals(name, "MENUITEMS")) {
        ProcessMenuItems(member, in, out);
    }
    AppendMarker(in, "<!--VELM:ENDLOOP:", name, out);
}

// Every item passing the documentation filter renders at member level, where a MENUITEMS loop in
// the body walks that item's own nested items.
void LoopNode::ProcessMenuItems(const rbpElement& element, const RenderInputs& in, std::string& out) const {
    WalkMembers(
        element.CountMenuItems(false), in.parts, [&](int i) { return element.GetMenuItem(i); },
        [](const rbSubElement&) { return true; },
        [&](const rbSubElement& item) { RenderMemberLevel(item, in, out); });
}

void LoopNode::ProcessMenuItems(const rbSubElement& member, const RenderInputs& in, std::string& out) const {
    WalkMembers(
        member.CountMenuItems(false), in.parts, [&](int i) { return member.GetMenuItem(i); },
        [](const rbSubElement&) { return true; },
        [&](const rbSubElement& item) { RenderMemberLevel(item, in, out); });
}

// Each line goes to RenderLineLevel under the LVAR name NOTELINE; lines get no documentation
// filter, and a count of 0 renders nothing between the markers.
void LoopNode::ProcessNoteLines(const rbpElement& element, const RenderInputs& in, std::string& out) const {
    const int count = element.CountNoteLines();
    for (int i = 1; i <= count; ++i) RenderLineLevel(element.GetNoteLine(i), "NOTELINE", in, out);
}

void LoopNode::ProcessNoteLines(const rbSubElement& member, const RenderInputs& in, std::string& out) const {
    const int count = member.CountNoteLines();
    for (int i = 1; i <= count; ++i) RenderLineLevel(member.GetNoteLine(i), "NOTELINE", in, out);
}

// Works as the note lines do, but the LVAR name is COMMENTLINE and only members have comment
// lines.
void LoopNode::ProcessCommentLines(const rbSubElement& member, const RenderInputs& in, std::string& out) const {
    const int count = member.CountCommentLines();
    for (int i = 1; i <= count; ++i) RenderLineLevel(member.GetCommentLine(i), "COMMENTLINE", in, out);
}
