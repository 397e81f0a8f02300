// Benchmarks of the three stages of one generation over synthetic projects of
// 100, 1,000 and 10,000 classes: pugixml's bare parse of the project file
// (with the options the project reader uses), the whole project load, and
// rendering the standard template with everything selected.
#include "project_files.h"

#include "model/Messages.h"
#include "model/PartsControl.h"
#include "model/rbProject.h"
#include "plist/PreferenceReader.h"
#include "template/TemplateProcessor.h"
#include "template/UserVariables.h"
#include "template/tools/SelectEverything.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <filesystem>
#include <memory>

namespace {

using velmora::bench::ProjectFiles;

// The path is joined at compile time from the source folder, so the benchmark reads the template
// from the source tree and needs that tree present when it runs.
const std::string kStandardTemplate = VELMORA_SOURCE_DIR "/Templates/Standard.html";

// Called after the timing loop, when state.iterations() is final, so throughput is the file's size
// counted once per iteration; file_MB is decimal, so a 2,500,000-byte file reports 2.5.
void SetFileCounters(benchmark::State& state, const std::string& path) {
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

// Both the load and render benchmarks build the project the same way: empty marker, null last
// argument.
std::unique_ptr<rbProject> Load(const std::string& path) {
    return std::make_unique<rbProject>(path, "", nullptr);
}

void BM_BareParse(benchmark::State& state) {
    // PathFor writes the file on first use, before the loop, so generating it is never timed.
    const std::string& path = ProjectFiles::Instance().PathFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document doc;
        // Same parse options as the project reader, so the gap to BM_LoadProject is the cost of
        // building the model on top of the parse.
        const pugi::xml_parse_result result = doc.load_file(path.c_str(), rbProject::kParseOptions);
        if (!result) {
            state.SkipWithError(result.description());
            break;
        }
        // Each iteration's fresh document is destroyed inside the timing, so freeing the tree is
        // part of every sample.
        benchmark::DoNotOptimize(doc.first_child());
    }
    SetFileCounters(state, path);
}

void BM_LoadProject(benchmark::State& state) {
    const std::string& path = ProjectFiles::Instance().PathFor(static_cast<int>(state.range(0)));
    velmora::RecordingMessageSink messages;
    velmora::ScopedMessageSink installed(&messages);
    for (auto _ : state) {
        auto project = Load(path);
        benchmark::DoNotOptimize(project->CountClasses(false));
    }
    // Any message recorded while loading turns the run into an error instead of a timing.
    if (!messages.messages.empty()) state.SkipWithError(messages.messages.front().c_str());
    SetFileCounters(state, path);
}

// Loading, selecting and parsing the template all happen before the loop; only
// BuildOutputFromRBProject is timed.
void BM_RenderStandard(benchmark::State& state) {
    const std::string& path = ProjectFiles::Instance().PathFor(static_cast<int>(state.range(0)));
    velmora::RecordingMessageSink messages;
    velmora::ScopedMessageSink installed(&messages);
    const auto project = Load(path);
    PartsControl parts;
    velmora::SelectEverything(*project, parts);
    const velmora::UserVariables vars{{"Title", "Synthetic project"}, {"Heading1", "Synthetic project"}};
    const TemplateProcessor processor{std::filesystem::path(kStandardTemplate)};
    if (!processor.IsTemplateValid()) {
        state.SkipWithError("the standard template is not valid");
        return;
    }
    std::size_t outputBytes = 0;
    for (auto _ : state) {
        const std::string output = processor.BuildOutputFromRBProject(*project, vars, parts, nullptr);
        // Only the last render's size is kept; project, selection and variables never change, so
        // every iteration is counted as producing this size.
        outputBytes = output.size();
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(outputBytes));
    state.counters["output_MB"] = static_cast<double>(outputBytes) / 1e6;
}

}  // namespace

// The three sizes share ProjectFiles' single instance, so each synthetic file is written once for
// all three benchmarks.
BENCHMARK(BM_BareParse)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProject)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderStandard)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Google Benchmark supplies main here; no QApplication is created, so none of these stages may
// need one.
BENCHMARK_MAIN();
