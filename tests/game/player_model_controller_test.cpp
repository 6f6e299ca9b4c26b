/*
 * Drives a full rider through mode changes, level starts and returns home, and checks which model
 * the holder shows and which way it faces. Mode changes go through ChangeRarity and run changes
 * through ZarvoGameManager, so the controller is reached by the same signals as in play. The
 * current mode is static state shared by the tests, so the fixture resets it around each one.
 */
#include "flow/zarvo_game_manager.hpp"
#include "game/player_model_controller.hpp"
#include "platform/engine/core/game_object.hpp"
#include "tests/game/rarity_modes.hpp"
#include "tests/game/rider_world.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using bw::PlayerModelController;
using bw::Rarity;
using bw::test::ChangeRarity;
using bw::test::RiderWorld;

class PlayerModelControllerTest : public testing::Test {
protected:
    PlayerModelController& models() { return *world.root->GetComponentInChildren<PlayerModelController>(); }
    std::string Shown() {
        engine::GameObject* model = models().CurrentModel();
        return model != nullptr && model->activeSelf() ? model->name : "<none>";
    }
    // How many of the holder's models are showing: exactly one, whatever happened before.
    int ShownCount() {
        int shown = 0;
        for (engine::Transform* child : models().transform().children()) {
            shown += child->gameObject().activeSelf() ? 1 : 0;
        }
        return shown;
    }
    // In (-180, 180], so facing the track reads as 0 from either side.
    float HolderYaw() {
        // An angle of 350 becomes -10, so a turn that ends a hair below zero still compares as
        // near 0.
        const float yaw = models().transform().localEulerAngles().y;
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    }

    // Declared before the world, so the mode is back to Practice before the rider loads and is
    // reset again only after the world is gone.
    bw::test::RarityReset rarity;
    RiderWorld world;
};

TEST_F(PlayerModelControllerTest, HighModelBetweenRunsLowModelDuringARunPerMode) {
    struct Case {
        Rarity mode;
        const char* home;
        const char* run;
    };
    for (const Case c : {Case{Rarity::Practice, "Practice Model", "Practice Model"},
                         Case{Rarity::Common, "Common High Model", "Common Low Model"},
                         Case{Rarity::Limited, "Limited High Model", "Limited Low Model"},
                         Case{Rarity::Epic, "Epic High Model", "Epic Low Model"}}) {
        SCOPED_TRACE(c.home);
        ChangeRarity(c.mode);
        EXPECT_EQ(Shown(), c.home);
        bw::ZarvoGameManager::StartLevel();
        EXPECT_EQ(Shown(), c.run);
        EXPECT_EQ(ShownCount(), 1);
        ASSERT_NE(models().CurrentAC(), nullptr);
        EXPECT_EQ(&models().CurrentAC()->gameObject(), models().CurrentModel())
            << "the stack animates the model on screen";
        bw::ZarvoGameManager::ReturnToHome();
        EXPECT_EQ(Shown(), c.home);
        EXPECT_EQ(ShownCount(), 1);
    }
}

TEST_F(PlayerModelControllerTest, MissingModelLogsItsModeAndLeavesThePreviousOneHidden) {
    ChangeRarity(Rarity::Limited);
    ASSERT_EQ(Shown(), "Limited High Model");
    // Only the high model is taken away, because between runs that is the one a change to Epic
    // asks for.
    models().epicHighModel = nullptr;

    ChangeRarity(Rarity::Epic);
    EXPECT_EQ(world.logs.Count(engine::LogLevel::Error, "PlayerModelController: no model for mode Epic"), 1);
    EXPECT_EQ(ShownCount(), 0);
    EXPECT_EQ(models().CurrentModel()->name, "Limited High Model");

    // 7 has no matching name, so the log falls back to the number; calling the controller directly
    // keeps the bad value out of the shared mode.
    models().ChangeMode(static_cast<Rarity>(7), false);
    EXPECT_EQ(world.logs.Count(engine::LogLevel::Error, "PlayerModelController: no model for mode 7"), 1);
}

TEST_F(PlayerModelControllerTest, LevelStartTurnsTheRiderToTheTrackInAQuarterSecond) {
    const float pose = HolderYaw();
    ASSERT_GT(pose, 1.0f) << "the shipped rider poses turned toward the home camera";
    bw::ZarvoGameManager::StartLevel();
    // Half of the quarter second. One frame of 1/60 s is about 6.7% of the turn, so the 7%
    // tolerance allows a single frame of overshoot.
    world.test.StepSeconds(0.125);
    // Linear: about half way at half time (the frames of 1/60 s land a little past it).
    EXPECT_NEAR(HolderYaw(), pose / 2.0f, pose * 0.07f);
    // 0.125 + 0.15 = 0.275 s, just past the end of the turn.
    world.test.StepSeconds(0.15);
    EXPECT_NEAR(HolderYaw(), 0.0f, 0.01f);

    bw::ZarvoGameManager::ReturnToHome();
    EXPECT_NEAR(HolderYaw(), pose, 0.01f);
    // A return during the turn stops it: the pose between runs stays.
    bw::ZarvoGameManager::StartLevel();
    // Stops at 0.1 s of 0.25 s; the 0.3 s waited after the return outlasts the remainder, so a
    // turn still running would have brought the yaw to 0.
    world.test.StepSeconds(0.1);
    bw::ZarvoGameManager::ReturnToHome();
    world.test.StepSeconds(0.3);
    EXPECT_NEAR(HolderYaw(), pose, 0.01f);
}

} // namespace
