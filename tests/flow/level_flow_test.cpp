/*
 * Plays levels from the play tab to the end screen and home again, checking what
 * LiteTemplateWrapper and CameraStateController do on the way. State changes go through GameState,
 * the end of a level through ZarvoGameManager::EndLevel, and handlers on the static level events
 * write what they see into one list, so both order and repeats show. The rarity test covers the
 * wrapper's other link, from ZarvoRarity to ZarvoRarityManager.
 */
#include "flow/camera_state_controller.hpp"
#include "flow/lite_template_wrapper.hpp"
#include "flow/zarvo_game_manager.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "sdk/competition/zarvo_rarity_manager.hpp"
#include "tests/flow/flow_world.hpp"
#include "toolbox/typed_vars.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bw {
namespace {

// A level opened from the play tab, with the wrapper wiring the level moments.
class LevelFlowTest : public ::testing::Test {
protected:
    LevelFlowTest() {
        flow.EnterEntryState();
        scoreVar = &flow.test.world().activeScene().AddAsset<IntVar>("Score");
        wrapper = &flow.test.Add<LiteTemplateWrapper>("Wrapper");
        wrapper->scoreVar = scoreVar;
        ZarvoGameManager::OnLevelStart.Add(onStart);
        ZarvoGameManager::OnLevelEnd.Add(onEnd);
        ZarvoGameManager::OnLevelEndWithScore.Add(onScore);
        ZarvoGameManager::OnReturnToHome.Add(onHome);
    }
    // The events are static and outlive the fixture, while the handlers capture it; left
    // subscribed, they would run on a destroyed object in the next test.
    ~LevelFlowTest() override {
        ZarvoGameManager::OnLevelStart.Remove(onStart);
        ZarvoGameManager::OnLevelEnd.Remove(onEnd);
        ZarvoGameManager::OnLevelEndWithScore.Remove(onScore);
        ZarvoGameManager::OnReturnToHome.Remove(onHome);
    }

    // Needs ZarvoPlay as the current state, since each switch must be listed by the one before:
    // ZarvoPlay, Pregame, Gameplay. EndLevel then opens the end screen.
    void PlayUntilTheEndScreen(int score) {
        GameState::SetState(flow.pregame);
        GameState::SetState(flow.gameplay);
        ZarvoGameManager::EndLevel(score);
    }

    std::vector<std::string> calls;
    FlowWorld flow;
    IntVar* scoreVar = nullptr;
    LiteTemplateWrapper* wrapper = nullptr;
    Action onStart{[this] { calls.push_back("level start"); }};
    Action onEnd{[this] { calls.push_back("level end"); }};
    // Notes the score variable beside the passed score, which shows that the variable is already
    // stored when this event is raised.
    ActionOf<int> onScore{[this](int score) {
        calls.push_back("level end with " + std::to_string(score) + ", score var " +
                        std::to_string(scoreVar->v()));
    }};
    Action onHome{[this] { calls.push_back("home, score var " + std::to_string(scoreVar->v())); }};
};

TEST_F(LevelFlowTest, EndLevelStoresTheScoreOpensTheEndScreenAndLeavingItReturnsHome) {
    PlayUntilTheEndScreen(120);

    EXPECT_EQ(scoreVar->v(), 120);
    EXPECT_EQ(GameState::CurrentState(), flow.zarvoEndGame);

    GameState::SetState(flow.zarvoPlay);

    // The home handler still read 120, so the score is cleared only after that event; listeners
    // going home can use it.
    EXPECT_EQ(scoreVar->v(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"level start", "level end",
                                               "level end with 120, score var 120", "home, score var 120"}));
}

// A wrapper that subscribed again without first unsubscribing would double entries in the list,
// which has to match a single run exactly.
TEST_F(LevelFlowTest, EnablingTheWrapperAgainDoesNotStartLevelsTwice) {
    wrapper->SetEnabled(false);
    wrapper->SetEnabled(true);

    PlayUntilTheEndScreen(7);
    GameState::SetState(flow.zarvoPlay);

    EXPECT_EQ(calls, (std::vector<std::string>{"level start", "level end", "level end with 7, score var 7",
                                               "home, score var 7"}));
}

TEST_F(LevelFlowTest, CamerasSwitchForTheLevelAndBackOnlyWhenHome) {
    engine::GameObject& home = flow.test.Create("HomeCamera");
    engine::GameObject& inGame = flow.test.Create("InGameCamera");
    inGame.SetActive(false);
    auto& cameras = flow.test.Add<CameraStateController>("Cameras");
    cameras.homeCamera = &home;
    cameras.inGameCamera = &inGame;

    GameState::SetState(flow.pregame);
    GameState::SetState(flow.gameplay);
    EXPECT_FALSE(home.activeSelf());
    EXPECT_TRUE(inGame.activeSelf());

    ZarvoGameManager::EndLevel(1);
    // The end of the level is not the moment to switch cameras: the in-game one stays on through
    // ZarvoEndGame until ZarvoPlay is entered.
    EXPECT_TRUE(inGame.activeSelf()); // still on behind the end screen

    GameState::SetState(flow.zarvoPlay);
    EXPECT_TRUE(home.activeSelf());
    EXPECT_FALSE(inGame.activeSelf());
}

TEST_F(LevelFlowTest, RarityChangesReachTheGameplayWhileTheWrapperIsEnabled) {
    // The rarity is static state shared between tests, so it is reset here and again at the end.
    ZarvoRarity::Reset();
    std::vector<Rarity> seen;
    const ActionOf<Rarity> gameplay([&seen](Rarity rarity) { seen.push_back(rarity); });
    ZarvoRarityManager::OnRarityChanged.Add(gameplay);
    // Another subscriber of the same event, which disabling the wrapper must leave alone.
    int otherCalls = 0;
    const ActionOf<Rarity> other([&otherCalls](Rarity) { ++otherCalls; });
    ZarvoRarity::OnRarityChanged.Add(other);

    ZarvoRarity::SetCurrent(Rarity::Limited);
    EXPECT_EQ(ZarvoRarityManager::CurrentRarity(), Rarity::Limited);
    wrapper->gameObject().SetActive(false);
    ZarvoRarity::SetCurrent(Rarity::Epic);
    // Going on, off and on again would leave two subscriptions if switching off did not remove the
    // first, and Common would then be seen twice. Epic was set while the wrapper was off and is
    // not delivered late.
    wrapper->gameObject().SetActive(true);
    wrapper->gameObject().SetActive(false);
    wrapper->gameObject().SetActive(true);
    ZarvoRarity::SetCurrent(Rarity::Common);
    EXPECT_EQ(seen, (std::vector<Rarity>{Rarity::Limited, Rarity::Common}))
        << "once per change, never while off";
    // Limited, Epic and Common each reach this subscriber, so the wrapper removes only its own
    // handler.
    EXPECT_EQ(otherCalls, 3);
    EXPECT_EQ(ZarvoRarityManager::CurrentRarity(), Rarity::Common);

    ZarvoRarity::OnRarityChanged.Remove(other);
    ZarvoRarityManager::OnRarityChanged.Remove(gameplay);
    ZarvoRarity::Reset();
}

} // namespace
} // namespace bw
