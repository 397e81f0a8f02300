// Parsing a template text into its node tree.
//
// The parser works on bytes: the template is taken exactly as stored (no
// decoding, no line-end conversion), and all the text it looks for is ASCII.

#include "template/TemplateNode.h"

#include "model/Text.h"
#include "plist/PreferenceReader.h"
#include "template/ConditionalNode.h"
#include "template/LoopNode.h"

#include <algorithm>

namespace {

constexpr std::string_view kDirectiveStart = "<!--VELM:";
constexpr std::string_view kDirectiveEnd = "-->";
constexpr std::string_view kEndLoopStart = "<!--VELM:ENDLOOP:";
constexpr std::string_view kEndIfStart = "<!--VELM:ENDIF:";

constexpr int kVar = 1;
constexpr int kLoop = 2;
constexpr int kLoopVar = 4;
constexpr int kIf = 5;

// Fields 2 and 3 of a directive: its inner text (without "<!--" and "-->")
// split at every ":". A directive has them only when it has at least three
// fields; anything after the third is ignored.
struct KindAndName {
    bool present = false;
    std::string_view kind;
    std::string_view name;
};

KindAndName DirectiveFields(std::string_view directive) {
    constexpr auto npos = std::string_view::npos;
    if (directive.size() < 7) return {};
    const std::string_view inner = directive.substr(4, directive.size() - 7);
    const std::size_t first = inner.find(':');
    const std::size_t second = first == npos ? npos : inner.find(':', first + 1);
    if (second == npos) return {};
    const std::size_t third = inner.find(':', second + 1);
    return {true, inner.substr(first + 1, second - first - 1),
            inner.substr(second + 1, third == npos ? npos : third - second - 1)};
}

// A directive as a fault names it: cut after 60 bytes (not inside a UTF-8
// character) with "..." in place of the rest.
std::string Shown(std::string_view directive) {
    constexpr std::size_t kLongest = 60;
    if (directive.size() <= kLongest) return std::string(directive);
    std::size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(directive[cut]) & 0xC0) == 0x80) --cut;
    return std::string(directive.substr(0, cut)) + "...";
}

}  // namespace

namespace velmora {

bool RenderInputs::WantsTemplateComments() const {
    return prefs != nullptr && prefs->GetBooleanPref(kIncludeTemplateCommentsPref);
}

}  // namespace velmora

TemplateNode::TemplateNode(std::string_view text) { Parse(text); }

TemplateNode::~TemplateNode() = default;

LoopNode::LoopNode(std::string_view directive, std::string_view body, int nesting) : BlockNode(directive, nesting) {
    if (depth > kMaxNesting) return;  // nodeOK stays false
    Parse(body);  // runs on the finished LoopNode, so LVAR is accepted here
}

ConditionalNode::ConditionalNode(std::string_view directive, std::string_view body, int nesting)
    : BlockNode(directive, nesting) {
    if (depth > kMaxNesting) return;
    Parse(body);
}

const TemplateNode* TemplateNode::GetSubnode(int pos) const {
    if (pos < 1 || pos > CountSubnodes()) return nullptr;
    return subnodes[static_cast<std::size_t>(pos - 1)].get();
}

void TemplateNode::Parse(std::string_view text) {
    nodeOK = true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t part = pos;
        pos += ExtractNextPart(text.substr(pos));
        if (!nodeOK) {
            faultOffset += part;
            return;
        }
    }
}

void TemplateNode::Fail(std::size_t offset, std::string what) {
    nodeOK = false;
    faultOffset = offset;
    faultText = std::move(what);
}

void TemplateNode::AppendLiteral(std::string_view text) {
    if (!subnodes.empty() && subnodes.back()->Kind() == TemplateNodeKind::Literal) {
        static_cast<LiteralNode&>(*subnodes.back()).literalText.append(text);
        return;
    }
    subnodes.push_back(std::make_unique<LiteralNode>(text));
}

