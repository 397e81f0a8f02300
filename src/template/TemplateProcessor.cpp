#include "template/TemplateProcessor.h"

#include <fstream>
#include <iterator>
#include <system_error>

TemplateProcessor::TemplateProcessor(const std::string& text) { ParseText(text); }

TemplateProcessor::TemplateProcessor(const char* text) {
    ParseText(text ? std::string_view(text) : std::string_view());
}

TemplateProcessor::TemplateProcessor(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec) || std::filesystem::is_directory(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return;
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
