#include "flow/zarvo_game_manager.hpp"
#include "game/breeze_way_shared.hpp"
#include "game/player_move_controller.hpp"
#include "platform/engine/time/time.hpp"
#include "tests/game/rider_world.hpp"

#include <gtest/gtest.h>

namespace {

using bw::BreezeWayShared;
using bw::PlayerMoveController;
using bw::test::RiderWorld;

TEST(PlayerMoveControllerTest, SpeedRampsLinearlyFromMinimumToMaximum) {
    struct Case {
        double runningSec;
        float speed;
    };
    for (const Case c : {Case{0.0, 10.0f}, Case{250.0, 75.0f}, Case{500.0, 140.0f}, Case{600.0, 140.0f}}) {
        SCOPED_TRACE(c.runningSec);
        engine::TestWorld test;
        test.frameDeltaSec = 0.1f;
        BreezeWayShared::Reset();
        auto& move = test.Add<PlayerMoveController>("Rider");
        test.Step();
        bw::ZarvoGameManager::StartLevel();
        test.StepSeconds(c.runningSec);
        EXPECT_NEAR(move.currentForwardSpeed, c.speed, 0.01f);
        // Without a curve the distance still advances by the speed over time.
        EXPECT_GT(BreezeWayShared::DistanceDone, static_cast<float>(c.runningSec) * 10.0f - 1.0f);
    }
}

TEST(PlayerMoveControllerTest, BoostHoldsTwoRealSecondsFromTheFirstPadWhateverTheTimeScale) {
    struct Case {
        float timeScale;
        bool secondPad;
    };
    for (const Case c : {Case{1.0f, false}, Case{0.0f, false}, Case{0.5f, false}, Case{1.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", second pad " << c.secondPad);
        RiderWorld world;
        world.move->minForwardSpeed = 100.0f;
        world.move->maxForwardSpeed = 100.0f;
        world.Begin();
        world.test.Step();
        engine::Time::SetTimeScale(c.timeScale);

        world.move->BoostSpeed(10.0f);
        world.test.StepRealSeconds(1.0);
        if (c.secondPad) {
            world.move->BoostSpeed(30.0f);
        }
        world.test.Step();
        EXPECT_FLOAT_EQ(world.move->currentForwardSpeed, c.secondPad ? 130.0f : 110.0f);

        // The first pad's timer ends the boost, a later pad's amount included.
        world.test.StepRealSeconds(1.05);
        world.test.Step();
        EXPECT_FLOAT_EQ(world.move->currentForwardSpeed, 100.0f);
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST(PlayerMoveControllerTest, SteeringReanchorsAtTheBounds) {
    RiderWorld world;
    world.move->inputSpeed = 8.0f;
    world.move->levelXBound = 2.0f;

    // A drag while idle does not move the rider.
    BreezeWayShared::IsTouching = true;
    BreezeWayShared::TouchingPos = {0.2f, 0.5f};
    world.test.Step(3);
    BreezeWayShared::TouchingPos = {0.9f, 0.5f};
    world.test.Step(3);
    EXPECT_EQ(world.move->OffsetX(), 0.0f);
    BreezeWayShared::IsTouching = false;

    world.Begin();
    struct Row {
        bool touching;
        float x;
        float offset;
    };
    const Row rows[] = {
        {true, 0.5f, 0.0f},                      // the first frame of a gesture only anchors it
        {true, 0.6f, 0.8f},  {true, 0.9f, 2.0f}, // 3.2 clamped, re-anchored at 0.9
        {true, 0.9f, 2.0f},  {true, 0.8f, 1.2f}, // back from the edge at once
        {false, 0.8f, 1.2f}, {true, 0.1f, 1.2f}, // a new gesture anchors where it starts
        {true, 0.0f, 0.4f},
    };
    float previousOffset = 0.0f;
    for (const Row& row : rows) {
        BreezeWayShared::IsTouching = row.touching;
        BreezeWayShared::TouchingPos = {row.x, 0.5f};
        world.test.Step();
        EXPECT_NEAR(world.move->OffsetX(), row.offset, 1e-5f) << "x = " << row.x;
        // The rider moved before steering read the finger, so it stands at the previous frame's offset,
        // to the right (+x) of a track that runs along +z.
        EXPECT_NEAR(world.root->transform().position().x, previousOffset, 1e-4f);
        previousOffset = row.offset;
    }
    engine::Transform* center = world.root->transform().Find("Center");
    EXPECT_NEAR(center->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(center->position().z, BreezeWayShared::DistanceDone, 1e-3f);
}

TEST(PlayerMoveControllerTest, DeathStopsTheRiderAndReturnHomePutsItBack) {
    RiderWorld world;
    const engine::Vector3 start = world.root->transform().position();
    world.Begin();
    world.test.Step(30);
    ASSERT_GT(BreezeWayShared::DistanceDone, 0.0f);

    BreezeWayShared::OnPlayerDied.Raise();
    const float stoppedAt = BreezeWayShared::DistanceDone;
    world.test.Step(30);
    EXPECT_EQ(BreezeWayShared::DistanceDone, stoppedAt);
    EXPECT_EQ(world.move->currentForwardSpeed, 0.0f);

    bw::ZarvoGameManager::ReturnToHome();
    EXPECT_EQ(BreezeWayShared::DistanceDone, 0.0f);
    EXPECT_EQ(world.root->transform().position(), start);
    EXPECT_FALSE(world.move->IsMoving());
}

} // namespace
