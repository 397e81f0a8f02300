/*
 * Reads project text for every element and member: the text of a node, or the decoded text of its
 * Hex child when there is one, converted to UTF-8 by an encoding code. That code is the item's own
 * myencoding unless a call gives another, and the overloads pass down to the one taking a node and
 * a code.
 */
#include "model/rbElementCore.h"

#include "model/ReadingGuard.h"
#include "model/TextEncoding.h"
#include "model/rbMenuItem.h"
#include "model/rbNote.h"
#include "model/tolv_XML.h"

rbElementCore::rbElementCore() = default;
rbElementCore::~rbElementCore() = default;

std::string rbElementCore::ConvertToUTF8(const std::string& text) const { return ConvertToUTF8(text, myencoding); }

std::string rbElementCore::ConvertToUTF8(const std::string& text, std::int32_t code) const {
    return velmora::ConvertToUtf8(text, code);
}

// Only the first note counts here, while HasNote and NotesText look at all of them.
int rbElementCore::CountNoteLines() const { return notes.empty() ? 0 : notes.front()->CountLines(); }

std::string rbElementCore::DecodeHex(const std::string& hex) const { return velmora::DecodeHex(hex); }

std::string rbElementCore::GetXMLText(pugi::xml_node node) const { return GetXMLText(node, myencoding); }

std::string rbElementCore::GetXMLText(pugi::xml_node node, std::int32_t code) const {
    if (!node) return {};
    if (pugi::xml_node hex = tolv_XML::FirstMatch(node, "Hex")) {
        // A Hex child replaces the node's own text entirely, and the decoded bytes are converted
        // the same way plain text is.
        return ConvertToUTF8(DecodeHex(tolv_XML::ExtractText(hex)), code);
    }
    return ConvertToUTF8(tolv_XML::ExtractText(node), code);
}

std::string rbElementCore::GetXMLText(pugi::xml_node node, const std::string& childName) const {
    return GetXMLText(node, childName, myencoding);
}

std::string rbElementCore::GetXMLText(pugi::xml_node node, const std::string& childName, std::int32_t code) const {
    pugi::xml_node child = tolv_XML::FirstMatch(velmora::Require(node), childName);
    return child ? GetXMLText(child, code) : std::string();
}

std::string rbElementCore::NotesText(const PartsControl& pc) const {
    std::string all;
    // Notes are joined in the order they were attached, with nothing put between them.
    for (const auto& note : notes) all += note->GetText(pc);
    return all;
}

bool rbElementCore::HasNote() const { return !notes.empty(); }
