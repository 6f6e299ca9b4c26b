/*
 * Checks how collected currency travels over the screen: a shower raises coin events one by one,
 * and a spawner answers each coin event with a pooled icon that flies past a mid point into the
 * counter. The two halves are tested apart, the spawner through the shared static event and the
 * shower through an event asset of its own. A last test covers a follower that keeps its distance
 * to a target on chosen axes.
 */
#include "flow/currency_event.hpp"
#include "game/breeze_way_shared.hpp"
#include "game/offset_follower.hpp"
#include "game/ui_coin_spawner.hpp"
#include "game/ui_currency.hpp"
#include "platform/engine/audio/haptics.hpp"
#include "platform/engine/core/scene.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/headless/test_world.hpp"
#include "services/pooling_system.hpp"
#include "services/simple_poolable.hpp"
#include "tests/common/redrawn_column.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using bw::BreezeWayShared;
using bw::CoinEventData;
using engine::Vector3;

// The game screen's overlay: a spawner with one icon placed under it, a mid point and the counter icon.
class UICoinSpawnerTest : public testing::Test {
protected:
    // The resets come before the spawner is created, so it starts without state, pools or haptic
    // records left by an earlier test.
    UICoinSpawnerTest() {
        BreezeWayShared::Reset();
        bw::PoolingSystem::Reset();
        engine::Haptics::Reset();
        engine::GameObject& icon = test.CreateTemplate("Coin Icon");
        icon.AddComponent<engine::Image>();
        icon.AddComponent<bw::SimplePoolable>();
        engine::GameObject& overlay = test.Create("Overlay");
        // The icon is put under the overlay before the spawner is added and left inactive, so that
        // the pool can take it up as a ready instance.
        placed = &engine::Instantiate(icon, &overlay.transform());
        placed->SetActive(false);
        spawner = &overlay.AddComponent<bw::UICoinSpawner>();
        spawner->coinTemplate = &icon;
        engine::GameObject& mid = test.Create("Mid");
        mid.transform().SetPosition({500, 1200, 0});
        spawner->midPointOfPathAttraction = &mid.transform();
        counter = &test.Create("Zip Counter").transform();
        counter->SetPosition({900, 1900, 0});
        spawner->coinTargetOfAttraction = counter;
        // Gives the spawner its first frame before a test raises a coin event.
        test.Step();
    }
    // The body runs before the members are destroyed, so the pools are emptied while the world and
    // its icons still exist.
    ~UICoinSpawnerTest() override {
        BreezeWayShared::Reset();
        bw::PoolingSystem::Reset();
    }

    engine::TestWorld test;
    // These pointers refer to objects in the world above and own nothing.
    engine::GameObject* placed = nullptr;
    bw::UICoinSpawner* spawner = nullptr;
    engine::Transform* counter = nullptr;
};

