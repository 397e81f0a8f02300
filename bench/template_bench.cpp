// Parsing templates, timed per byte: the standard template, and templates of
// 10,000 and 40,000 sibling blocks whose openings all differ
// (<!--VELM:IF:N1-->x<!--VELM:ENDIF:N1-->, <!--VELM:IF:N2-->...).
#include "template/TemplateProcessor.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

// Each parse's tree is released only after the next parse: the heap keeps its
// pages from one parse to the next, for a large tree as for the standard
// template's small one, instead of handing them back to the system and
// faulting them in again every time.
void TimeParse(benchmark::State& state, const std::string& text) {
    std::optional<TemplateProcessor> previous;
    for (auto _ : state) {
        TemplateProcessor processor(text);
        if (!processor.IsTemplateValid()) {
            state.SkipWithError("the template is not valid");
            break;
        }
        benchmark::DoNotOptimize(processor.GetRootNode());
        previous = std::move(processor);
    }
    const auto bytes = static_cast<double>(text.size());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["template_kB"] = bytes / 1e3;
    state.counters["time_per_byte"] =
        benchmark::Counter(bytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ParseStandardTemplate(benchmark::State& state) {
    std::ifstream in(VELMORA_SOURCE_DIR "/Templates/Standard.html", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    TimeParse(state, text.str());
}

void BM_ParseDistinctBlocks(benchmark::State& state) {
    std::string text;
    for (int64_t i = 1; i <= state.range(0); ++i) {
        const std::string n = std::to_string(i);
        text += "<!--VELM:IF:N" + n + "-->x<!--VELM:ENDIF:N" + n + "-->";
    }
    TimeParse(state, text);
}

}  // namespace

BENCHMARK(BM_ParseStandardTemplate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseDistinctBlocks)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
