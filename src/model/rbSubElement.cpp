/*
 * Reads one member of a top-level element and answers queries about it. Constructor runs fixed
 * virtual steps in order: encoding, name, scope, type, note and comment lines. Member kinds
 * override these steps, and the steps here that read XML run inside GuardedStep, each with its own
 * code. Notes are Note children of the parent whose title matches loosely. Comment lines are the
 * member's source lines that start with the marker.
 */
#include "model/rbSubElement.h"

#include "model/Positions.h"
#include "model/ReadingGuard.h"
#include "model/Text.h"
#include "model/rbMenuItem.h"
#include "model/rbNote.h"
#include "model/rbpElement.h"
#include "model/tolv_XML.h"

namespace text = velmora::text;
using velmora::GuardedStep;

namespace {

// Note titles of members compare without regard to case and without any blank.
std::string LooseTitle(const std::string& title) { return text::RemoveAll(text::FoldCase(title), ' '); }

}  // namespace

rbSubElement::rbSubElement() = default;

void rbSubElement::Constructor(pugi::xml_node item, pugi::xml_node parentElement, const std::string& marker,
                               const rbpElement* parent) {
    // parent is null for nested menu items, which keeps parentType at 0.
    if (parent) parentType = parent->GetType();
    // Encoding goes first because note grouping and comment reading use myencoding. The name comes
    // before the note because note titles include it.
    ExtractEncoding(item);
    ExtractName(item);
    ExtractAccessScope(item);
    ExtractType(item);
    ExtractMyNote(parentElement, marker);
    ExtractComments(item, marker);
}

int rbSubElement::CountCommentLines() const { return static_cast<int>(commentlines.size()); }

int rbSubElement::CountMenuItems(bool docsOnly) const { return velmora::CountDocumented(menuitems, docsOnly); }

// Bit 32 wins over bit 1: flags 33 give 2, 1 gives 1 and 0 gives 0.
std::int32_t rbSubElement::ScopeFromFlags(std::int32_t flags) {
    if (flags & 32) return 2;
    if (flags & 1) return 1;
    return 0;
}

void rbSubElement::ExtractAccessScope(pugi::xml_node item) {
    GuardedStep("3.2", [&] {
        accessScope = ScopeFromFlags(text::Val(tolv_XML::ExtractTextFromFirstMatch(item, "ItemFlags")));
    });
}

void rbSubElement::ExtractComments(pugi::xml_node item, const std::string& marker) {
    GuardedStep("3.3", [&] {
        // n is the marker length. A source line counts as a comment when its first n characters
        // equal the marker, and the text from position n + 2, as text::Mid counts it, is kept.
        const auto n = static_cast<std::int64_t>(text::Len(marker));
        pugi::xml_node source = tolv_XML::FirstMatch(item, "ItemSource");
        // Without an ItemSource the member has no comment lines.
        if (!source) return;
        const std::string encodingText = tolv_XML::ExtractTextFromFirstMatch(source, "TextEncoding");
        // A TextEncoding inside ItemSource overrides the member's encoding; when it is empty,
        // myencoding is used.
        const std::int32_t encoding = encodingText.empty() ? myencoding : text::Val(encodingText);
        for (pugi::xml_node line : tolv_XML::Matches(source, "SourceLine")) {
            const std::string lineText = GetXMLText(line, encoding);
            if (text::Equals(text::Left(lineText, n), marker)) commentlines.push_back(text::Mid(lineText, n + 2));
        }
    });
}

void rbSubElement::ExtractEncoding(pugi::xml_node item) {
    GuardedStep("3.4", [&] { myencoding = text::Val(tolv_XML::ExtractTextFromFirstMatch(item, "TextEncoding")); });
}

void rbSubElement::ExtractMyNote(pugi::xml_node, const std::string&) {}

void rbSubElement::ExtractName(pugi::xml_node item) {
    GuardedStep("3.5", [&] { name = GetXMLText(item, "ObjName"); });
}

// Every Note whose loose title matches and that has an ItemSource is attached, so a member can
// hold several notes. GetNoteLine reads only the first.
void rbSubElement::ExtractNote(pugi::xml_node parentElement, const std::string& title) {
    GuardedStep("3.6", [&] {
        const std::string wanted = LooseTitle(title);
        auto attach = [this](pugi::xml_node note) {
            if (pugi::xml_node source = tolv_XML::FirstMatch(note, "ItemSource")) notes.push_back(rbNote::Make(source));
        };
        // The shared index is used only when it was built for this parent; otherwise every Note
        // child is scanned.
        if (containerIndex && containerIndex->Covers(parentElement)) {
            const auto& byTitle = containerIndex->GroupBy("Note", myencoding, [this](pugi::xml_node note) {
                return LooseTitle(GetXMLText(note, "ItemName"));
            });
            if (auto found = byTitle.find(wanted); found != byTitle.end()) {
                for (pugi::xml_node note : found->second) attach(note);
            }
            return;
        }
        for (pugi::xml_node note : tolv_XML::Matches(parentElement, "Note")) {
            if (text::Equals(LooseTitle(GetXMLText(note, "ItemName")), wanted)) attach(note);
        }
    });
}

// type stays "" unless a member kind overrides this step.
void rbSubElement::ExtractType(pugi::xml_node) {}

int rbSubElement::GetAccessScope() const { return accessScope; }

std::string rbSubElement::GetCommentLine(int pos) const { return velmora::ItemAt(commentlines, pos); }

std::string rbSubElement::GetInfo(const std::string& key, const PartsControl& pc) const {
    if (text::Equals(key, "NAME")) return name;
    if (text::Equals(key, "TYPE")) return type;
    if (text::Equals(key, "NOTES")) return NotesText(pc);
    if (text::Equals(key, "COMMENTS")) {
        std::string all;
        // Each line, the last one included, is followed by the selection's comment line end.
        for (const auto& line : commentlines) all += line + pc.GetCommentLineEnd();
        return all;
    }
    if (text::Equals(key, "ACCESSSCOPE")) {
        // When parentType is 4, scope 1 reads "Public" and scope 0 reads "Global". For other
        // parents they read "Protected" and "Public", and scope 2 is "Private" for every parent.
        const bool inModule = parentType == 4;
        switch (accessScope) {
            case 2: return "Private";
            case 1: return inModule ? "Public" : "Protected";
            case 0: return inModule ? "Global" : "Public";
            default: return {};
        }
    }
    // Keys not handled above give "".
    return {};
}

std::shared_ptr<rbMenuItem> rbSubElement::GetMenuItem(int pos) const { return velmora::ItemAt(menuitems, pos); }

std::string rbSubElement::GetName() const { return name; }

std::string rbSubElement::GetNoteLine(int pos) const { return notes.empty() ? std::string() : notes.front()->GetLine(pos); }

std::string rbSubElement::GetType() const { return type; }

bool rbSubElement::HasComments() const { return !commentlines.empty(); }

bool rbSubElement::HasDocs() const { return HasNote() || !commentlines.empty(); }
