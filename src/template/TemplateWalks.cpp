// The walks that render a node's children at project, element or member level.

#include "model/rbProject.h"
#include "template/ConditionalNode.h"
#include "template/LoopNode.h"
#include "template/TemplateNode.h"

#include <type_traits>

namespace {

// Renders children with item (the project, an element or a member) as the
// current item: nested blocks render at the item's level, LVAR asks the item.
template <class Item>
void RenderChildren(const std::vector<std::unique_ptr<TemplateNode>>& children, const Item& item,
                    const velmora::RenderInputs& in, std::string& out) {
    for (const auto& child : children) {
        switch (child->Kind()) {
            case TemplateNodeKind::Literal: out += static_cast<const LiteralNode&>(*child).GetText(); break;
            case TemplateNodeKind::Variable:
                out += static_cast<const SingleNode&>(*child).GetVariableValue(in.vars);
                break;
            case TemplateNodeKind::LoopProperty:
                // The parser keeps LVAR out of the top level.
                if constexpr (!std::is_same_v<Item, rbProject>) {
                    out += item.GetInfo(static_cast<const LoopPropNode&>(*child).GetName(), in.parts);
                }
                break;
            case TemplateNodeKind::Loop: static_cast<const LoopNode&>(*child).Render(item, in, out); break;
            case TemplateNodeKind::Conditional:
                static_cast<const ConditionalNode&>(*child).Render(item, in, out);
                break;
            case TemplateNodeKind::Root: break;
        }
    }
}

}  // namespace

std::string SingleNode::GetVariableValue(const velmora::UserVariables& vars) const { return vars.Value(name); }

std::string TemplateNode::ProcessProject(const rbProject& project, const velmora::UserVariables& vars,
                                         const PartsControl& parts, const velmora::PreferenceReader* prefs) const {
    std::string out;
    RenderProjectLevel(project, velmora::RenderInputs{vars, parts, prefs}, out);
    return out;
}

void TemplateNode::RenderProjectLevel(const rbProject& project, const velmora::RenderInputs& in,
                                      std::string& out) const {
    RenderChildren(subnodes, project, in, out);
}

void TemplateNode::RenderElementLevel(const rbpElement& element, const velmora::RenderInputs& in,
                                      std::string& out) const {
    RenderChildren(subnodes, element, in, out);
}

void TemplateNode::RenderMemberLevel(const rbSubElement& member, const velmora::RenderInputs& in,
                                     std::string& out) const {
    RenderChildren(subnodes, member, in, out);
}
