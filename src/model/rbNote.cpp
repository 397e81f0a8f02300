/*
 * Holds the text lines of one note. Make builds a note and reads it from an ItemSource element.
 * GetLine and GetText give the lines back one at a time, or joined with the selection's line end.
 */
#include "model/rbNote.h"

#include "model/Positions.h"
#include "model/tolv_XML.h"

rbNote::rbNote() = default;

std::shared_ptr<rbNote> rbNote::Make(pugi::xml_node source) {
    auto note = std::make_shared<rbNote>();
    note->Constructor(source);
    return note;
}

void rbNote::Constructor(pugi::xml_node source) {
    ExtractEncoding(source);
    const std::vector<pugi::xml_node> lines = tolv_XML::Matches(source, "NoteLine");
    const std::size_t n = lines.size();
    for (std::size_t i = 1; i < n; ++i) {
        std::string line = GetXMLText(lines[i], myencoding);
        // Example: NoteLines "Title", "a", "" keep only "a". An empty line anywhere but last is
        // kept.
        if (line.empty() && i == n - 1) break;
        notelines.push_back(std::move(line));
    }
}

int rbNote::CountLines() const { return static_cast<int>(notelines.size()); }

std::string rbNote::GetLine(int pos) const { return velmora::ItemAt(notelines, pos); }

std::string rbNote::GetText(const PartsControl& pc) const {
    std::string all;
    for (const auto& line : notelines) all += line + pc.GetNoteLineEnd();
    return all;
}
