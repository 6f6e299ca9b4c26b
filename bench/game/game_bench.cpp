#include "app/breezeway/headless_run.hpp"
#include "bench/common/alloc_counter.hpp"
#include "bench/common/percentile.hpp"
#include "platform/engine/base/log.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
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
constexpr int WARM_UP_FRAMES = 240;

std::unique_ptr<bw::HeadlessRun> WorldCupAtFullSpeed() {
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

// The processor time this thread has used, in milliseconds: a frame's cost without the time other
// programs on a shared machine take from it.
double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The frames of one stretch of a run: their cost and the stack they carried.
struct Window {
    int minute;
    std::vector<double> frameMs;
    int cubes = 0;
};

// The frames are measured with the stack as tall as a greedy bot's grew on a cycle that gave more cubes
// than it took (466, 2 329 and 4 635 cubes at minutes 1, 5 and 10), whatever the cycle of the day does to
// the bot: before each frame, the bench adds cubes through the stack's own GenerateCube (as a run starts
// with its first cube) up to that height, and never below one taller than every wall and raised floor, so
// the run goes on with the rules unchanged.
constexpr int CUBES_PER_MINUTE = 465;
constexpr int LOWEST_STACK = 40;

void KeepStackTall(const bw::HeadlessRun& run, int frame, std::int64_t& cubesAdded) {
    bw::PlayerStackController* stack = run.view().stack();
    if (stack == nullptr || !stack->IsAlive()) {
        return;
    }
    const int height = std::max(LOWEST_STACK, CUBES_PER_MINUTE * frame / (60 * 60));
    while (stack->CubeCount() < height) {
        stack->GenerateCube();
        ++cubesAdded;
    }
}

// Ten minutes of one World Cup run at top speed, played by the greedy bot: the cost of the frames of the
// last 20 s before minutes 1, 5 and 10 (every frame, those that lay a chunk too), as the stack grows.
void BM_WorldCupMinutes(benchmark::State& state) {
    constexpr int FRAMES_PER_MINUTE = 60 * 60;
    constexpr int WINDOW_FRAMES = 20 * 60;
    engine::Log::SetStderrEnabled(false);
    std::vector<Window> windows{{1, {}}, {5, {}}, {10, {}}};
    std::uint64_t steadyAllocations = 0;
    std::int64_t steadyFrames = 0;
    std::int64_t cubesAdded = 0;
    for (auto _ : state) {
        std::unique_ptr<bw::HeadlessRun> run = WorldCupAtFullSpeed();
        if (run == nullptr) {
            state.SkipWithError("the World Cup run did not start");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        bool chunkLaidLastFrame = false;
        auto window = windows.begin();
        for (int frame = WARM_UP_FRAMES + 1; window != windows.end(); ++frame) {
            KeepStackTall(*run, frame, cubesAdded);
            const engine::GameObject* chunkBefore = NewestChunk(*run);
            const std::uint64_t allocationsBefore = bench::AllocationCount();
            const double frameStart = ThreadMs();
            if (!run->Step()) {
                state.SkipWithError("the World Cup run ended");
                return;
            }
            const double frameMs = ThreadMs() - frameStart;
            const std::uint64_t allocations = bench::AllocationCount() - allocationsBefore;
            const int windowEnd = window->minute * FRAMES_PER_MINUTE;
            if (frame > windowEnd - WINDOW_FRAMES) {
                window->frameMs.push_back(frameMs);
            }
            if (frame == windowEnd) {
                window->cubes = run->view().CubeCount();
                ++window;
            }
            // A new chunk costs two frames: the one that lays it, and the next, where its components start
            // (per-object materials are made then) and the bot reads the new stretch of track.
            const bool chunkLaid = NewestChunk(*run) != chunkBefore;
            if (!chunkLaid && !chunkLaidLastFrame) {
                steadyAllocations += allocations;
                ++steadyFrames;
            }
            chunkLaidLastFrame = chunkLaid;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    for (const Window& window : windows) {
        double sum = 0.0;
        for (double ms : window.frameMs) {
            sum += ms;
        }
        const std::string suffix = "_m" + std::to_string(window.minute);
        state.counters["mean_ms" + suffix] =
            window.frameMs.empty() ? 0.0 : sum / static_cast<double>(window.frameMs.size());
        state.counters["p99_ms" + suffix] = bench::Percentile(window.frameMs, 0.99);
        state.counters["cubes" + suffix] = window.cubes;
    }
    state.counters["allocs_per_frame"] =
        steadyFrames > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["cubes_added"] = static_cast<double>(cubesAdded);
}
BENCHMARK(BM_WorldCupMinutes)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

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
