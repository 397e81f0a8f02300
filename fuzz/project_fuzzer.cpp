// Fuzz target: the project reader over arbitrary bytes (written to a
// temporary file, as the reader takes a path), then a render of the standard
// template over whatever was read, with every element and member kind ticked.
#include "fuzz_support.h"

#include "model/Globals.h"
#include "model/ModelErrors.h"
#include "model/PartsControl.h"
#include "model/rbProject.h"
#include "support/temp_dir.h"
#include "template/TemplateProcessor.h"
#include "template/UserVariables.h"
#include "template/tools/SelectEverything.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

struct Fixture {
    velmora::testing::TempDir dir{"velmora-fuzz-project"};
    std::string projectPath = (dir / "project.xml").string();
    TemplateProcessor standard{std::filesystem::path(velmora::fuzz::StandardTemplatePath())};
    velmora::fuzz::RenderSettings settings;
};

Fixture* fixture = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velmora::InitGlobalDefaults();
    fixture = new Fixture;
    if (!fixture->standard.IsTemplateValid()) std::abort();  // the seed template must be valid
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velmora::ScopedMessageSink quiet(&fixture->settings.messages);
    velmora::fuzz::WriteWholeFile(fixture->projectPath, std::string(reinterpret_cast<const char*>(data), size));
    std::unique_ptr<rbProject> project;
    try {
        project = std::make_unique<rbProject>(fixture->projectPath, "", nullptr);
    } catch (const velmora::ProjectLoadError&) {
        return 0;  // not well-formed: the reader says so and reads nothing
    }
    PartsControl parts;
    velmora::SelectEverything(*project, parts);
    const auto& settings = fixture->settings;
    const std::string html = fixture->standard.BuildOutputFromRBProject(*project, settings.vars, parts, &settings.prefs);
    if (html.empty()) std::abort();  // the standard template always writes its frame
    return 0;
}
