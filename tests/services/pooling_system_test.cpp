/*
 * Runs PoolingSystem in a headless TestWorld by spawning copies of a template, giving them back
 * and spawning again, then checking object identity, counts, callbacks and log output. The fixture
 * provides the coin template, whose component counts spawn and despawn calls. Pools are reached
 * through static functions and are not owned by the fixture, so it calls Reset before and after a
 * test body. The later tests cover instances destroyed together with a parent, components that
 * restore a scale or hand their object back, and adoption of objects already placed under a
 * holder.
 */
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/particle_system.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"
#include "services/particle_poolable.hpp"
#include "services/pooling_system.hpp"
#include "services/populate_pool_with_child.hpp"
#include "services/simple_poolable.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using bw::PoolingSystem;
using engine::GameObject;
using engine::LogLevel;

// Counts what its pool told it.
class CountingPoolable : public engine::Component, public bw::IPoolableComponent {
public:
    void OnSpawn() override { ++spawns; }
    void OnDespawn() override { ++despawns; }
    int spawns = 0;
    int despawns = 0;
};

class PoolingSystemTest : public ::testing::Test {
protected:
    PoolingSystemTest() : coin(world.CreateTemplate("Coin")) {
        coin.AddComponent<CountingPoolable>();
        PoolingSystem::Reset();
    }
    ~PoolingSystemTest() override { PoolingSystem::Reset(); }

    // Declared before coin because members are initialised in declaration order and coin's
    // initialiser calls world.CreateTemplate. The destructor body resets the pools while world
    // still exists, since members are destroyed only after that body ends.
    engine::TestWorld world;
    GameObject& coin;
};

TEST_F(PoolingSystemTest, ReusesGivenBackInstancesOldestFirst) {
    // Each row spawns (despawn = -1) or gives back the instance of that index; a spawn names the instance
    // it must return, and a new index means a fresh copy.
    struct Step {
        int despawn;
        int expected;
    };
    // After three fresh copies, 1 and then 0 are given back, so the queue reads 1, 0 and the next
    // spawns must return 1 first; a stack would return 0. The queue is then empty, which forces
    // copy 3. Giving back 2 makes it the next one out, and copy 4 is needed after that.
    const Step steps[] = {{-1, 0}, {-1, 1}, {-1, 2}, {1, -1}, {0, -1}, {-1, 1},
                          {-1, 0}, {-1, 3}, {2, -1}, {-1, 2}, {-1, 4}};
    std::vector<GameObject*> instances;
    for (const Step& step : steps) {
        if (step.despawn >= 0) {
            ASSERT_TRUE(PoolingSystem::Despawn(instances[static_cast<std::size_t>(step.despawn)]));
            continue;
        }
        GameObject& spawned = PoolingSystem::Spawn(coin);
        // An expected index equal to the number of recorded instances cannot refer to an earlier
        // one. The eighth step, for example, expects 3 while only 0, 1 and 2 are recorded, so the
        // pointer must match none of them.
        if (step.expected == static_cast<int>(instances.size())) {
            EXPECT_EQ(std::find(instances.begin(), instances.end(), &spawned), instances.end())
                << "a fresh copy";
            instances.push_back(&spawned);
        } else {
            EXPECT_EQ(&spawned, instances[static_cast<std::size_t>(step.expected)]);
        }
        EXPECT_TRUE(spawned.activeSelf());
    }
    // Eight spawns less three give-backs leave five instances out and an empty queue.
    EXPECT_EQ(PoolingSystem::GetOrCreatePool(coin).activeCount(), 5u);
    EXPECT_EQ(PoolingSystem::GetOrCreatePool(coin).inactiveCount(), 0u);
}

TEST_F(PoolingSystemTest, TellsPoolableComponentsAndPlacesInstances) {
    GameObject& first = PoolingSystem::Spawn(coin, engine::Vector3(1, 2, 3));
    // Fetched before the round trip and read after it, so the counts describe the second spawn
    // only if both spawns returned the same object. That is why identity is asserted before the
    // counters are compared.
    auto* counter = first.GetComponent<CountingPoolable>();
    PoolingSystem::Despawn(&first);
    GameObject& again = PoolingSystem::Spawn(coin, engine::Vector3(4, 5, 6));

    ASSERT_EQ(&again, &first);
    // The fresh copy is told about its spawn just like the reused one, hence two calls for two
    // spawns.
    EXPECT_EQ(counter->spawns, 2);
    EXPECT_EQ(counter->despawns, 1);
    EXPECT_EQ(again.transform().position(), engine::Vector3(4, 5, 6));
}

