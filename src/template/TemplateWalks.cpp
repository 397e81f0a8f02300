// The walks that render a node's children at project, element or member level.

#include "model/Text.h"
#include "model/rbProject.h"
#include "template/ConditionalNode.h"
#include "template/LoopNode.h"
#include "template/TemplateNode.h"

#include <type_traits>

namespace {

// The current item of a line loop: the line and the LVAR name that inserts it.
struct LineItem {
    const std::string& line;
    const char* key;
};

// Renders children with item (the project, an element, a member or a line) as
// the current item: nested blocks render at the item's level (nothing in a
// line loop), LVAR asks the item.
template <class Item>
void RenderChildren(const std::vector<std::unique_ptr<TemplateNode>>& children, const Item& item,
                    const velmora::RenderInputs& in, std::string& out) {
    for (const auto& child : children) {
        switch (child->Kind()) {
            case TemplateNodeKind::Literal: out += static_cast<const LiteralNode&>(*child).GetText(); break;
            case TemplateNodeKind::Variable:
                out += static_cast<const SingleNode&>(*child).GetVariableValue(in.vars);
                break;
            case TemplateNodeKind::LoopProperty: {
                const std::string& key = static_cast<const LoopPropNode&>(*child).GetName();
                if constexpr (std::is_same_v<Item, LineItem>) {
                    if (velmora::text::Equals(key, item.key)) out += item.line;
                } else if constexpr (!std::is_same_v<Item, rbProject>) {  // never at the top level
                    out += item.GetInfo(key, in.parts);
                }
                break;
            }
            case TemplateNodeKind::Loop:
                if constexpr (!std::is_same_v<Item, LineItem>) {
                    static_cast<const LoopNode&>(*child).Render(item, in, out);
                }
                break;
            case TemplateNodeKind::Conditional:
                if constexpr (!std::is_same_v<Item, LineItem>) {
                    static_cast<const ConditionalNode&>(*child).Render(item, in, out);
                }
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

void TemplateNode::RenderLineLevel(const std::string& line, const char* lineKey, const velmora::RenderInputs& in,
                                   std::string& out) const {
    RenderChildren(subnodes, LineItem{line, lineKey}, in, out);
}

void TemplateNode::AppendMarker(const velmora::RenderInputs& in, const char* prefix, const std::string& name,
                                std::string& out) {
    if (!in.WantsTemplateComments()) return;
    out += prefix;
    out += name;
    out += "-->";
}
