#include "game/breeze_way_shared.hpp"
#include "game/breeze_way_vibrations.hpp"
#include "game/player_stack_controller.hpp"
#include "game/score_controller.hpp"
#include "platform/engine/audio/haptics.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/math/mathf.hpp"
#include "platform/engine/render/animator.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "tests/game/rider_world.hpp"
#include "tests/game/temp_prefs_store.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace {

using bw::BreezeWayShared;
using bw::test::RiderWorld;
using engine::Vector2;

int Felt(engine::HapticTypes type) {
    const auto& felt = engine::Haptics::felt();
    return static_cast<int>(std::count(felt.begin(), felt.end(), type));
}

engine::Animator& RiderAnimator(RiderWorld& world) {
    return *world.root->GetComponentInChildren<bw::PlayerModelController>()->CurrentAC();
}

TEST(PlayerStackControllerTest, WallBlocksTakeTheirCubesOffOneFrameAfterTheHit) {
    struct Case {
        const char* name;
        std::vector<Vector2> blocks; // (level, lateral)
        int cubes;
        int cubesLeft;
        int lost;
        bool dies;
    };
    const Case cases[] = {
        {"wall of 3 against 2 cubes", {{0, 0}, {1, 0}, {2, 0}}, 2, 0, 2, true},
        {"two blocks side by side cost one cube", {{0, -0.5f}, {0, 0.5f}}, 3, 2, 1, false},
        {"a floating block takes the cube at its level", {{1, 0}}, 3, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RiderWorld world;
        world.Wall(3.0f, c.blocks);
        world.Begin(c.cubes);
        world.StepUntil([&] { return world.lostCubes > 0; });

        // The frame of the hit: the knocked-off cubes are still counted.
        EXPECT_EQ(world.lostCubes, c.lost);
        EXPECT_EQ(BreezeWayShared::NbCubes, c.cubes);
        EXPECT_TRUE(world.stack->IsAlive());

        world.test.Step();
        EXPECT_EQ(BreezeWayShared::NbCubes, c.cubesLeft);
        EXPECT_EQ(world.stack->CubeCount(), c.cubesLeft);
        EXPECT_EQ(world.stack->IsAlive(), !c.dies);
        EXPECT_EQ(world.endScores.size(), c.dies ? 1u : 0u);
        EXPECT_EQ(world.move->IsMoving(), !c.dies);
    }
}

TEST(PlayerStackControllerTest, LavaTakesTheBottomCubeAndAnEmptiedStackEndsAtOnce) {
    RiderWorld world;
    world.Lava(3.0f);
    world.Lava(8.0f);
    world.Begin(2);

    world.StepUntil([&] { return world.lostCubes == 1; });
    EXPECT_EQ(BreezeWayShared::NbCubes, 1);
    world.StepUntil([&] { return world.lostCubes == 2; });
    EXPECT_EQ(BreezeWayShared::NbCubes, 0);
    EXPECT_FALSE(world.stack->IsAlive());
    EXPECT_EQ(world.endScores, std::vector<int>{0});
    EXPECT_EQ(world.logs.Count(engine::LogLevel::Message, "Die"), 1);
    const auto triggers = RiderAnimator(world).TriggerNames();
    EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "die"), 1);
}

TEST(PlayerStackControllerTest, PlatformCostsItsLevelInCubesAndLiftsTheRider) {
    struct Case {
        int cubes;
        bool dies;
        int cubesLeft;
    };
    for (const Case c : {Case{2, true, 2}, Case{3, false, 1}, Case{4, false, 2}}) {
        SCOPED_TRACE(c.cubes);
        RiderWorld world;
        world.Platform(6.0f, 2, 6.0f);
        world.Begin(c.cubes);
        world.StepUntil([&] { return world.lostCubes > 0 || !world.stack->IsAlive(); });
        EXPECT_EQ(world.stack->IsAlive(), !c.dies);
        EXPECT_EQ(BreezeWayShared::NbCubes, c.cubesLeft);
        if (!c.dies) {
            // Two cubes knocked off, then one more loss signal for the landing.
            EXPECT_EQ(world.lostCubes, 3);
            EXPECT_FLOAT_EQ(world.RiderHeight(), 2.0f);
            world.test.Step(10);
            EXPECT_FLOAT_EQ(world.stack->GroundLevel, 2.0f);
            EXPECT_FLOAT_EQ(world.RiderHeight(), 2.0f);
        }
    }
}

