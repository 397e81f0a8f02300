// Fuzz target: the template parser over arbitrary text and, when the text is
// a valid template, the renderer over the small fixture project of the
// rendering tests with everything ticked.
#include "fuzz_support.h"

#include "model/Globals.h"
#include "model/PartsControl.h"
#include "model/rbProject.h"
#include "support/temp_dir.h"
#include "template/TemplateProcessor.h"
#include "template/UserVariables.h"
#include "template/render_fixture.h"
#include "template/tools/SelectEverything.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Fixture {
    Fixture() {
        velmora::testing::TempDir dir{"velmora-fuzz-template"};
        project = std::make_unique<rbProject>(dir.Write("project.xml", velmora::testing::FixtureProjectText()), "",
                                              nullptr);
        velmora::SelectEverything(*project, parts);
    }
    std::unique_ptr<rbProject> project;
    PartsControl parts;
    velmora::fuzz::RenderSettings settings;
};

Fixture* fixture = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velmora::InitGlobalDefaults();
    fixture = new Fixture;
    if (fixture->project->CountClasses(false) == 0) std::abort();  // the fixture project must load
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velmora::ScopedMessageSink quiet(&fixture->settings.messages);
    const TemplateProcessor processor(std::string(reinterpret_cast<const char*>(data), size));
    if (!processor.IsTemplateValid()) return 0;
    // With and without template comments: they are written only on request.
    const auto& settings = fixture->settings;
    processor.BuildOutputFromRBProject(*fixture->project, settings.vars, fixture->parts, &settings.prefs);
    processor.BuildOutputFromRBProject(*fixture->project, settings.vars, fixture->parts, nullptr);
    return 0;
}
