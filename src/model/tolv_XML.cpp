/*
 * Loads XML bytes into a pugixml document and reports failures with the line where they occur.
 * LoadXml reads the declared encoding with DeclaredEncoding, asks ReadByPugixml whether the parser
 * can read the bytes as they are, and converts them to UTF-8 when it cannot. It then parses and
 * runs the extra rule checks. FailureWithLine makes the same encoding decision again, so it can
 * map an offset in the text the parser read back to a line of the original bytes. The lookup
 * helpers look only at direct children, and AppendNiceChild indents by adding line-end and tab
 * text nodes around each appended child.
 */
#include "model/tolv_XML.h"

#include "model/ReadingGuard.h"
#include "model/Text.h"
#include "model/TextEncoding.h"
#include "model/XmlText.h"

#include <algorithm>
#include <stdexcept>

namespace tolv_XML {

using velmora::Require;

namespace {

// The encoding named by the XML declaration at the start of an 8-bit text;
// "" when the text has no declaration or the declaration names none.
std::string DeclaredEncoding(std::string_view bytes) {
    // Only a declaration at the very first byte counts, so leading blanks or a byte-order mark
    // give "" and leave detection to pugixml.
    if (bytes.substr(0, 5) != "<?xml") return {};
    const std::size_t end = bytes.find("?>");
    if (end == std::string_view::npos) return {};
    const std::string_view declaration = bytes.substr(5, end - 5);
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    // Each occurrence of "encoding" is tried in turn. One that is not preceded by a blank, or not
    // followed by "=" and a quote, is passed over. For example, `<?xml version="1.0" encoding =
    // 'Shift_JIS'?>` gives "Shift_JIS".
    for (std::size_t at = declaration.find("encoding"); at != std::string_view::npos;
         at = declaration.find("encoding", at + 1)) {
        if (at == 0 || !blank(declaration[at - 1])) continue;
        std::size_t i = at + 8;
        while (i < declaration.size() && blank(declaration[i])) ++i;
        if (i >= declaration.size() || declaration[i] != '=') continue;
        ++i;
        while (i < declaration.size() && blank(declaration[i])) ++i;
        if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) continue;
        const std::size_t close = declaration.find(declaration[i], i + 1);
        // An unclosed quote ends the search with "" rather than trying later occurrences.
        if (close == std::string_view::npos) return {};
        return std::string(declaration.substr(i + 1, close - i - 1));
    }
    return {};
}

// Encodings that pugixml reads itself from an 8-bit text: UTF-8 (the
// Unicode names, which are read as UTF-8 without a byte-order mark) and ISO-8859-1.
bool ReadByPugixml(const std::string& encoding) {
    // Folding makes "UTF-8" and "utf-8" equal. An empty name means there is no declared encoding,
    // so pugixml detects the encoding itself.
    const std::string name = velmora::text::FoldCase(encoding);
    if (name.empty() || name == "iso-8859-1" || name == "latin1") return true;
    // These are prefix matches, so names such as "utf-16le" are also taken.
    for (const char* unicode : {"utf-8", "utf8", "utf-16", "utf-32", "ucs-2", "ucs-4"})
        if (velmora::text::StartsWith(name, unicode)) return true;
    return false;
}

}  // namespace

std::string LoadXml(pugi::xml_document& doc, std::string_view bytes, unsigned options) {
    const std::string encoding = DeclaredEncoding(bytes);
    std::string converted;
    std::string_view text = bytes;
    pugi::xml_encoding readAs = pugi::encoding_auto;
    // The converted string must stay alive until the rule check below, because text then points
    // into it.
    if (!ReadByPugixml(encoding)) {
        converted = velmora::TranscodeToUtf8(bytes, encoding);
        text = converted;
        // An explicit encoding keeps the converted bytes from being detected afresh.
        readAs = pugi::encoding_utf8;
    }
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), options, readAs);
    // The parser's offset is into text; FailureWithLine gets the original bytes and maps the
    // offset back itself.
    if (!parsed) return FailureWithLine(bytes, velmora::xml::ParseProblem(parsed));
    const velmora::xml::XmlProblem problem =
        velmora::xml::FindXmlRulesProblem(text, readAs, velmora::xml::StrayBytes::Kept);
    return problem.what.empty() ? std::string() : FailureWithLine(bytes, problem);
}

pugi::xml_node FirstMatch(pugi::xml_node node, std::string_view name) {
    Require(node);
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        // Only element nodes are considered, and names are compared exactly, case included.
        if (child.type() == pugi::node_element && name == child.name()) return child;
    }
    return {};
}

