/*
 * Checks that the level events fire in a fixed order, reach a gameplay component only while it is
 * enabled, and survive a handler that removes itself during a raise. The events are static and
 * outlive a test, so a handler left subscribed would run again in the next one with captured
 * locals that are gone. That is why the tests end by expecting events to be empty.
 */
#include "flow/zarvo_game_manager.hpp"
#include "flow/zarvo_gameplay.hpp"
#include "platform/headless/test_world.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bw {
namespace {

class RecordingGameplay : public ZarvoGameplay {
public:
    // Has to be set before a level event is raised, because the overrides use it without a null
    // check.
    std::vector<std::string>* calls = nullptr;
    void OnStartLevel() override { calls->push_back("start"); }
    void OnEndLevel() override { calls->push_back("end"); }
    void OnReturnToHome() override { calls->push_back("home"); }
};

TEST(ZarvoGameManagerTest, EndLevelRaisesEndBeforeEndWithScore) {
    std::vector<std::string> calls;
    const Action onEnd([&] { calls.push_back("end"); });
    const ActionOf<int> onScore([&](int score) { calls.push_back("score " + std::to_string(score)); });
    // The score handler is subscribed first, so "end" coming before "score 120" is due to the
    // raise order in EndLevel, not to the order of subscription.
    ZarvoGameManager::OnLevelEndWithScore.Add(onScore);
    ZarvoGameManager::OnLevelEnd.Add(onEnd);

    ZarvoGameManager::EndLevel(120);

    ZarvoGameManager::OnLevelEndWithScore.Remove(onScore);
    ZarvoGameManager::OnLevelEnd.Remove(onEnd);
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "score 120"}));
    EXPECT_TRUE(ZarvoGameManager::OnLevelEnd.Empty());
    EXPECT_TRUE(ZarvoGameManager::OnLevelEndWithScore.Empty());
}

TEST(ZarvoGameManagerTest, GameplayFollowsTheLevelMomentsOnlyWhileEnabled) {
    engine::TestWorld world;
    std::vector<std::string> calls;
    auto& gameplay = world.Add<RecordingGameplay>("Gameplay");
    gameplay.calls = &calls;

    ZarvoGameManager::StartLevel();
    ZarvoGameManager::EndLevel(3);
    ZarvoGameManager::ReturnToHome();
    // Disabling unsubscribes the component: the two calls below add nothing to the three recorded
    // names, and the events end up empty.
    gameplay.SetEnabled(false);
    ZarvoGameManager::StartLevel();
    ZarvoGameManager::ReturnToHome();

    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end", "home"}));
    EXPECT_TRUE(ZarvoGameManager::OnLevelStart.Empty());
    EXPECT_TRUE(ZarvoGameManager::OnReturnToHome.Empty());
}

TEST(ZarvoGameManagerTest, HandlerRemovingItselfDuringRaiseLetsTheOthersRun) {
    int second = 0;
    Action first;
    // The lambda captures the variable by reference, so it sees the finished Action when it runs
    // and can pass it to Remove.
    first = Action([&] { ZarvoGameManager::OnLevelStart.Remove(first); });
    const Action counter([&] { ++second; });
    ZarvoGameManager::OnLevelStart.Add(first);
    ZarvoGameManager::OnLevelStart.Add(counter);

    // The first raise runs both handlers although one leaves during it; the second runs only the
    // counter, which makes 2.
    ZarvoGameManager::StartLevel();
    ZarvoGameManager::StartLevel();

    ZarvoGameManager::OnLevelStart.Remove(counter);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(ZarvoGameManager::OnLevelStart.Empty());
}

} // namespace
} // namespace bw
