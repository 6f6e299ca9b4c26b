/*
 * Checks the label that shows the solo level number, and that it stays empty in a tournament run.
 * The fixture wires a state variable and two states into the game state, then adds the controller
 * to an inactive label. Each test sets the level index or run type first, activates the label, and
 * steps real time past the controller's delay.
 */
#include "flow/game_state.hpp"
#include "game/breeze_way_shared.hpp"
#include "game/solo_level_text_controller.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/headless/test_world.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "tests/game/temp_prefs_store.hpp"
#include "toolbox/game_state_so.hpp"
#include "toolbox/game_state_var.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace {

using bw::LevelType;

class SoloLevelTextControllerTest : public testing::Test {
protected:
    // The raw pointer is taken before the move, since the scene owns the variable afterwards. The
    // label is deactivated before the controller is added, so the controller isn't enabled until a
    // test activates the label.
    SoloLevelTextControllerTest() {
        auto made = std::make_unique<bw::GameStateVar>();
        made->name = "CurrentGameState";
        made->initialValue = zarvoPlay;
        var = made.get();
        test.world().activeScene().AdoptAsset(std::move(made));
        zarvoPlay->validNextStates = {gameplay};
        gameState.var = var;
        gameState.zarvoPlay = zarvoPlay;
        gameState.gameplay = gameplay;
        label.gameObject().SetActive(false);
        label.text = "stale";
        label.gameObject().AddComponent<bw::SoloLevelTextController>();
    }
    // The run type outlives the fixture, so a tournament run left behind would empty the label in
    // later tests.
    ~SoloLevelTextControllerTest() override { bw::ZarvoGames::StartOfflineLevel(LevelType::Solo); }

    bw::test::TempPrefsStore store;
    engine::TestWorld test;
    bw::GameStateSO* zarvoPlay = &test.world().activeScene().AddAsset<bw::GameStateSO>("ZarvoPlay");
    bw::GameStateSO* gameplay = &test.world().activeScene().AddAsset<bw::GameStateSO>("Gameplay");
    bw::GameStateVar* var = nullptr;
    bw::GameState& gameState = test.Add<bw::GameState>("GameState");
    engine::Text& label = test.Add<engine::Text>("Level Text");
};

TEST_F(SoloLevelTextControllerTest, ShowsTheStoredIndexCountedFromOneATenthOfASecondLater) {
    struct Case {
        int stored;
        const char* shown;
    };
    // The last case is the largest 32-bit int. Adding one in that type would overflow, so the
    // count has to be done in a wider one to show 2147483648.
    for (const Case c : {Case{0, "Level 1"}, Case{41, "Level 42"}, Case{2147483647, "Level 2147483648"}}) {
        SCOPED_TRACE(c.stored);
        label.text = "stale";
        bw::BreezeWayShared::SetCurrentLevelIndex(c.stored);
        label.gameObject().SetActive(true);
        // The steps add up: 0.05 s is short of the 0.1 s delay, and 0.15 s is past it.
        test.StepRealSeconds(0.05);
        EXPECT_EQ(label.text, "stale") << "not before the delay";
        test.StepRealSeconds(0.1);
        EXPECT_EQ(label.text, c.shown);
        // Switching off here makes the next case's activation a fresh enable with its own delay.
        label.gameObject().SetActive(false);
    }
}

TEST_F(SoloLevelTextControllerTest, IsEmptyDuringAWorldCupRunAndCountsDuringASoloRun) {
    bw::ZarvoGames::StartOfflineLevel(LevelType::Tournament);
    var->SetValue(gameplay);
    label.gameObject().SetActive(true);
    EXPECT_EQ(label.text, "");
    test.StepRealSeconds(0.2);
    EXPECT_EQ(label.text, "") << "nothing comes later either";

    label.gameObject().SetActive(false);
    // The run type changes while the label is off, because it is the next enable that has to pick
    // it up.
    bw::ZarvoGames::StartOfflineLevel(LevelType::Solo);
    label.gameObject().SetActive(true);
    test.StepRealSeconds(0.2);
    EXPECT_EQ(label.text, "Level 1");
}

} // namespace