std::vector<pugi::xml_node> Matches(pugi::xml_node node, std::string_view name) {
    std::vector<pugi::xml_node> found;
    for (pugi::xml_node child = Require(node).first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && name == child.name()) found.push_back(child);
    }
    return found;
}

std::string ExtractText(pugi::xml_node node) {
    // Only the first child is looked at. In `<a><!--c-->x</a>`, with comments kept, the comment
    // comes first and the answer is "".
    pugi::xml_node first = Require(node).first_child();
    if (first && first.type() == pugi::node_pcdata) return first.value();
    return {};
}

std::string ExtractTextFromFirstMatch(pugi::xml_node node, std::string_view name) {
    pugi::xml_node found = FirstMatch(node, name);
    return found ? ExtractText(found) : std::string();
}

namespace {

int CountAncestors(pugi::xml_node node) {
    int n = 0;
    // Every parent up to and including the document node is counted. A root element has 1, and the
    // document node itself has 0.
    for (pugi::xml_node up = node.parent(); up; up = up.parent()) ++n;
    return n;
}

void AppendText(pugi::xml_node parent, const char* text) {
    parent.append_child(pugi::node_pcdata).set_value(text);
}

// Appends the indentation that goes before the child and answers the level.
int OpenLine(pugi::xml_node parent, int depth) {
    const int level = depth + CountAncestors(parent);
    // For an empty parent this writes the line end and full indentation. Otherwise the previous
    // CloseLine left level - 1 tabs, and one more tab completes the indentation. With depth 0 and
    // the root element as parent (level 1), two calls give `<root>\n\t<a/>\n\t<b/>\n</root>`.
    if (!parent.first_child()) {
        AppendText(parent, kLineEnd);
        for (int i = 0; i < level; ++i) AppendText(parent, "\t");
    } else {
        AppendText(parent, "\t");
    }
    return level;
}

void CloseLine(pugi::xml_node parent, int level) {
    AppendText(parent, kLineEnd);
    // Starting at 1 leaves the parent's closing tag at the parent's own indentation.
    for (int i = 1; i < level; ++i) AppendText(parent, "\t");
}

}  // namespace

pugi::xml_node AppendNiceChild(pugi::xml_node parent, pugi::xml_document& doc, pugi::xml_node child, int depth) {
    Require(parent);
    Require(child);
    const bool sameDocument = child.root() == doc.root();
    if (sameDocument) {
        // Moving the parent itself, or one of its ancestors, under the parent would make a node
        // hold itself. The check runs before any text is appended, so a throw leaves parent
        // unchanged.
        for (pugi::xml_node up = parent; up; up = up.parent()) {
            if (up == child) throw std::invalid_argument("AppendNiceChild: a node cannot hold itself");
        }
    }
    const int level = OpenLine(parent, depth);
    pugi::xml_node appended = sameDocument ? parent.append_move(child) : parent.append_copy(child);
    CloseLine(parent, level);
    return appended;
}

pugi::xml_node AppendNiceChild(pugi::xml_node parent, pugi::xml_document& doc, std::string_view childName, int depth) {
    (void)doc;
    Require(parent);
    const int level = OpenLine(parent, depth);
    // A copy is made because a string_view need not end in a NUL, which append_child expects.
    pugi::xml_node appended = parent.append_child(std::string(childName).c_str());
    CloseLine(parent, level);
    return appended;
}

std::string FailureWithLine(std::string_view bytes, const velmora::xml::XmlProblem& problem) {
    std::string what = problem.what;
    // A negative offset means the problem has no place in the text, so the message is answered as
    // it is.
    if (problem.offset < 0) return what;
    // The offset is one in the UTF-8 text that the parser read.
    const auto offset = static_cast<std::size_t>(problem.offset);
    auto lineAt = [](std::string_view text, std::size_t end) {
        end = std::min(end, text.size());
        return 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
    };
    long line = 0;
    const std::string encoding = DeclaredEncoding(bytes);
    // The text is converted again exactly as in LoadXml, so the offset indexes the same UTF-8
    // text.
    if (!ReadByPugixml(encoding)) {
        line = lineAt(velmora::TranscodeToUtf8(bytes, encoding), offset);
    } else if (problem.encoding == pugi::encoding_utf8) {
        line = lineAt(bytes, offset);
    } else if (problem.encoding == pugi::encoding_latin1) {
        // Every byte above 127 took two bytes in the text read.
        std::size_t read = 0, i = 0;
        for (; i < bytes.size() && read < offset; ++i) read += static_cast<unsigned char>(bytes[i]) < 0x80 ? 1 : 2;
        line = lineAt(bytes, i);
    }
    if (line > 0) what += " (line " + velmora::text::Str(static_cast<int>(line)) + ")";
    return what;
}

}  // namespace tolv_XML