TEST_F(PoolingSystemTest, DespawnRefusals) {
    GameObject& spawned = PoolingSystem::Spawn(coin);
    GameObject& stranger = world.Create("Stranger");
    engine::LogCapture log;

    EXPECT_TRUE(PoolingSystem::Despawn(&spawned));
    EXPECT_FALSE(PoolingSystem::Despawn(&spawned)) << "inactive now";
    EXPECT_FALSE(PoolingSystem::Despawn(nullptr));
    EXPECT_TRUE(log.entries().empty()) << "inactive and missing objects are refused silently";

    EXPECT_FALSE(PoolingSystem::Despawn(&stranger));
    EXPECT_EQ(log.Count(LogLevel::Error, "Object Stranger not managed by pool system!"), 1);
    // Asking the pool directly is refused with a different message from the one logged by
    // PoolingSystem, so both levels are checked separately.
    EXPECT_FALSE(PoolingSystem::GetOrCreatePool(coin).Despawn(stranger));
    EXPECT_EQ(log.Count(LogLevel::Error, "This object is not managed by this object pool!"), 1);
}

TEST_F(PoolingSystemTest, PrespawnLeavesInactiveInstancesOnly) {
    PoolingSystem::Prespawn(coin, 3);
    bw::TemplatePool& pool = PoolingSystem::GetOrCreatePool(coin);
    EXPECT_EQ(pool.inactiveCount(), 3u);
    EXPECT_EQ(pool.activeCount(), 0u);

    // Counted after the prespawn, so the three copies are already included. The three spawns below
    // use up exactly those copies; a fourth would have to create one.
    const std::size_t objects = world.world().objectCount();
    PoolingSystem::Spawn(coin);
    PoolingSystem::Spawn(coin);
    PoolingSystem::Spawn(coin);
    EXPECT_EQ(world.world().objectCount(), objects) << "busy moments create nothing";
}

TEST_F(PoolingSystemTest, ReusedInstanceKeepsItsFirstParent) {
    GameObject& first = world.Create("First");
    GameObject& second = world.Create("Second");
    GameObject& spawned = PoolingSystem::Spawn(coin, &first.transform());
    PoolingSystem::Despawn(&spawned);
    // The parent passed here has no effect on a queued instance: it comes back still attached to
    // first, so callers cannot rely on this argument to move a reused object.
    GameObject& reused = PoolingSystem::Spawn(coin, &second.transform());

    ASSERT_EQ(&reused, &spawned);
    EXPECT_EQ(reused.transform().parent(), &first.transform());
}

TEST_F(PoolingSystemTest, InstanceDestroyedWhileQueuedIsNeverHandedOut) {
    GameObject& holder = world.Create("Holder");
    GameObject& spawned = PoolingSystem::Spawn(coin, &holder.transform());
    PoolingSystem::Despawn(&spawned);
    // The queued instance is a child of holder and is destroyed with it while the pool still has
    // it in its queue. The step lets the destruction finish before the next spawn, which must skip
    // the dead entry and make a usable object without a parent.
    engine::Destroy(holder);
    world.Step();

    GameObject& fresh = PoolingSystem::Spawn(coin);
    EXPECT_TRUE(fresh.activeInHierarchy());
    EXPECT_EQ(fresh.transform().parent(), nullptr);
}

