#include "app/breezeway/headless_run.hpp"
#include "app/breezeway/screen_opener.hpp"
#include "platform/desktop/desktop_backend.hpp"
#include "platform/headless/ui_driver.hpp"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr const char* NO_DISPLAY = "needs a display: xvfb-run -a -s \"-screen 0 1280x1024x24\" bench_desktop";

// The screen with the most to draw (the most images and labels), shown over the level.
constexpr const char* BUSIEST_SCREEN = "Setting";

enum class Overlay {
    Game,    // the game's own: the level's HUD
    Busiest, // BUSIEST_SCREEN over the HUD
    Nothing, // no canvas at all
};

// What is drawn over the level; false when it could not be.
bool Show(Overlay overlay) {
    switch (overlay) {
    case Overlay::Game:
        return true;
    case Overlay::Busiest:
        return bw::ScreenOpener::Open(BUSIEST_SCREEN);
    case Overlay::Nothing:
        for (const char* root : {"UI", "Game Canvas"}) {
            if (engine::GameObject* canvas = engine::UiDriver::Find(root)) {
                canvas->SetActive(false);
            }
        }
        return true;
    }
    return false;
}

// Frames of a bot's run drawn in a window (1280 x 720, or the phone's 540 x 960 for the screens): frames per
// second, and the real time of each frame split into the game's simulation, the drawing and the hand-over
// to the window. The screens' cost is the difference of the drawing with them and without any.
void DrawRun(benchmark::State& state, bool worldCup, Overlay overlay, int width, int height) {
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
    options.window.width = width;
    options.window.height = height;
    options.window.vsync = false;
    options.assetFolder = settings.assetFolder;
    options.playerInput = false;
    std::string error;
    const auto backend = desktop::DesktopBackend::Open(run.app().world().world(), options, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!Show(overlay)) {
        state.SkipWithError("the screen did not open");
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
    DrawRun(state, false, Overlay::Game, 1280, 720);
}
void BM_DesktopWorldCup(benchmark::State& state) {
    DrawRun(state, true, Overlay::Game, 1280, 720);
}
void BM_PortraitLevelUnderTheBusiestScreen(benchmark::State& state) {
    DrawRun(state, false, Overlay::Busiest, 540, 960);
}
void BM_PortraitLevelWithoutUi(benchmark::State& state) {
    DrawRun(state, false, Overlay::Nothing, 540, 960);
}

// Ten seconds of play at 60 frames a second each.
BENCHMARK(BM_DesktopLevelZero)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesktopWorldCup)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PortraitLevelUnderTheBusiestScreen)
    ->Iterations(600)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PortraitLevelWithoutUi)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
