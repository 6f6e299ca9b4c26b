#include "bench/common/alloc_counter.hpp"
#include "platform/headless/test_world.hpp"
#include "services/pooling_system.hpp"
#include "services/simple_poolable.hpp"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// One spawn and one despawn of a warm pool; `state.range(0)` instances stay spawned around it, so the maps
// hold that many other entries.
void BM_PoolSpawnDespawnPair(benchmark::State& state) {
    engine::TestWorld world;
    bw::PoolingSystem::Reset();
    engine::GameObject& coin = world.CreateTemplate("Coin");
    coin.AddComponent<bw::SimplePoolable>().resetScaleOnSpawn = true;
    const auto alive = static_cast<int>(state.range(0));
    bw::PoolingSystem::Prespawn(coin, alive + 1);
    std::vector<engine::GameObject*> others;
    for (int i = 0; i < alive; ++i) {
        others.push_back(&bw::PoolingSystem::Spawn(coin));
    }
    const engine::Vector3 at(1.0f, 2.0f, 3.0f);
    bw::PoolingSystem::Despawn(&bw::PoolingSystem::Spawn(coin, at)); // warm the spare map nodes

    const auto allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        engine::GameObject& spawned = bw::PoolingSystem::Spawn(coin, at);
        benchmark::DoNotOptimize(bw::PoolingSystem::Despawn(&spawned));
    }
    const auto allocations = bench::AllocationCount() - allocationsBefore;
    state.counters["allocs_per_pair"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    bw::PoolingSystem::Reset();
}
BENCHMARK(BM_PoolSpawnDespawnPair)->Arg(0)->Arg(100)->Arg(1000);

// The activation and deactivation a pair performs, alone: the engine's share of the pair's cost.
void BM_ActivateDeactivateBaseline(benchmark::State& state) {
    engine::TestWorld world;
    engine::GameObject& object = world.Create("Coin");
    object.AddComponent<bw::SimplePoolable>();
    const auto allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        object.SetActive(false);
        object.SetActive(true);
    }
    const auto allocations = bench::AllocationCount() - allocationsBefore;
    state.counters["allocs_per_pair"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ActivateDeactivateBaseline);

} // namespace
BENCHMARK_MAIN();
