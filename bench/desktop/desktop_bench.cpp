#include "app/breezeway/headless_run.hpp"
#include "platform/desktop/desktop_backend.hpp"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr const char* NO_DISPLAY = "needs a display: xvfb-run -a -s \"-screen 0 1280x720x24\" bench_desktop";

// Frames of a bot's run drawn in a 1280 x 720 window: frames per second, and the real time of each frame
// split into the game's simulation, the drawing and the hand-over to the window.
void DrawRun(benchmark::State& state, bool worldCup) {
    if (!desktop::HasDisplay()) {
        state.SkipWithError(NO_DISPLAY);
        return;
    }
    bw::HeadlessRunSettings settings;
    settings.level = 0;
    settings.worldCup = worldCup;
    settings.assetFolder = std::filesystem::path(BW_SOURCE_DIR) / "assets";
    bw::HeadlessRun run(settings);
    if (!run.Begin()) {
        state.SkipWithError("the run did not reach gameplay");
        return;
    }
    desktop::BackendOptions options;
    options.window.vsync = false;
    options.assetFolder = settings.assetFolder;
    options.playerInput = false;
    std::string error;
    const auto backend = desktop::DesktopBackend::Open(run.app().world().world(), options, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    double simulationSec = 0.0;
    double renderSec = 0.0;
    double presentSec = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!run.Step()) {
            run.app().world().Step(); // a finished level keeps drawing its end
        }
        const auto stepped = Clock::now();
        backend->Present();
        const double drawSec = backend->renderer().lastRenderSec();
        renderSec += drawSec;
        simulationSec += std::chrono::duration<double>(stepped - start).count() - drawSec;
        presentSec += std::chrono::duration<double>(Clock::now() - stepped).count();
    }
    const auto perFrameMs = [](double totalSec) {
        return benchmark::Counter(totalSec * 1e3, benchmark::Counter::kAvgIterations);
    };
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["simulation_ms"] = perFrameMs(simulationSec);
    state.counters["render_ms"] = perFrameMs(renderSec);
    state.counters["present_ms"] = perFrameMs(presentSec);
}

void BM_DesktopLevelZero(benchmark::State& state) {
    DrawRun(state, false);
}
void BM_DesktopWorldCup(benchmark::State& state) {
    DrawRun(state, true);
}

// Ten seconds of play at 60 frames a second each.
BENCHMARK(BM_DesktopLevelZero)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesktopWorldCup)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