std::size_t TemplateNode::ExtractNextPart(std::string_view text) {
    const std::size_t start = text.find(kDirectiveStart);
    if (start == std::string_view::npos) {
        AppendLiteral(text);
        return text.size();
    }
    if (start > 0) {
        AppendLiteral(text.substr(0, start));
        return start;
    }

    // The text begins with a directive; it runs to the first "-->".
    const std::size_t close = text.find(kDirectiveEnd, kDirectiveStart.size());
    if (close == std::string_view::npos) {
        Fail(0, "\"<!--VELM:\" without \"-->\"");
        return text.size();
    }
    const std::size_t directiveLen = close + kDirectiveEnd.size();
    const std::string_view directive = text.substr(0, directiveLen);

    const int type = GetTagType(directive);
    if (type == kVar) {
        subnodes.push_back(std::make_unique<SingleNode>(directive));
        return directiveLen;
    }
    if (type == kLoop || type == kIf) {
        const std::size_t end =
            type == kLoop ? FindLoopEnd(0, text, directive) : FindConditionalEnd(0, text, directive);
        const std::string_view endPrefix = type == kLoop ? kEndLoopStart : kEndIfStart;
        const std::size_t endLen = endPrefix.size() + DirectiveFields(directive).name.size() + kDirectiveEnd.size();
        if (end == std::string_view::npos) {
            std::string endDirective(endPrefix);
            endDirective.append(DirectiveFields(directive).name).append(kDirectiveEnd);
            Fail(0, Shown(directive) + " without " + Shown(endDirective));
            return text.size();
        }
        if (depth + 1 > kMaxNesting) {
            Fail(0, Shown(directive) + " nested more than " + std::to_string(kMaxNesting) + " blocks deep");
            return text.size();
        }
        // An end directive written inside the opening one (in its ignored
        // fields) leaves an empty body; never read before the body's start.
        const std::string_view body =
            end > directiveLen ? text.substr(directiveLen, end - directiveLen) : std::string_view();
        std::unique_ptr<TemplateNode> block;
        if (type == kLoop) {
            block = std::make_unique<LoopNode>(directive, body, depth + 1);
        } else {
            block = std::make_unique<ConditionalNode>(directive, body, depth + 1);
        }
        if (!block->IsNodeOK()) {
            Fail(directiveLen + block->GetFaultOffset(), block->GetFaultText());
            return text.size();
        }
        subnodes.push_back(std::move(block));
        return std::max(end + endLen, directiveLen);
    }
    if (type == kLoopVar) {
        if (Kind() != TemplateNodeKind::Loop) {
            Fail(0, Shown(directive) + " not directly in the body of a LOOP block");
            return text.size();
        }
        subnodes.push_back(std::make_unique<LoopPropNode>(directive));
        return directiveLen;
    }

    // No kind, or an end directive that closes no block here: keep it as text.
    AppendLiteral(directive);
    return directiveLen;
}

int TemplateNode::GetTagType(std::string_view directive) {
    const KindAndName fields = DirectiveFields(directive);
    if (!fields.present) return 0;
    static const char* const kWords[] = {"VAR", "LOOP", "ENDLOOP", "LVAR", "IF", "ENDIF"};
    for (int i = 0; i < 6; ++i) {
        if (velmora::text::Equals(fields.kind, kWords[i])) return i + 1;
    }
    return 0;
}

std::string TemplateNode::GetTagName(std::string_view directive) { return std::string(DirectiveFields(directive).name); }

std::size_t TemplateNode::FindLoopEnd(std::size_t start, std::string_view text, std::string_view opening) {
    return FindBlockEnd(start, text, opening, kEndLoopStart);
}

std::size_t TemplateNode::FindConditionalEnd(std::size_t start, std::string_view text, std::string_view opening) {
    return FindBlockEnd(start, text, opening, kEndIfStart);
}

std::size_t TemplateNode::FindBlockEnd(std::size_t start, std::string_view text, std::string_view opening,
                                       std::string_view endPrefix) {
    constexpr auto npos = std::string_view::npos;
    std::string endDirective(endPrefix);
    endDirective += DirectiveFields(opening).name;
    endDirective += kDirectiveEnd;

    // Only an opening that starts before the end directive at hand can nest,
    // so the search for one stops there and takes up after it later: every
    // stretch of the text is searched once for each of the two.
    auto openingBefore = [&](std::size_t from, std::size_t limit) {
        return text.substr(0, std::min(text.size(), limit + opening.size() - 1)).find(opening, from);
    };
    int nesting = 1;
    std::size_t from = start + 1;
    std::size_t end = text.find(endDirective, from);
    while (end != npos) {
        const std::size_t open = openingBefore(from, end);
        if (open != npos) {
            ++nesting;
            from = open + 1;
            continue;
        }
        if (--nesting == 0) return end;
        from = end + 1;
        end = text.find(endDirective, from);
    }
    return npos;
}
