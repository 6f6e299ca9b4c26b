/*
 * Measures the per-frame cost of many endless tweens, once inside a full world step with
 * coroutines and once through the tween service alone. Both benchmarks build the same tween mix,
 * run some frames untimed, then read the allocation counter on either side of the timed loop. The
 * float vector passed to StartTweens backs the fade tweens, so the caller owns it while they run.
 */
#include "bench/common/alloc_counter.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/time/waits.hpp"
#include "platform/engine/tween/tween_service.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "platform/headless/test_world.hpp"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int TWEENS = 1000;
constexpr int ROUTINES = 1000;
constexpr int WARM_UP_FRAMES = 10;

// Keeps a routine alive for the whole run, waking it every frame.
class Ticker : public engine::Component {
public:
    int ticks = 0;

    engine::Routine Tick() {
        for (;;) {
            ++ticks;
            // Suspending in each pass hands control back to the world; without it the endless loop
            // would never return.
            co_await engine::NextFrame{};
        }
    }
};

// The kinds of tween the game keeps running: moves, scale pulses, rotations, fades and delayed-call chains.
void StartTweens(engine::TestWorld& world, std::vector<float>& alphas) {
    // The vector gets its full size before any tween refers to an element. Resizing it later could
    // move the floats that the fade lambdas hold by reference.
    alphas.assign(TWEENS, 1.0f);
    for (int i = 0; i < TWEENS; ++i) {
        engine::Transform& transform = world.Create("tweened").transform();
        // The remainder spreads the kinds evenly: 1000 tweens give 250 of each. Infinite loops
        // (-1) keep them live however many frames the benchmark runs.
        switch (i % 4) {
        case 0:
            engine::DOLocalMove(transform, {0.0f, 5.0f, 0.0f}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
            break;
        case 1:
            engine::DOScale(transform, 1.1f, 0.5f)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
            break;
        case 2:
            engine::DOLocalRotate(transform, {0.0f, 0.0f, 30.0f}, 0.5f)
                .SetLoops(-1, engine::LoopType::Restart);
            break;
        default: {
            float& alpha = alphas[static_cast<std::size_t>(i)];
            engine::DOTween::To([&alpha] { return alpha; }, [&alpha](float a) { alpha = a; }, 0.0f, 0.8f)
                .SetUpdate(true)
                .SetLoops(-1, engine::LoopType::Yoyo);
            break;
        }
        }
    }
}

// One frame of the headless world with 1 000 live tweens and 1 000 running routines.
void BM_FrameWithTweensAndRoutines(benchmark::State& state) {
    engine::TestWorld world;
    std::vector<float> alphas;
    StartTweens(world, alphas);
    for (int i = 0; i < ROUTINES; ++i) {
        auto& ticker = world.Add<Ticker>("ticker");
        ticker.StartCoroutine(ticker.Tick());
    }
    // Warm-up happens before the counter is read, so allocations of the first frames stay out of
    // the result.
    world.Step(WARM_UP_FRAMES);

    const std::uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        world.Step();
    }
    const std::uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["tweens"] = engine::TweenService::Default().ActiveCount();
}
BENCHMARK(BM_FrameWithTweensAndRoutines)->Unit(benchmark::kMicrosecond);

// The tween step alone, for the cost per tween.
void BM_TweenStep(benchmark::State& state) {
    engine::TestWorld world;
    std::vector<float> alphas;
    StartTweens(world, alphas);
    engine::TweenService& tweens = engine::TweenService::Default();
    // Every step receives this same 1/60 s record; only the deltas are non-zero, and the clock
    // fields are not advanced between steps.
    engine::FrameTime time{1.0f / 60.0f, 1.0f / 60.0f, 0.0, 0.0, 0};
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        tweens.StepFrame(time);
    }
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        tweens.StepFrame(time);
    }
    const std::uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // The rate flag divides the tween total by the elapsed time and the invert flag turns that
    // into seconds per tween. For example, 1000 iterations make 1,000,000 tween steps; over 0.05 s
    // that is 20 million per second, or 50 ns each.
    state.counters["ns_per_tween"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * TWEENS,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_TweenStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
