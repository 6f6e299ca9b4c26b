#include "flow/camera_state_controller.hpp"
#include "flow/lite_template_wrapper.hpp"
#include "flow/zarvo_game_manager.hpp"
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
    ~LevelFlowTest() override {
        ZarvoGameManager::OnLevelStart.Remove(onStart);
        ZarvoGameManager::OnLevelEnd.Remove(onEnd);
        ZarvoGameManager::OnLevelEndWithScore.Remove(onScore);
        ZarvoGameManager::OnReturnToHome.Remove(onHome);
    }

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

    EXPECT_EQ(scoreVar->v(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"level start", "level end",
                                               "level end with 120, score var 120", "home, score var 120"}));
}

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
    EXPECT_TRUE(inGame.activeSelf()); // still on behind the end screen

    GameState::SetState(flow.zarvoPlay);
    EXPECT_TRUE(home.activeSelf());
    EXPECT_FALSE(inGame.activeSelf());
}

} // namespace
} // namespace bw
