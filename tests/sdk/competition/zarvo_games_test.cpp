#include "flow/game_state.hpp"
#include "platform/engine/core/scene.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"
#include "sdk/competition/zarvo_games.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace bw {
namespace {

TEST(ZarvoGamesTest, OfflineLevelRecordsItsTypeThenEntersPregameATenthOfARealSecondLater) {
    engine::TestWorld test;
    engine::Scene& scene = test.world().activeScene();
    GameStateSO& home = scene.AddAsset<GameStateSO>("ZarvoPlay");
    GameStateSO& pregame = scene.AddAsset<GameStateSO>("Pregame");
    home.validNextStates = {&pregame};
    auto var = std::make_unique<GameStateVar>();
    var->initialValue = &home;
    GameStateVar& stateVar = static_cast<GameStateVar&>(scene.AdoptAsset(std::move(var)));
    GameState& gameState = test.Add<GameState>("GameState");
    gameState.var = &stateVar;
    gameState.entryState = &home;
    gameState.pregame = &pregame;
    test.StepRealSeconds(0.2); // the entry state is already current: its request is refused
    engine::Time::SetTimeScale(0.0f);
    test.frameDeltaSec = 0.01f;
    engine::LogCapture log;

    ZarvoGames::StartOfflineLevel(LevelType::Tournament);
    EXPECT_EQ(ZarvoGames::CurrentLevelType(), LevelType::Tournament);
    EXPECT_FALSE(ZarvoGames::CurrentLevelId().has_value());
    EXPECT_TRUE(log.Contains("Tournament level created"));

    test.StepRealSeconds(0.09);
    EXPECT_EQ(GameState::CurrentState(), &home);
    test.StepRealSeconds(0.02);
    EXPECT_EQ(GameState::CurrentState(), &pregame);
    engine::Time::SetTimeScale(1.0f);
}

} // namespace
} // namespace bw