TEST_F(UICoinSpawnerTest, CoinFliesFromThePlacedPoolIntoTheCounterWhichPulses) {
    // The handler runs inside Raise: position, scale, starting alpha and haptic are all checked
    // before a frame has passed.
    BreezeWayShared::OnCoinCollected.Raise(
        CoinEventData{}.WithScreenPosition({100, 200, 0}).WithInitialScale(2));

    // The icon placed in the scene is the one that flies.
    ASSERT_TRUE(placed->activeSelf());
    EXPECT_EQ(placed->transform().position(), Vector3(100, 200, 0));
    EXPECT_EQ(placed->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_FLOAT_EQ(placed->GetComponent<engine::Image>()->color.a, 0.2f);
    EXPECT_EQ(engine::Haptics::felt(), std::vector<engine::HapticTypes>{engine::HapticTypes::RigidImpact});

    // Halfway through the flight the alpha has climbed from 0.2 to 0.5.
    test.StepSeconds(1.0);
    EXPECT_NEAR(placed->GetComponent<engine::Image>()->color.a, 0.5f, 1e-4f);
    EXPECT_TRUE(placed->activeSelf());

    // At 2.02 seconds the icon has landed and the counter is caught in mid-pulse; 0.2 seconds
    // later its scale is back at 1.
    test.StepSeconds(1.02);
    EXPECT_FALSE(placed->activeSelf());
    EXPECT_GT(counter->localScale().x, 1.0f);
    test.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(counter->localScale().x, 1.0f);
    // One inactive instance means that the placed icon went back to the pool and that no second
    // one lies idle there.
    EXPECT_EQ(bw::PoolingSystem::GetOrCreatePool(*spawner->coinTemplate).inactiveCount(), 1u);
}

TEST_F(UICoinSpawnerTest, RandomOffsetIsARangeForEachAxis) {
    // Straight path: start, mid and target on one vertical line, so the offset shows as the icon's x.
    spawner->midPointOfPathAttraction->SetPosition({100, 1000, 0});
    counter->SetPosition({100, 1900, 0});
    // No frame passes between the raises, so all twenty icons are in flight together. The placed
    // one serves the first coin and nineteen more are created, which gives the 20 children
    // expected below.
    for (int i = 0; i < 20; ++i) {
        BreezeWayShared::OnCoinCollected.Raise(
            CoinEventData{}.WithScreenPosition({100, 200, 0}).WithRandomSpawnOffset({0, 50}));
    }
    test.StepSeconds(0.5);
    // The two bounds alone would also accept icons that all sit at exactly 100. Counting those
    // beyond 101 shows that the offset is really applied and spread.
    int offCentre = 0;
    for (engine::Transform* icon : spawner->transform().children()) {
        const float x = icon->position().x;
        EXPECT_GE(x, 100.0f - 1e-3f);
        EXPECT_LE(x, 150.0f + 1e-3f);
        offCentre += x > 101.0f ? 1 : 0;
    }
    EXPECT_EQ(spawner->transform().childCount(), 20);
    EXPECT_GT(offCentre, 10);
}

TEST(UICurrencyTest, ShowerRaisesOneIconPerWholeStepBelowTheCountThenRedrawsTheLayout) {
    struct Case {
        float count;
        int raised;
    };
    // An icon is raised for each whole step below the count: 2.5 gives steps 0, 1 and 2, so three
    // icons, while 4.0 gives four because step 4 is no longer below it.
    for (const Case c : {Case{2.5f, 3}, Case{0.0f, 0}, Case{4.0f, 4}}) {
        SCOPED_TRACE(c.count);
        engine::TestWorld test;
        auto& event = test.world().activeScene().AddAsset<bw::CurrencyEvent>("OnCoinCollected");
        std::vector<CoinEventData> raised;
        event.Add(bw::ActionOf<CoinEventData>([&raised](CoinEventData data) { raised.push_back(data); }));
        auto& currency = test.Add<bw::UICurrency>("Reward");
        currency.transform().SetPosition({500, 500, 0});
        currency.currencyEvent = &event;
        currency.currencyToSpawn = c.count;
        currency.delayBetweenSpawns = 0.1f;
        bwtest::RedrawnColumn column(test.world());
        currency.layoutGroupsRedrawOnVarsChange = column.redraw;
        column.Activate();
        test.Step();
        column.growWhileDrawing = true;

        currency.Spawn();
        // Nothing has been raised after 0.15 seconds although the spacing is 0.1, so the shower
        // waits before its first icon. The second call falls into that wait, and a first shower
        // left running would show up as extra events.
        test.StepRealSeconds(0.15);
        EXPECT_TRUE(raised.empty());
        // A second call restarts the shower rather than running two.
        currency.Spawn();
        // Stores how many icons had been raised at each redraw. A single entry equal to the final
        // total proves both that there was one redraw and that it came last; a count of 0 still
        // expects one, with entry 0.
        std::vector<std::size_t> raisedAtRedraws;
        for (int frame = 0; frame < 60; ++frame) {
            test.Step();
            if (column.LaidOutAfterDrawing()) {
                raisedAtRedraws.push_back(raised.size());
            }
        }
        ASSERT_EQ(static_cast<int>(raised.size()), c.raised);
        EXPECT_EQ(raisedAtRedraws, std::vector<std::size_t>{raised.size()})
            << "one redraw, after the last icon";
        for (const CoinEventData& data : raised) {
            EXPECT_EQ(data.positionType, CoinEventData::PositionType::Screen);
            EXPECT_EQ(data.spawnOffset, CoinEventData::SpawnOffset::Random);
            EXPECT_EQ(data.offset, engine::Vector2(0, 50));
            // The icons scatter around the reward's x of 500, from 100 below it to 99 above.
            EXPECT_GE(data.position.x, 400.0f);
            EXPECT_LE(data.position.x, 599.0f);
        }
    }
}

TEST(OffsetFollowerTest, KeepsItsOffsetOnFollowedAxesAndItsOwnValueOnFrozenOnes) {
    engine::TestWorld test;
    engine::GameObject& target = test.Create("Target");
    auto& follower = test.Add<bw::OffsetFollower>("Camera Target");
    follower.transform().SetPosition({1, 2, -3});
    follower.toFollow = &target.transform();
    follower.freezePosY = true;
    // The first frame records the offset to the target, here {1, 2, -3}.
    test.Step();
    ASSERT_TRUE(follower.isFollowing);

    target.transform().SetPosition({10, 5, 20});
    test.Step();
    // The followed axes give 10 + 1 and 20 - 3; y stays at 2 because it is frozen, where following
    // would give 5 + 2.
    EXPECT_EQ(follower.transform().position(), Vector3(11, 2, 17));

    follower.Stop();
    // After Stop the target's move must leave the follower where it was.
    target.transform().SetPosition({0, 0, 0});
    test.Step();
    EXPECT_EQ(follower.transform().position(), Vector3(11, 2, 17));
}

} // namespace