TEST_F(PoolingSystemTest, ActiveInstanceDestroyedWithItsParentIsForgotten) {
    GameObject& holder = world.Create("Holder");
    PoolingSystem::Spawn(coin, &holder.transform());
    GameObject& kept = PoolingSystem::Spawn(coin);
    engine::Destroy(holder);
    world.Step();

    bw::TemplatePool& pool = PoolingSystem::GetOrCreatePool(coin);
    // Two instances were spawned and one went down with holder, so only kept is still counted. The
    // debug dump below must agree, which shows that the instance map dropped the entry as well.
    EXPECT_EQ(pool.activeCount(), 1u);
    engine::LogCapture log;
    PoolingSystem::DebugPools();
    EXPECT_TRUE(log.Contains("Instance to pool map (1 instances):"));
    EXPECT_FALSE(log.Contains("<destroyed>"));

    GameObject& fresh = PoolingSystem::Spawn(coin);
    EXPECT_NE(&fresh, &kept);
    EXPECT_TRUE(fresh.activeInHierarchy());
    EXPECT_EQ(pool.activeCount(), 2u);
    EXPECT_TRUE(PoolingSystem::Despawn(&fresh));
    EXPECT_TRUE(PoolingSystem::Despawn(&kept));
    EXPECT_EQ(pool.inactiveCount(), 2u);
}

TEST_F(PoolingSystemTest, SimplePoolableRestoresItsScaleOnlyWhenAsked) {
    // Each pass uses its own template and therefore its own pool. The copy is shrunk from 2 to 0.5
    // before it is given back; on reuse it returns to 2 with the flag set and stays at 0.5 without
    // it.
    for (bool reset : {true, false}) {
        GameObject& tile = world.CreateTemplate(reset ? "Resetting" : "Keeping");
        tile.transform().SetLocalScale(engine::Vector3(2, 2, 2));
        tile.AddComponent<bw::SimplePoolable>().resetScaleOnSpawn = reset;
        GameObject& spawned = PoolingSystem::Spawn(tile);
        spawned.transform().SetLocalScale(engine::Vector3(0.5f, 0.5f, 0.5f));
        PoolingSystem::Despawn(&spawned);
        // The returned reference can be ignored because the pool's queue holds just the one
        // instance, so spawned is the object that comes back.
        PoolingSystem::Spawn(tile);
        EXPECT_EQ(spawned.transform().localScale().x, reset ? 2.0f : 0.5f) << "reset " << reset;
    }
}

TEST_F(PoolingSystemTest, ParticleInstanceGivesItselfBackWhenItsEffectEnds) {
    GameObject& burst = world.CreateTemplate("Burst");
    burst.AddComponent<engine::ParticleSystem>().durationSec = 0.5f;
    burst.AddComponent<bw::ParticlePoolable>();
    GameObject& spawned = PoolingSystem::Spawn(burst);
    auto* particles = spawned.GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(particles->isPlaying());

    // The effect lasts 0.5 seconds: at 0.4 the instance must still be active, and at 0.6 it must
    // be back in the pool, although the test never calls Despawn.
    world.StepSeconds(0.4);
    EXPECT_TRUE(spawned.activeSelf());
    world.StepSeconds(0.2);
    EXPECT_FALSE(spawned.activeSelf());
    EXPECT_EQ(PoolingSystem::GetOrCreatePool(burst).inactiveCount(), 1u);

    GameObject& again = PoolingSystem::Spawn(burst);
    EXPECT_EQ(&again, &spawned);
    EXPECT_TRUE(particles->isPlaying());
}

TEST_F(PoolingSystemTest, PopulatePoolWithChildAdoptsPlacedInstancesOfTheTemplatesKind) {
    GameObject& holder = world.Create("Holder");
    // The holder stays inactive until its children and poolTemplate are in place; switching it on
    // is what sets off the adoption. Plain has no CountingPoolable, the component coin carries, so
    // two of the three children end up in the pool.
    holder.SetActive(false);
    GameObject& a = world.Create("A", &holder.transform());
    a.AddComponent<CountingPoolable>();
    GameObject& b = world.Create("B", &holder.transform());
    b.AddComponent<CountingPoolable>();
    world.Create("Plain", &holder.transform());
    holder.AddComponent<bw::PopulatePoolWithChild>().poolTemplate = engine::Ref<GameObject>(&coin);
    holder.SetActive(true);

    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(PoolingSystem::GetOrCreatePool(coin).inactiveCount(), 2u);
    // Adopted children are queued in child order, so A comes out before B. The single spawn
    // counted below also shows that adoption itself does not call OnSpawn.
    EXPECT_EQ(&PoolingSystem::Spawn(coin), &a);
    EXPECT_EQ(&PoolingSystem::Spawn(coin), &b);
    EXPECT_EQ(a.GetComponent<CountingPoolable>()->spawns, 1);
}

} // namespace
