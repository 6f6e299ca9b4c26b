#include "bench/common/alloc_counter.hpp"
#include "platform/engine/physics/collider.hpp"
#include "platform/engine/physics/physics_world.hpp"
#include "platform/engine/physics/rigid_body.hpp"
#include "platform/headless/test_world.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

class ContactCounter : public Component {
public:
    long contacts = 0;

protected:
    void OnTriggerEnter(Collider&) override { ++contacts; }
};

// One rider with a stack of five cubes running down a track of 2 000 trigger volumes (5 lanes, 2 levels,
// one row per unit of length, laid in chunks of 10 rows with a step after each, as the game lays its track),
// one physics step per iteration at 150 units per second.
void BM_RiderAgainstTwoThousandVolumes(benchmark::State& state) {
    TestWorld test;
    constexpr int LANES = 5;
    constexpr int LEVELS = 2;
    constexpr int ROWS = 200;
    constexpr int ROWS_PER_CHUNK = 10;
    Transform* chunk = nullptr;
    for (int row = 0; row < ROWS; ++row) {
        if (row % ROWS_PER_CHUNK == 0) {
            if (chunk != nullptr) {
                Physics::world().StepPhysics(0.02f);
            }
            chunk = &test.Create("Chunk").transform();
        }
        for (int lane = 0; lane < LANES; ++lane) {
            for (int level = 0; level < LEVELS; ++level) {
                GameObject& volume = test.Create("Volume", chunk);
                volume.transform().SetPosition(
                    {static_cast<float>(lane - 2), level + 0.5f, static_cast<float>(row)});
                auto& box = volume.AddComponent<BoxCollider>();
                box.isTrigger = true;
                box.SetSize({0.8f, 0.8f, 0.2f});
            }
        }
    }
    GameObject& rider = test.Create("Rider");
    rider.AddComponent<RigidBody>();
    auto& counter = rider.AddComponent<ContactCounter>();
    for (int cube = 0; cube < 5; ++cube) {
        GameObject& child = test.Create("Cube", &rider.transform());
        child.transform().SetLocalPosition({0, cube + 0.5f, 0});
        child.AddComponent<BoxCollider>().isTrigger = true;
    }
    PhysicsWorld& physics = Physics::world();
    constexpr float STEP_SEC = 0.02f;
    constexpr float SPEED = 150.0f;
    float z = 0.0f;
    auto step = [&] {
        z += SPEED * STEP_SEC;
        if (z > ROWS) {
            z -= ROWS; // back to the start: a teleport, not a sweep
        }
        rider.transform().SetPosition({0.0f, 0.0f, z});
        physics.StepPhysics(STEP_SEC);
    };
    for (int warmUp = 0; warmUp < 2000; ++warmUp) {
        step();
    }
    const long contactsBefore = counter.contacts;
    std::int64_t steps = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCount();
        step();
        allocations += bench::AllocationCount() - before;
        ++steps;
    }
    state.counters["volumes"] = static_cast<double>(physics.colliderCount());
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
    state.counters["contacts_per_step"] =
        static_cast<double>(counter.contacts - contactsBefore) / static_cast<double>(steps);
}
BENCHMARK(BM_RiderAgainstTwoThousandVolumes);

} // namespace

BENCHMARK_MAIN();