TEST(PlayerStackControllerTest, RiderFallsSmoothlyOffTheEndOfARaisedFloor) {
    RiderWorld world;
    world.Platform(4.0f, 1, 2.0f);
    world.Begin(3);
    world.StepUntil([&] { return world.RiderHeight() == 1.0f; });
    world.StepUntil([&] { return world.RiderHeight() < 1.0f; });
    // One frame of falling covers 7 × frame time of the way down.
    const float expected =
        1.0f - engine::TestWorld::DEFAULT_FRAME_SEC * bw::PlayerStackController::LERP_SPEED;
    EXPECT_NEAR(world.RiderHeight(), expected, 1e-4f);
    world.test.Step(120);
    EXPECT_NEAR(world.RiderHeight(), 0.0f, 1e-3f);
    EXPECT_GE(world.RiderHeight(), 0.0f);
}

// Finish line at z = 3, then steps of Level 1, 2, 3, 4 (3 units each), then the top finish volume.
TEST(PlayerStackControllerTest, StairsAfterTheFinishMultiplyTheSoloScore) {
    constexpr int LAST_INDEX = std::numeric_limits<int>::max();
    struct Case {
        int cubes;
        bool topFinish;
        bw::LevelType levelType;
        int score;
        int indexBefore;
        int indexAfter;
        int multiplier;
    };
    const Case cases[] = {
        {7, false, bw::LevelType::Solo, 75, 0, 1, 3},                   // climbs 3, dies on the 4th
        {1, false, bw::LevelType::Solo, 25, 0, 1, 0},                   // dies on the first step
        {2, false, bw::LevelType::Solo, 25, 0, 1, 1},                   // dies on the second
        {11, true, bw::LevelType::Solo, 25, 0, 1, 1},                   // reaches the second finish volume
        {7, false, bw::LevelType::Tournament, 25, 0, 0, 3},             // no solo rules outside solo levels
        {2, false, bw::LevelType::Solo, 25, LAST_INDEX, LAST_INDEX, 1}, // the index never wraps negative
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cubes << " cubes, level type " << static_cast<int>(c.levelType)
                                        << ", index " << c.indexBefore);
        bw::test::TempPrefsStore store;
        BreezeWayShared::SetCurrentLevelIndex(c.indexBefore);
        RiderWorld world;
        bw::ZarvoGames::StartOfflineLevel(c.levelType);
        world.Ending(3.0f, 6.0f);
        for (int level = 1; level <= 4; ++level) {
            world.Platform(6.0f + 3.0f * static_cast<float>(level - 1) + 1.5f, level, 3.0f);
        }
        if (c.topFinish) {
            world.Ending(20.0f, 20.0f);
        }
        bw::ScoreController::Score = 25;
        world.Begin(c.cubes);
        world.StepUntil([&] { return !world.stack->IsAlive(); });

        EXPECT_EQ(world.endScores, std::vector<int>{c.score});
        EXPECT_EQ(BreezeWayShared::CurrentLevelIndex(), c.indexAfter);
        EXPECT_EQ(world.stack->SoloPlatformMultiplier(), c.multiplier);
        bw::ZarvoGames::StartOfflineLevel(bw::LevelType::Solo);
    }
}

