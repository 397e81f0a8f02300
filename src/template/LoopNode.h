// A loop block: renders its body once per item of the named loop.
//
// Loop names by level:
//   project level: CLASSES, INTERFACES, MENUS, MODULES, WINDOWS - the ticked
//     rows of the selection, in the user's order;
//   element level: CONSTANTS, METHODS, PROPERTIES (by wanted access scope),
//     EVENTS, MENUHANDLERS, NEWEVENTS (when included), MENUITEMS, NOTELINES;
//   member level: MENUITEMS (nested items), NOTELINES, COMMENTLINES.
// Any other name, or a name used at another level, renders nothing. Inside a
// NOTELINES or COMMENTLINES loop only literal text, VAR and the LVAR NOTELINE
// or COMMENTLINE render; nested blocks render nothing at all.
#pragma once

#include "template/TemplateNode.h"

namespace velmora {
enum class ElementKind : int;
}

class LoopNode : public BlockNode {
public:
    // Parses body into this node; depth is the block's nesting (1 = outermost).
    LoopNode(std::string_view directive, std::string_view body, int depth = 1);
    TemplateNodeKind Kind() const override { return TemplateNodeKind::Loop; }

    void Render(const rbProject& project, const velmora::RenderInputs& in, std::string& out) const override;
    void Render(const rbpElement& element, const velmora::RenderInputs& in, std::string& out) const override;
    void Render(const rbSubElement& member, const velmora::RenderInputs& in, std::string& out) const override;

protected:
    void ProcessElements(velmora::ElementKind kind, const rbProject& project, const velmora::RenderInputs& in,
                         std::string& out) const;
    void ProcessNoteLines(const rbpElement& element, const velmora::RenderInputs& in, std::string& out) const;
    void ProcessNoteLines(const rbSubElement& member, const velmora::RenderInputs& in, std::string& out) const;
    void ProcessCommentLines(const rbSubElement& member, const velmora::RenderInputs& in, std::string& out) const;
    void ProcessMenuItems(const rbpElement& element, const velmora::RenderInputs& in, std::string& out) const;
    void ProcessMenuItems(const rbSubElement& member, const velmora::RenderInputs& in, std::string& out) const;
};
