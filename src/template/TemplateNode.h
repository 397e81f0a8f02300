// The node tree of a parsed template.
//
// A template is text with directives inside HTML comments:
//   <!--VELM:VAR:name-->                     a user variable
//   <!--VELM:LOOP:name--> ... <!--VELM:ENDLOOP:name-->   a loop block
//   <!--VELM:LVAR:key-->                     a value of the current loop item
//   <!--VELM:IF:name--> ... <!--VELM:ENDIF:name-->       a conditional block
// Fields after the third are ignored; names are taken exactly as written.
// Everything else is literal text, taken byte for byte.
//
// TemplateNode is the root of a parsed text and the base of every node; the
// root, LoopNode and ConditionalNode hold children, the leaves (LiteralNode,
// SingleNode, LoopPropNode) never do. The tree is read-only once built.
#pragma once

#include "template/UserVariables.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class rbProject;
class rbpElement;
class rbSubElement;
class PartsControl;

namespace velmora {

class PreferenceReader;

// The preference that wraps the output of every loop and conditional block
// in directive comments.
inline constexpr const char* kIncludeTemplateCommentsPref = "includeTemplateComments";

// What one rendering reads besides the current item.
struct RenderInputs {
    const UserVariables& vars;
    const PartsControl& parts;
    const PreferenceReader* prefs;  // may be null: no template comments

    // Reads the template-comments preference (false without preferences).
    bool WantsTemplateComments() const;
};

// One rendering of a node for an item, as a text of its own.
template <class Node, class Item>
std::string RenderToString(const Node& node, const Item& item, const UserVariables& vars, const PartsControl& parts,
                           const PreferenceReader* prefs) {
    std::string out;
    node.Render(item, RenderInputs{vars, parts, prefs}, out);
    return out;
}

}  // namespace velmora

enum class TemplateNodeKind { Root, Literal, Variable, LoopProperty, Loop, Conditional };

class TemplateNode {
public:
    // Blocks nested deeper than this make the text invalid (keeps parsing and
    // rendering of hostile templates off the end of the stack).
    static constexpr int kMaxNesting = 200;

    // Parses the text into this node; see IsNodeOK.
    explicit TemplateNode(std::string_view text);
    virtual ~TemplateNode();
    TemplateNode(const TemplateNode&) = delete;
    TemplateNode& operator=(const TemplateNode&) = delete;

    virtual TemplateNodeKind Kind() const { return TemplateNodeKind::Root; }

    // True when the text given to this node parsed without a fault.
    bool IsNodeOK() const { return nodeOK; }
    // For a node that is not OK: the byte offset of the first fault in the
    // text given to this node, and what it is ("<!--VELM:IF:NOTE--> without
    // <!--VELM:ENDIF:NOTE-->"); a fault in a block's body is the block's.
    std::size_t GetFaultOffset() const { return faultOffset; }
    const std::string& GetFaultText() const { return faultText; }

    // Children in text order; 1-based, nullptr outside 1..count.
    int CountSubnodes() const { return static_cast<int>(subnodes.size()); }
    const TemplateNode* GetSubnode(int pos) const;

    // The root walk: renders the children at project level.
    std::string ProcessProject(const rbProject& project, const velmora::UserVariables& vars,
                               const PartsControl& parts, const velmora::PreferenceReader* prefs) const;
    void RenderProjectLevel(const rbProject& project, const velmora::RenderInputs& in, std::string& out) const;

protected:
    // For leaves and blocks: an empty node that parses nothing yet.
    TemplateNode() = default;

    // Parses text into children; depth is the block nesting of this node.
    void Parse(std::string_view text);
    // Takes the next part of text (a literal stretch, a directive or a whole
    // block), appends at most one child and answers how many bytes it took.
    std::size_t ExtractNextPart(std::string_view text);
    // Appends literal text, joining it to a literal child just before it.
    void AppendLiteral(std::string_view text);
    // Marks the node not OK for a fault at offset of the text at hand.
    void Fail(std::size_t offset, std::string what);

