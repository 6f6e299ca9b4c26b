#include "app/breezeway/headless_run.hpp"
#include "bench/common/alloc_counter.hpp"
#include "bench/common/percentile.hpp"
#include "platform/engine/base/log.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

bw::HeadlessRunSettings Settings(bool worldCup) {
    bw::HeadlessRunSettings settings;
    settings.worldCup = worldCup;
    settings.bot = "greedy";
    settings.assetFolder = std::string(BW_SOURCE_DIR) + "/assets";
    return settings;
}

// A World Cup run already under way with the rider at its top speed. The warm-up lasts two zip flights
// (2 s each), so the icon pool and the tween pools have grown to what a run at this speed keeps in use.
std::unique_ptr<bw::HeadlessRun> WorldCupAtFullSpeed() {
    constexpr int WARM_UP_FRAMES = 240;
    auto run = std::make_unique<bw::HeadlessRun>(Settings(true));
    if (!run->Begin()) {
        return nullptr;
    }
    bw::PlayerMoveController& move = *run->view().move();
    move.minForwardSpeed = move.maxForwardSpeed;
    for (int i = 0; i < WARM_UP_FRAMES && run->Step(); ++i) {
    }
    return run;
}

// What identifies the live chunks: it changes exactly on the frames that lay or drop one.
const engine::GameObject* NewestChunk(const bw::HeadlessRun& run) {
    const bw::LevelController* level = run.view().level();
    return level == nullptr || level->levelChunks().empty() ? nullptr : level->levelChunks().back().get();
}

// One gameplay frame of a World Cup run at top speed, played by the greedy bot. Frames that lay a chunk
// allocate by design; allocs_per_frame counts the others.
void BM_WorldCupFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    std::unique_ptr<bw::HeadlessRun> run = WorldCupAtFullSpeed();
    if (run == nullptr) {
        state.SkipWithError("the World Cup run did not start");
        return;
    }
    std::vector<double> frameMicros;
    frameMicros.reserve(static_cast<std::size_t>(state.max_iterations));
    std::uint64_t steadyAllocations = 0;
    std::int64_t steadyFrames = 0;
    std::int64_t chunkFrames = 0;
    std::int64_t restarts = 0;
    bool chunkLaidLastFrame = false;
    for (auto _ : state) {
        const engine::GameObject* chunkBefore = NewestChunk(*run);
        const std::uint64_t allocationsBefore = bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        const bool goesOn = run->Step();
        const auto end = std::chrono::steady_clock::now();
        const std::uint64_t allocations = bench::AllocationCount() - allocationsBefore;
        frameMicros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // A new chunk costs two frames: the one that lays it, and the next, where its components start
        // (per-object materials are made then) and the bot reads the new stretch of track.
        const bool chunkLaid = NewestChunk(*run) != chunkBefore;
        if (chunkLaid || chunkLaidLastFrame) {
            ++chunkFrames;
        } else if (goesOn) {
            steadyAllocations += allocations;
            ++steadyFrames;
        }
        chunkLaidLastFrame = chunkLaid;
        if (!goesOn) {
            state.PauseTiming();
            run.reset();
            run = WorldCupAtFullSpeed();
            ++restarts;
            state.ResumeTiming();
            if (run == nullptr) {
                state.SkipWithError("the World Cup run did not restart");
                return;
            }
        }
    }
    state.counters["median_us"] = bench::Percentile(frameMicros, 0.5);
    state.counters["p99_us"] = bench::Percentile(frameMicros, 0.99);
    state.counters["allocs_per_frame"] =
        steadyFrames > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["chunk_frames"] = static_cast<double>(chunkFrames);
    state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_WorldCupFrame)->UseManualTime()->Iterations(6000)->Unit(benchmark::kMicrosecond);

// A whole headless solo run, start-up and countdown included: frames simulated per second.
void BM_SoloRun(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    std::int64_t frames = 0;
    for (auto _ : state) {
        bw::HeadlessRun run(Settings(false));
        const std::optional<bw::RunResult> result = run.Play();
        if (!result) {
            state.SkipWithError("the solo run did not start");
            return;
        }
        frames += result->frames;
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SoloRun)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
