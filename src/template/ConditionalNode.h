// A conditional block: renders its body once when the named condition holds
// for the current item of its level. There is no ELSE and no negation.
//
// Conditions by level:
//   project level: CLASSES, INTERFACES, MENUS, MODULES, WINDOWS - the loop of
//     that name would render at least one element;
//   element level: CONSTANTS, METHODS, PROPERTIES, EVENTS, MENUHANDLERS,
//     NEWEVENTS, MENUITEMS - the member loop of that name would render at least
//     one member; NOTE - the element has a note;
//   member level: NOTE, COMMENTS (has comment lines), MENUITEMS (has nested
//     items that pass the documentation filter).
// Any other name, or a name of another level, does not hold.
#pragma once

#include "template/TemplateNode.h"

class ConditionalNode : public BlockNode {
public:
    // Parses body into this node; depth is the block's nesting (1 = outermost).
    ConditionalNode(std::string_view directive, std::string_view body, int depth = 1);
    TemplateNodeKind Kind() const override { return TemplateNodeKind::Conditional; }

    void Render(const rbProject& project, const velmora::RenderInputs& in, std::string& out) const override;
    void Render(const rbpElement& element, const velmora::RenderInputs& in, std::string& out) const override;
    void Render(const rbSubElement& member, const velmora::RenderInputs& in, std::string& out) const override;

protected:
    bool Evaluate(const rbProject& project, const PartsControl& parts) const;
    bool Evaluate(const rbpElement& element, const PartsControl& parts) const;
    bool Evaluate(const rbSubElement& member, const PartsControl& parts) const;
};
