#include "bench/common/leaderboard_answer.hpp"
#include "bench/common/percentile.hpp"
#include "flow/register_flow_types.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/core/scene.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "platform/headless/test_world.hpp"
#include "sdk/api/response_decoder.hpp"
#include "services/pooling_system.hpp"
#include "toolbox/game_state_so.hpp"
#include "ui/canvas_animator.hpp"
#include "ui/competition/rank_view_controller.hpp"
#include "ui/competition/register_competition_ui_types.hpp"
#include "ui/register_ui_types.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t ENTRIES = 100'000;
// A quick flick, ten rows a frame, so that one drag through 10^5 rows takes 10^4 frames; every frame then
// exchanges the whole window.
constexpr float DRAG_PIXELS_PER_FRAME = 1000.0f;

const std::string& Answer() {
    static const std::string answer = bench::LeaderboardAnswer(ENTRIES);
    return answer;
}

std::optional<bw::RecordList<bw::TournamentLevel>> Decoded(const std::string& json) {
    std::optional<bw::RecordList<bw::TournamentLevel>> levels;
    const std::string error = bw::DecodeResponse(json, levels);
    if (!error.empty()) {
        engine::Log::Error(error);
    }
    return levels;
}

// The same answer without the players' pictures: the rows would start downloading them, and what is measured
// here is the list.
std::string WithoutPictures(std::string json) {
    constexpr std::string_view FIELD = ",\"profilePictureUrl\":\"";
    std::string out;
    out.reserve(json.size());
    std::size_t at = 0;
    for (std::size_t found; (found = json.find(FIELD, at)) != std::string::npos;) {
        out.append(json, at, found - at);
        at = json.find('"', found + FIELD.size()) + 1;
    }
    out.append(json, at);
    return out;
}

// The game's rank screen, from its own template, shown on a 540 x 960 canvas in a headless world.
struct RankScreen {
    RankScreen() {
        engine::Log::SetStderrEnabled(false);
        engine::RegisterEngineTypes();
        bw::RegisterFlowTypes();
        bw::RegisterUiTypes();
        bw::RegisterCompetitionUiTypes();
        bw::PoolingSystem::Reset();
        engine::Scenes().SetAssetFolder(std::string(BW_SOURCE_DIR) + "/assets");
        world.world().activeScene().AddAsset<bw::GameStateSO>("ZarvoRank");
        engine::GameObject& canvas = world.Create("UI");
        canvas.AddComponent<engine::RectTransform>().SetSizeDelta({540.0f, 960.0f});
        engine::GameObject* screen = engine::Scenes().LoadTemplate("ui/screens/rank.json");
        if (screen) {
            engine::GameObject& copy = engine::Instantiate(*screen, &canvas.transform());
            copy.GetComponent<bw::CanvasAnimator>()->Show();
            view = copy.GetComponent<bw::RankViewController>();
        }
        world.StepRealSeconds(0.5);
    }
    ~RankScreen() { bw::PoolingSystem::Reset(); }

    // The list back at its top, the window updated.
    void ToTop() {
        view->scrollRect->SetVerticalNormalizedPosition(1.0f);
        world.Step();
    }
    std::size_t LiveRows() const {
        return bw::PoolingSystem::GetOrCreatePool(*view->entryTemplate).activeCount();
    }

    engine::TestWorld world;
    bw::RankViewController* view = nullptr;
};

// Decoding the answer of all 10^5 live levels, as the ranking's request receives it.
void BM_DecodeRankingAnswer(benchmark::State& state) {
    const std::string& json = Answer();
    for (auto _ : state) {
        auto levels = Decoded(json);
        benchmark::DoNotOptimize(levels);
        if (!levels || levels->Size() != ENTRIES) {
            state.SkipWithError("the answer did not decode");
            return;
        }
    }
    state.counters["entries"] = static_cast<double>(ENTRIES);
    state.counters["answer_mb"] = static_cast<double>(json.size()) / 1e6;
}
BENCHMARK(BM_DecodeRankingAnswer)->Unit(benchmark::kMillisecond);

// Handing a decoded answer to the view: sorting, the podium, a placeholder per level, the first window.
void BM_ShowRanking(benchmark::State& state) {
    RankScreen screen;
    if (screen.view == nullptr) {
        state.SkipWithError("the rank screen did not load");
        return;
    }
    const std::string json = WithoutPictures(Answer());
    for (auto _ : state) {
        state.PauseTiming();
        auto levels = Decoded(json);
        state.ResumeTiming();
        screen.view->HandleScoreData(std::move(levels));
    }
    state.counters["live_rows"] = static_cast<double>(screen.LiveRows());
}
BENCHMARK(BM_ShowRanking)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of a finger dragging the ranking of 10^5 levels from its top towards its bottom; at the bottom
// the list goes back to the top, untimed. Live rows are the real rows out of the pool after each frame.
void BM_DragRankingFrame(benchmark::State& state) {
    RankScreen screen;
    if (screen.view == nullptr) {
        state.SkipWithError("the rank screen did not load");
        return;
    }
    screen.view->HandleScoreData(Decoded(WithoutPictures(Answer())));
    screen.world.StepRealSeconds(bw::RankViewController::SCROLL_TO_TOP_SEC + 0.1);
    engine::PointerEventData drag;
    drag.delta = {0.0f, DRAG_PIXELS_PER_FRAME};
    std::vector<double> frameMicros;
    std::vector<double> windowMicros;
    frameMicros.reserve(static_cast<std::size_t>(state.max_iterations));
    windowMicros.reserve(static_cast<std::size_t>(state.max_iterations));
    std::size_t fewest = ENTRIES;
    std::size_t most = 0;
    std::int64_t windowMoves = 0;
    std::int64_t drags = 0;
    for (auto _ : state) {
        const int startBefore = screen.view->startIndex();
        const auto start = std::chrono::steady_clock::now();
        screen.view->scrollRect->OnDrag(drag);
        // The view's own share: the window update the scroll view's change would run later in the frame.
        const auto windowStart = std::chrono::steady_clock::now();
        screen.view->OnScrollValueChanged();
        const auto windowEnd = std::chrono::steady_clock::now();
        screen.world.Step();
        const auto end = std::chrono::steady_clock::now();
        windowMicros.push_back(std::chrono::duration<double, std::micro>(windowEnd - windowStart).count());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        frameMicros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        windowMoves += screen.view->startIndex() != startBefore;
        const std::size_t live = screen.LiveRows();
        fewest = std::min(fewest, live);
        most = std::max(most, live);
        if (screen.view->scrollRect->verticalNormalizedPosition() <= 0.0f) {
            ++drags;
            screen.ToTop();
        }
    }
    state.counters["median_us"] = bench::Percentile(frameMicros, 0.5);
    state.counters["p99_us"] = bench::Percentile(frameMicros, 0.99);
    state.counters["window_median_us"] = bench::Percentile(windowMicros, 0.5);
    state.counters["max_us"] =
        frameMicros.empty() ? 0.0 : *std::max_element(frameMicros.begin(), frameMicros.end());
    state.counters["min_live_rows"] = static_cast<double>(fewest);
    state.counters["max_live_rows"] = static_cast<double>(most);
    state.counters["window_moves"] = static_cast<double>(windowMoves);
    state.counters["whole_drags"] = static_cast<double>(drags);
}
// Enough frames for one whole drag of the list (10^5 rows of 100 units at 1000 units a frame).
BENCHMARK(BM_DragRankingFrame)->UseManualTime()->Iterations(10'100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