TEST(PlayerStackControllerTest, TrackCubeJoinsOnTopOnceAndJumpsOnlyAVisibleModel) {
    for (const bool modelShown : {true, false}) {
        SCOPED_TRACE(modelShown);
        RiderWorld world;
        world.root->AddComponent<bw::BreezeWayVibrations>();
        int collected = 0;
        BreezeWayShared::OnPlayerCollectedCube.Add(bw::Action([&collected] { ++collected; }));
        world.TrackCube(3.0f);
        world.Begin(1);
        // The run shows the model of the mode; the test hides it after that.
        engine::Animator& animator = RiderAnimator(world);
        animator.gameObject().SetActive(modelShown);
        world.StepUntil([&] { return BreezeWayShared::NbCubes == 2; });
        world.test.Step(30);

        EXPECT_EQ(BreezeWayShared::NbCubes, 2);
        EXPECT_EQ(collected, 1);
        EXPECT_EQ(Felt(engine::HapticTypes::SoftImpact), 1);
        const auto triggers = animator.TriggerNames();
        EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "jump"), modelShown ? 1 : 0);
        // The new cube rides on top of the first, the figure on top of both.
        engine::Transform* cubes = world.root->transform().Find("Cubes");
        ASSERT_EQ(cubes->childCount(), 2);
        EXPECT_NEAR(cubes->GetChild(1)->localPosition().y, 1.0f, 1e-4f);
        EXPECT_NEAR(world.root->transform().Find("Character")->localPosition().y, 2.0f, 1e-4f);
    }
}

TEST(PlayerStackControllerTest, ZipsCountOnceEachAndTheScoreReachesTheLevelEnd) {
    RiderWorld world;
    world.test.Create("Score").AddComponent<bw::ScoreController>();
    world.test.Create("Haptics").AddComponent<bw::BreezeWayVibrations>();
    // Each zip lies where both of the rider's volumes touch it.
    for (const float z : {3.0f, 5.0f, 7.0f}) {
        world.Zip(z, 1.2f);
    }
    world.Lava(10.0f);
    world.test.Step();
    world.Begin(1);
    world.StepUntil([&] { return !world.stack->IsAlive(); });

    EXPECT_EQ(bw::ScoreController::Score, 3);
    EXPECT_EQ(world.endScores, std::vector<int>{3});
    EXPECT_EQ(Felt(engine::HapticTypes::LightImpact), 3);
    EXPECT_EQ(Felt(engine::HapticTypes::MediumImpact), 1);
    EXPECT_EQ(Felt(engine::HapticTypes::Failure), 1);
    EXPECT_FALSE(world.move->IsMoving());

    // Contacts after the end are ignored, and the next return home clears the score.
    world.test.Step(30);
    EXPECT_EQ(world.endScores.size(), 1u);
    bw::ZarvoGameManager::ReturnToHome();
    EXPECT_EQ(bw::ScoreController::Score, 0);
    EXPECT_EQ(BreezeWayShared::NbCubes, 1);
    EXPECT_EQ(BreezeWayShared::DistanceDone, 0.0f);
}

// The stack's heights as the rules give them, stepped beside the real stack: each frame every cube moves
// toward its index by clamp(frame time x 7, 0, 1) of the way (from the top down, so cubes above a cube
// taken out in that step still aim at their old index), and the figure toward the number of cubes.
class StackHeightsModel {
public:
    explicit StackHeightsModel(RiderWorld& world) : _world(world) {
        engine::Transform& cubes = *world.stack->cubesContainer;
        for (int i = 0; i < cubes.childCount(); ++i) {
            _cubes.push_back({cubes.GetChild(i), static_cast<float>(i), false});
        }
        _figure = world.stack->characterContainer->localPosition().y;
    }

