#include "bench/common/alloc_counter.hpp"
#include "bench/common/leaderboard_answer.hpp"
#include "bench/model/nlohmann_decode.hpp"
#include "sdk/model/json.hpp"
#include "sdk/model/records.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <malloc.h>
#include <map>
#include <simdjson.h>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Only the answer of the size being measured is kept, so it alone counts in the memory figures.
const std::string& Answer(std::size_t entries) {
    static std::size_t s_entries = 0;
    static std::string s_answer;
    if (s_entries != entries) {
        s_answer.clear();
        s_answer.shrink_to_fit();
        s_answer = bench::LeaderboardAnswer(entries);
        s_entries = entries;
    }
    return s_answer;
}

// Resident memory of the process in MB from the kernel's counters: "VmRSS:" now, "VmHWM:" the peak since the
// last reset.
double ResidentMb(std::string_view counter) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(counter, 0) == 0) {
            return std::stod(line.substr(counter.size())) * 1024.0 / 1e6;
        }
    }
    return 0;
}
void ResetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}
// Runs step once per iteration and reports the counters shared by every variant. peak_mb is how far the
// process's peak resident memory rose above what it held once the answer existed and before the variant first
// ran at this size: all that decoding needs, including buffers kept warm between decodes, and nothing the
// variants before it left behind. heap_peak_mb is the most the heap counter saw allocated on top of that; it
// counts reserved capacity that is never touched and misses blocks that do not come from operator new, so it
// is shown only beside peak_mb.
template <class Step>
void Measure(benchmark::State& state, Step step) {
    const std::string& json = Answer(std::size_t(state.range(0)));
    const double answerMb = double(json.size()) / 1e6;
    double seconds = 0;
    // Memory freed by earlier benchmarks goes back to the system, so it does not count here. The baseline is
    // taken when the variant first runs at this size: the benchmark library runs it several times (to size
    // its iterations, then once per repetition), and what it keeps warm from run to run counts too.
    malloc_trim(0);
    static std::map<std::int64_t, double> s_residentBefore;
    const auto [baseline, first] = s_residentBefore.try_emplace(state.range(0), 0.0);
    if (first) {
        baseline->second = ResidentMb("VmRSS:");
    }
    const double residentBefore = baseline->second;
    // One untimed run first, so every variant is measured warm, as a client that decodes such answers again
    // and again is; whatever it keeps resident still counts in peak_mb.
    step(json);
    const auto heapBefore = bench::LiveHeapBytes();
    bench::ResetPeakHeapBytes();
    ResetPeakResident();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step(json);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perIteration = seconds / double(state.iterations());
    state.counters["ms"] = perIteration * 1e3;
    state.counters["mb_per_s"] = answerMb / perIteration;
    state.counters["peak_mb"] = ResidentMb("VmHWM:") - residentBefore;
    state.counters["heap_peak_mb"] = double(bench::PeakHeapBytes() - heapBefore) / 1e6;
    state.counters["answer_mb"] = answerMb;
}

// The limit: simdjson's DOM parse of the same bytes with a warm parser, nothing decoded.
void SimdjsonParseOnly(benchmark::State& state) {
    simdjson::dom::parser parser;
    Measure(state, [&](const std::string& json) {
        simdjson::dom::element root;
        if (parser.parse(json).get(root) != simdjson::SUCCESS) {
            state.SkipWithError("parse failed");
        }
        benchmark::DoNotOptimize(root);
    });
}

// The record list: strings and nested records in one arena, sorted through pointers.
void RecordListDecodeAndSort(benchmark::State& state) {
    Measure(state, [&](const std::string& json) {
        bw::RecordList<bw::TournamentLevel> levels;
        if (!bw::FromJson(json, levels)) {
            state.SkipWithError("decode failed");
        }
        auto ranking = levels.SortedBy(&bw::TournamentLevel::Score, std::greater<>());
        benchmark::DoNotOptimize(ranking.data());
    });
}

// Ordinary records on the heap, sorted by moving them.
void VectorDecodeAndSort(benchmark::State& state) {
    Measure(state, [&](const std::string& json) {
        std::vector<bw::TournamentLevel> levels;
        if (!bw::FromJson(json, levels)) {
            state.SkipWithError("decode failed");
        }
        std::stable_sort(levels.begin(), levels.end(),
                         [](const auto& a, const auto& b) { return a.Score > b.Score; });
        benchmark::DoNotOptimize(levels.data());
    });
}

// The baseline: nlohmann/json into the same records, sorted by moving them.
void NlohmannDecodeAndSort(benchmark::State& state) {
    Measure(state, [](const std::string& json) {
        auto levels = bench::DecodeWithNlohmann(json);
        std::stable_sort(levels.begin(), levels.end(),
                         [](const auto& a, const auto& b) { return a.Score > b.Score; });
        benchmark::DoNotOptimize(levels.data());
    });
}

} // namespace

// Every variant of one size runs before the next size, so the parser buffers that a decode keeps for its
// thread never come from a larger answer.
int main(int argc, char** argv) {
    const std::pair<const char*, void (*)(benchmark::State&)> variants[] = {
        {"SimdjsonParseOnly", SimdjsonParseOnly},
        {"RecordListDecodeAndSort", RecordListDecodeAndSort},
        {"VectorDecodeAndSort", VectorDecodeAndSort},
        {"NlohmannDecodeAndSort", NlohmannDecodeAndSort},
    };
    for (const std::int64_t entries : {10'000, 100'000, 1'000'000}) {
        for (const auto& [name, run] : variants) {
            auto* bench =
                benchmark::RegisterBenchmark(name, run)->Arg(entries)->Unit(benchmark::kMillisecond);
            bench->UseRealTime();
            // On a shared machine the fastest of several repetitions (--benchmark_repetitions) is the
            // figure least disturbed by other work.
            bench->ComputeStatistics("min", [](const std::vector<double>& runs) {
                return *std::min_element(runs.begin(), runs.end());
            });
            if (run == NlohmannDecodeAndSort || entries == 1'000'000) {
                bench->Iterations(1);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