    // Byte offset of the end directive that closes the block opened by the
    // directive at offset start of text; npos when it has none.
    static std::size_t FindLoopEnd(std::size_t start, std::string_view text, std::string_view opening);
    static std::size_t FindConditionalEnd(std::size_t start, std::string_view text, std::string_view opening);
    static std::size_t FindBlockEnd(std::size_t start, std::string_view text, std::string_view opening,
                                    std::string_view endPrefix);
    // Field 3 of a directive, or "" when it has fewer than three fields.
    static std::string GetTagName(std::string_view directive);
    // 1 VAR, 2 LOOP, 3 ENDLOOP, 4 LVAR, 5 IF, 6 ENDIF, 0 anything else.
    static int GetTagType(std::string_view directive);

    // Body walks: render the children with an element or a member as the
    // current item (nested blocks render at that item's level).
    void RenderElementLevel(const rbpElement& element, const velmora::RenderInputs& in, std::string& out) const;
    void RenderMemberLevel(const rbSubElement& member, const velmora::RenderInputs& in, std::string& out) const;
    // Line walk: renders the children once for one line of a note or of the
    // comment lines; lineKey is the one LVAR name that inserts the line, and
    // nested blocks render nothing at all.
    void RenderLineLevel(const std::string& line, const char* lineKey, const velmora::RenderInputs& in,
                         std::string& out) const;

    // Appends prefix + name + "-->" when the template-comments preference is on.
    static void AppendMarker(const velmora::RenderInputs& in, const char* prefix, const std::string& name,
                             std::string& out);

    bool nodeOK = false;
    std::size_t faultOffset = 0;
    std::string faultText;
    int depth = 0;  // 0 for the root, 1 for a top-level block, ...
    std::vector<std::unique_ptr<TemplateNode>> subnodes;
};

// A stretch of literal text.
class LiteralNode : public TemplateNode {
public:
    explicit LiteralNode(std::string_view text) : literalText(text) {}
    TemplateNodeKind Kind() const override { return TemplateNodeKind::Literal; }
    const std::string& GetText() const { return literalText; }

protected:
    friend class TemplateNode;  // joins adjacent literal text while parsing
    std::string literalText;
};

// A VAR directive: inserts a user variable.
class SingleNode : public TemplateNode {
public:
    explicit SingleNode(std::string_view directive) : name(GetTagName(directive)) {}
    TemplateNodeKind Kind() const override { return TemplateNodeKind::Variable; }
    const std::string& GetName() const { return name; }
    // The variable's value, or "" when there is no variable of that name.
    std::string GetVariableValue(const velmora::UserVariables& vars) const;

protected:
    std::string name;
};

// An LVAR directive: inserts a value of the current loop item.
class LoopPropNode : public TemplateNode {
public:
    explicit LoopPropNode(std::string_view directive) : name(GetTagName(directive)) {}
    TemplateNodeKind Kind() const override { return TemplateNodeKind::LoopProperty; }
    const std::string& GetName() const { return name; }

protected:
    std::string name;
};

// A LOOP or IF block: a named node whose body renders for the item of its
// level (an rbProject, an rbpElement or an rbSubElement).
class BlockNode : public TemplateNode {
public:
    const std::string& GetName() const { return name; }

    // One rendering of the block for an item, as a text of its own.
    template <class Item>
    std::string Process(const Item& item, const velmora::UserVariables& vars, const PartsControl& parts,
                        const velmora::PreferenceReader* prefs) const {
        return velmora::RenderToString(*this, item, vars, parts, prefs);
    }

    // The same, appending to out.
    virtual void Render(const rbProject& project, const velmora::RenderInputs& in, std::string& out) const = 0;
    virtual void Render(const rbpElement& element, const velmora::RenderInputs& in, std::string& out) const = 0;
    virtual void Render(const rbSubElement& member, const velmora::RenderInputs& in, std::string& out) const = 0;

protected:
    // Takes the block's name from its opening directive; the subclass parses
    // the body once it is fully built.
    BlockNode(std::string_view directive, int nesting) : name(GetTagName(directive)) { depth = nesting; }

    std::string name;
};
