#include "template/TemplateProcessor.h"

#include "model/WholeFiles.h"

TemplateProcessor::TemplateProcessor(const std::string& text) { ParseText(text); }

TemplateProcessor::TemplateProcessor(const char* text) {
    ParseText(text ? std::string_view(text) : std::string_view());
}

TemplateProcessor::TemplateProcessor(const std::filesystem::path& file) {
    // Only a regular file is read: a pipe or a device would hold the program.
    std::string text;
    if (!velmora::ReadRegularFile(file.string(), &text, nullptr)) return;
    ParseText(text);
}

TemplateProcessor::~TemplateProcessor() = default;

void TemplateProcessor::ParseText(std::string_view text) {
    rootNode = std::make_unique<TemplateNode>(text);
    templateOK = rootNode->IsNodeOK();
}

std::string TemplateProcessor::BuildOutputFromRBProject(const rbProject& project, const velmora::UserVariables& vars,
                                                        const PartsControl& parts,
                                                        const velmora::PreferenceReader* prefs) const {
    if (!templateOK) return {};
    return rootNode->ProcessProject(project, vars, parts, prefs);
}
