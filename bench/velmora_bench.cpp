// Benchmarks of the three stages of one generation over synthetic projects of
// 100, 1,000 and 10,000 classes: pugixml's bare parse of the project file, the
// whole project load, and rendering the standard template.
#include "project_files.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <filesystem>

namespace {

using velmora::bench::ProjectFiles;

void SetFileCounters(benchmark::State& state, const std::string& path) {
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_BareParse(benchmark::State& state) {
    const std::string& path = ProjectFiles::Instance().PathFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document doc;
        const pugi::xml_parse_result result = doc.load_file(path.c_str());
        if (!result) {
            state.SkipWithError(result.description());
            break;
        }
        benchmark::DoNotOptimize(doc.first_child());
    }
    SetFileCounters(state, path);
}

}  // namespace

BENCHMARK(BM_BareParse)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
