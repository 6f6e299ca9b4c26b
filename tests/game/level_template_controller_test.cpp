/*
 * Checks how a level index is turned into a template and how the live level is swapped. The
 * chooser picks a solo template from the stored index, or the world cup template for competition,
 * and hands it to the levels controller, which replaces the current object. The choice is made on
 * the first frame and again whenever one of the two game states is entered.
 */
#include "flow/game_state.hpp"
#include "flow/zarvo_game_manager.hpp"
#include "game/breeze_way_shared.hpp"
#include "game/level_template_controller.hpp"
#include "game/levels_controller.hpp"
#include "tests/game/temp_prefs_store.hpp"
#include "tests/game/track_world.hpp"
#include "toolbox/game_state_so.hpp"

#include <gtest/gtest.h>

namespace {

using bw::LevelTemplateController;

TEST(LevelLoopIndexTest, PastTheLastTemplateTheLoopStartsOver) {
    struct Case {
        int levelIndex;
        int expected;
    };
    // With 30 templates and a loop start of 20, indexes from 30 on cycle through the last ten: 41
    // gives 20 + (41 - 20) % 10 = 21, and 40 gives 20 again. Indexes inside the list are used as
    // they are, and a negative one becomes 0.
    for (const Case c : {Case{0, 0}, Case{19, 19}, Case{25, 25}, Case{29, 29}, Case{30, 20}, Case{39, 29},
                         Case{40, 20}, Case{41, 21}, Case{-3, 0}}) {
        EXPECT_EQ(LevelTemplateController::TemplateIndexFor(c.levelIndex, 30, 20), c.expected)
            << c.levelIndex;
    }
    // A loop start beyond the list (a scene mistake) replays the last template instead of dividing by zero.
    EXPECT_EQ(LevelTemplateController::TemplateIndexFor(7, 3, 20), 2);
}

class LevelTemplateControllerTest : public testing::Test {
protected:
    // All references are wired here because the chooser picks its first level in the first frame
    // that a test steps.
    LevelTemplateControllerTest() {
        levels.levelParent = &track.test.Create("Levels").transform();
        chooser.levelsController = &levels;
        chooser.wcLevelTemplate = &track.test.CreateTemplate("WorldCup");
        gameState.zarvoPlay = zarvoPlay;
        gameState.zarvoCompete = zarvoCompete;
    }

    // Gives a readable name even when no level is live, so a test can compare against that case
    // too.
    std::string LiveLevel() const {
        return levels.currentLevelObject() != nullptr ? levels.currentLevelObject()->name : "<none>";
    }

    // The order of these members matters: they are built from top to bottom, and the initialisers
    // of the states and components below call into the track's world.
    bw::test::TempPrefsStore store;
    bw::test::TrackWorld track;
    bw::GameStateSO* zarvoPlay = &track.test.world().activeScene().AddAsset<bw::GameStateSO>("ZarvoPlay");
    bw::GameStateSO* zarvoCompete =
        &track.test.world().activeScene().AddAsset<bw::GameStateSO>("ZarvoCompete");
    bw::GameState& gameState = track.test.Add<bw::GameState>("GameState");
    bw::LevelsController& levels = track.test.Add<bw::LevelsController>("LevelsController");
    LevelTemplateController& chooser = track.test.Add<LevelTemplateController>("LevelTemplateController");
};

TEST_F(LevelTemplateControllerTest, StoredIndexPicksTheSoloTemplateWithTheLoop) {
    for (int i = 0; i < 30; ++i) {
        chooser.soloLevelTemplates.emplace_back(&track.test.CreateTemplate("Solo " + std::to_string(i)));
    }
    bw::BreezeWayShared::SetCurrentLevelIndex(41);
    track.test.Step();
    EXPECT_EQ(LiveLevel(), "Solo 21");

    bw::BreezeWayShared::SetCurrentLevelIndex(25);
    // Entering the play state reads the stored index again, and the new level is live without a
    // frame in between.
    zarvoPlay->RaiseOnEnter();
    EXPECT_EQ(LiveLevel(), "Solo 25");
    zarvoCompete->RaiseOnEnter();
    EXPECT_EQ(LiveLevel(), "WorldCup");
    // Return to home rebuilds whatever template is live.
    bw::ZarvoGameManager::OnReturnToHome.Raise();
    EXPECT_EQ(LiveLevel(), "WorldCup");
}

TEST_F(LevelTemplateControllerTest, EmptySoloListFallsBackToTheWorldCupOncePerEntry) {
    // The error is logged when a solo template is chosen, so the first frame brings one and the
    // later entry into play the second; entering competition adds none.
    track.test.Step();
    EXPECT_EQ(LiveLevel(), "WorldCup");
    EXPECT_EQ(track.logs.Count(engine::LogLevel::Error, "No solo level prefabs set"), 1);

    zarvoCompete->RaiseOnEnter();
    zarvoPlay->RaiseOnEnter();
    EXPECT_EQ(LiveLevel(), "WorldCup");
    EXPECT_EQ(track.logs.Count(engine::LogLevel::Error, "No solo level prefabs set"), 2);
}

TEST_F(LevelTemplateControllerTest, ReplacedLevelIsHiddenAtOnceAndDestroyedOneSecondLater) {
    chooser.soloLevelTemplates.emplace_back(&track.test.CreateTemplate("Solo 0"));
    track.test.Step();
    // The Ref turns null once its object is destroyed, which lets the test watch the old level
    // past its end.
    engine::Ref<engine::GameObject> old = levels.currentLevelObject();
    ASSERT_NE(old, nullptr);

    zarvoCompete->RaiseOnEnter();
    EXPECT_FALSE(old->activeSelf());
    // The checks at 0.9 and 1.1 seconds enclose the one-second delay.
    track.test.StepSeconds(0.9);
    EXPECT_NE(old, nullptr);
    track.test.StepSeconds(0.2);
    EXPECT_EQ(old, nullptr);
}

TEST_F(LevelTemplateControllerTest, MissingTemplateStillRemovesTheOldLevel) {
    chooser.soloLevelTemplates.emplace_back(&track.test.CreateTemplate("Solo 0"));
    track.test.Step();
    chooser.wcLevelTemplate = nullptr;
    // Drops the messages of the first frame, so the count below covers only the entry into
    // competition.
    track.logs.Clear();

    zarvoCompete->RaiseOnEnter();
    EXPECT_EQ(LiveLevel(), "<none>");
    EXPECT_EQ(track.logs.Count(engine::LogLevel::Error, "No level prefab set"), 1);
}

} // namespace