    void Knock(int index) {
        _world.stack->RemoveCube(index, true);
        _cubes[static_cast<std::size_t>(index)].gone = true;
    }
    void Kill(int index) {
        _world.stack->RemoveCube(index, false);
        _cubes.erase(_cubes.begin() + index);
    }
    void DestroyFromOutside(int index) {
        Cube& cube = _cubes[static_cast<std::size_t>(index)];
        engine::DestroyImmediate(cube.transform->gameObject());
        cube.gone = true;
    }
    void Add() {
        _world.stack->GenerateCube();
        engine::Transform& cubes = *_world.stack->cubesContainer;
        _cubes.push_back({cubes.GetChild(cubes.childCount() - 1), static_cast<float>(_cubes.size()), false});
        _figure = static_cast<float>(_cubes.size());
    }

    // One frame of `deltaSec`, then the real heights must be the model's to the bit.
    void Frame(float deltaSec) {
        _world.test.frameDeltaSec = deltaSec;
        const float factor = engine::Mathf::Clamp01(deltaSec * bw::PlayerStackController::LERP_SPEED);
        for (int index = static_cast<int>(_cubes.size()) - 1; index >= 0; --index) {
            Cube& cube = _cubes[static_cast<std::size_t>(index)];
            if (cube.gone) {
                _cubes.erase(_cubes.begin() + index);
            } else {
                cube.height += (static_cast<float>(index) - cube.height) * factor;
            }
        }
        _figure += (static_cast<float>(_cubes.size()) - _figure) * factor;
        _world.test.Step();
        ++_frame;

        SCOPED_TRACE(testing::Message() << "frame " << _frame);
        ASSERT_EQ(_world.stack->CubeCount(), static_cast<int>(_cubes.size()));
        EXPECT_EQ(BreezeWayShared::NbCubes, static_cast<int>(_cubes.size()));
        for (std::size_t i = 0; i < _cubes.size(); ++i) {
            ASSERT_EQ(_cubes[i].transform->localPosition().y, _cubes[i].height) << "cube " << i;
        }
        ASSERT_EQ(_world.stack->characterContainer->localPosition().y, _figure);
    }

private:
    struct Cube {
        engine::Transform* transform;
        float height;
        bool gone;
    };
    RiderWorld& _world;
    std::vector<Cube> _cubes;
    float _figure = 0.0f;
    int _frame = 0;
};

TEST(PlayerStackControllerTest, CubeHeightsFollowTheSmoothingStepThroughEveryLoss) {
    RiderWorld world;
    world.Begin(12);
    StackHeightsModel model(world);
    const auto frames = [&](int count, std::initializer_list<float> deltas) {
        for (int i = 0; i < count && !testing::Test::HasFatalFailure(); ++i) {
            model.Frame(*(deltas.begin() + i % static_cast<int>(deltas.size())));
        }
    };
    constexpr float FRAME = 1.0f / 60.0f;
    frames(3, {FRAME});
    model.Knock(2);
    frames(20, {FRAME});
    // While the cubes above still fall: two more knocked off in one step, one added, the bottom one burnt.
    model.Knock(4);
    model.Knock(6);
    model.Add();
    frames(10, {FRAME});
    model.Kill(0);
    // Frames of uneven length: a longer one moves cubes that shorter ones left where they were.
    frames(40, {1.0f / 45.0f, 1.0f / 75.0f, FRAME, 1.0f / 90.0f});
    model.DestroyFromOutside(3);
    frames(5, {FRAME});
    // Until every cube has long stopped: a paused frame, a long one, then steady frames again.
    frames(1, {0.0f});
    frames(200, {FRAME});
    frames(1, {1.0f / 20.0f});
    frames(1, {1.0f / 61.0f});
    frames(900, {FRAME});
    frames(30, {1.0f / 50.0f, FRAME});
}

TEST(PlayerStackControllerTest, BoostPadAddsItsAmountToTheSpeed) {
    RiderWorld world;
    world.BoostPad(4.0f, 15);
    world.Begin(1);
    world.StepUntil([&] { return world.move->currentForwardSpeed > RiderWorld::SPEED; });
    EXPECT_FLOAT_EQ(world.move->currentForwardSpeed, RiderWorld::SPEED + 15.0f);
}

} // namespace
