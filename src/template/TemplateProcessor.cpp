#include "template/TemplateProcessor.h"

#include "model/WholeFiles.h"

TemplateProcessor::TemplateProcessor(const std::string& text) { ParseText(text); }

TemplateProcessor::TemplateProcessor(const char* text) {
    ParseText(text ? std::string_view(text) : std::string_view());
}

TemplateProcessor::TemplateProcessor(const std::filesystem::path& file) {
    // Only a regular file is read: a pipe or a device would hold the program.
    std::string text;
    if (!velmora::ReadRegularFile(file.string(), &text, &failure)) return;
    ParseText(text);
}

TemplateProcessor::~TemplateProcessor() = default;

namespace {

// "line L, column C" of a byte offset in text, both counted from 1. LF,
// CR LF and a lone CR end a line; a column counts characters, taking any
// byte that does not continue a UTF-8 character for one.
std::string PlaceOf(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

void TemplateProcessor::ParseText(std::string_view text) {
    rootNode = std::make_unique<TemplateNode>(text);
    templateOK = rootNode->IsNodeOK();
    if (!templateOK) failure = PlaceOf(text, rootNode->GetFaultOffset()) + ": " + rootNode->GetFaultText();
}

std::string TemplateProcessor::BuildOutputFromRBProject(const rbProject& project, const velmora::UserVariables& vars,
                                                        const PartsControl& parts,
                                                        const velmora::PreferenceReader* prefs) const {
    if (!templateOK) return {};
    return rootNode->ProcessProject(project, vars, parts, prefs);
}
