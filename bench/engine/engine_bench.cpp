/*
 * Measures what a frame of the engine costs with many updating components or many running
 * coroutines. Each benchmark fills a test world, steps it past its first frames, times single
 * steps, and then runs further frames untimed to count heap allocations.
 */
#include "bench/common/alloc_counter.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/engine/time/waits.hpp"
#include "platform/headless/test_world.hpp"

#include <benchmark/benchmark.h>

namespace {

constexpr int MEASURED_FRAMES = 100;

// Heap allocations per frame over frames run after the timed loop (the loop itself may allocate inside the
// benchmark library).
double AllocationsPerFrame(engine::TestWorld& world) {
    // The counter covers the whole process and only grows, so the difference belongs to these
    // frames: 250 allocations over 100 frames give 2.5.
    const std::uint64_t before = bench::AllocationCount();
    world.Step(MEASURED_FRAMES);
    return static_cast<double>(bench::AllocationCount() - before) / MEASURED_FRAMES;
}

// A typical small per-frame behaviour: moves its object a little every frame.
class Drifter : public engine::Component {
protected:
    void Update() override {
        transform().SetLocalPosition(transform().localPosition() +
                                     engine::Vector3(0.0f, 0.0f, engine::Time::deltaTime()));
    }
};

// Empty on purpose: it only gives each coroutine a component to run on.
class RoutineOwner : public engine::Component {};

// Never finishes, and alternates two kinds of wait so that both are part of the measured cost. The
// counter behind ticks must outlive every step of the world.
engine::Routine Ticking(int* ticks) {
    for (;;) {
        co_await engine::NextFrame{};
        ++*ticks;
        co_await engine::WaitForSeconds{0.0f};
    }
}

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::TestWorld world;
    for (int i = 0; i < count; ++i) {
        world.Add<Drifter>("drifter");
    }
    world.Step(2);
    for (auto _ : state) {
        world.Step();
    }
    const auto frames = static_cast<double>(state.iterations());
    // Rate and invert together give elapsed time divided by frames times components: 1000 frames
    // of 10000 components in one second come to 100 ns each.
    state.counters["per_component"] =
        benchmark::Counter(frames * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = AllocationsPerFrame(world);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000);

void BM_FrameWithRunningRoutines(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::TestWorld world;
    int ticks = 0;
    for (int i = 0; i < count; ++i) {
        world.Add<RoutineOwner>("owner").StartCoroutine(Ticking(&ticks));
    }
    world.Step(3); // past the start-up allocations
    for (auto _ : state) {
        world.Step();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["per_routine"] =
        benchmark::Counter(frames * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = AllocationsPerFrame(world);
    // Keeps the compiler from dropping the counter, which nothing else reads.
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_FrameWithRunningRoutines)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
