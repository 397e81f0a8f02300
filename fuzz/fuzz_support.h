// Shared pieces of the fuzz targets and their seed generator.
#pragma once

#include "model/Messages.h"
#include "plist/PreferenceReader.h"
#include "template/UserVariables.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace velmora::fuzz {

// The project file that the document seeds name, relative to the application
// folder; the document target writes the fixture project there.
inline constexpr const char* kDocumentProject = "project.xml";

inline std::string StandardTemplatePath() { return VELMORA_SOURCE_DIR "/Templates/Standard.html"; }

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The location record of a path, as the document keeps it: bytes in hex, separated by blanks.
inline std::string HexOf(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, out.empty() ? "%X" : " %X", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

// Takes every message and forgets it: a fuzz run shows nothing.
class SilentMessages : public MessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

// Template comments on, so that the renderer writes them too.
class TemplateCommentsOn : public PreferenceReader {
public:
    bool GetBooleanPref(const std::string& key) const override { return key == "includeTemplateComments"; }
};

// What a render takes besides the project, the template and the selection.
struct RenderSettings {
    UserVariables vars{{"Title", "Fuzz"}, {"Heading1", "<b>Fuzz</b>"}, {"Empty", ""}};
    SilentMessages messages;
    TemplateCommentsOn prefs;
};

}  // namespace velmora::fuzz
