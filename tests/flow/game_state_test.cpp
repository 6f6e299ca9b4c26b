/*
 * Drives the application's state machine through FlowWorld and checks both the switches it makes
 * and the components that follow it. A switch normally goes through the current state's
 * validNextStates; the delayed entry with forceState and GotoStateIfNotAlready can go past that
 * list. Tests first run the delayed entry, so later SetState calls start from a known state, and
 * then read the outcome from CurrentState, recorded calls, captured logs or object activity.
 * Components are configured before they are enabled or before the next frame, since that is when
 * they read the current state.
 */
#include "flow/active_child_on_state.hpp"
#include "flow/game_element_activator.hpp"
#include "flow/game_state.hpp"
#include "flow/game_state_system.hpp"
#include "flow/reset_transform_on_state.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/headless/log_capture.hpp"
#include "tests/flow/flow_world.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bw {
namespace {

// One row of the entry test. States are named by pointers to members, because the rows are built
// before any FlowWorld exists; the test resolves them against its own world.
struct EntryCase {
    const char* label;
    GameStateSO* FlowWorld::*entry;
    bool forceState;
    GameStateSO* FlowWorld::*expected;
    std::vector<std::string> transitions;
    // A given text demands exactly one logged warning, and that warning must contain it.
    const char* warning;
};

class GameStateEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(GameStateEntryTest, EntersTheEntryStateAfterTheDelay) {
    const EntryCase& c = GetParam();
    FlowWorld flow(c.entry, c.forceState);
    // Recording and log capture both start before the delay runs out, so leaving Initial and a
    // refusal at the entry itself are seen.
    flow.RecordTransitions();
    engine::LogCapture log;

    flow.EnterEntryState();

    EXPECT_EQ(GameState::CurrentState(), flow.*c.expected);
    EXPECT_EQ(flow.transitions, c.transitions);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warning[0] == '\0' ? 0 : 1);
    if (c.warning[0] != '\0') {
        EXPECT_TRUE(log.Contains(c.warning));
    }
}

// Initial lists only ZarvoPlay. Asking for Pregame is therefore refused with no exit or enter at
// all, while the same request with forceState leaves Initial and enters Pregame. The lambda turns
// each label into the test's name.
INSTANTIATE_TEST_SUITE_P(
    EntryCases, GameStateEntryTest,
    ::testing::Values(
        EntryCase{"ListedEntryThroughTheRule",
                  &FlowWorld::zarvoPlay,
                  false,
                  &FlowWorld::zarvoPlay,
                  {"exit Initial", "enter ZarvoPlay"},
                  ""},
        EntryCase{
            "UnlistedEntryIsRefused",
            &FlowWorld::pregame,
            false,
            &FlowWorld::initial,
            {},
            "Game state try to switch from Initial to Pregame which is not possible, state not changed !"},
        EntryCase{"ForcedEntryIgnoresTheRule",
                  &FlowWorld::pregame,
                  true,
                  &FlowWorld::pregame,
                  {"exit Initial", "enter Pregame"},
                  ""}),
    [](const auto& info) { return std::string(info.param.label); });

// With the time scale at zero no game time passes, so only a delay counted in real time can end.
// The two steps bracket it: 0.09 s is still too early, 0.09 + 0.02 = 0.11 s is past it.
TEST(GameStateTest, NothingIsEnteredBeforeATenthOfARealSecondEvenWhenGameTimeIsStopped) {
    FlowWorld flow;
    engine::Time::SetTimeScale(0.0f);
    flow.test.frameDeltaSec = 0.01f;

    flow.test.StepRealSeconds(0.09);
    EXPECT_EQ(GameState::CurrentState(), flow.initial);
    flow.test.StepRealSeconds(0.02);
    EXPECT_EQ(GameState::CurrentState(), flow.zarvoPlay);
    // The scale is set through a static call and does not belong to this world, so it is put back
    // for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

// Asking for the current state must do nothing, even after 0.2 s, twice the delay. Asking for
// Gameplay from ZarvoPlay, which lists only ZarvoShop and Pregame, must succeed, but no sooner
// than a plain delayed entry would.
TEST(GameStateTest, GotoStateIfNotAlreadyForcesOnlyAnotherStateAndOnlyAfterTheDelay) {
    FlowWorld flow;
    flow.EnterEntryState();
    // Recording starts after the entry, so the list holds only what GotoStateIfNotAlready causes.
    flow.RecordTransitions();
    flow.test.frameDeltaSec = 0.01f;

    GameState::GotoStateIfNotAlready(flow.zarvoPlay);
    flow.test.StepRealSeconds(0.2);
    EXPECT_TRUE(flow.transitions.empty());

    GameState::GotoStateIfNotAlready(flow.gameplay); // not listed by ZarvoPlay: forced
    flow.test.StepRealSeconds(0.09);
    EXPECT_EQ(GameState::CurrentState(), flow.zarvoPlay);
    flow.test.StepRealSeconds(0.02);
    EXPECT_EQ(GameState::CurrentState(), flow.gameplay);
    EXPECT_EQ(flow.transitions, (std::vector<std::string>{"exit ZarvoPlay", "enter Gameplay"}));
}

TEST(GameStateTest, SetStateWithoutVariableLogsAnErrorInsteadOfCrashing) {
    FlowWorld flow;
    flow.gameState.var = nullptr;
    engine::LogCapture log;

    GameState::SetState(flow.pregame);
    flow.EnterEntryState();

    // One error comes from the direct SetState, the other from the delayed entry, which finds the
    // variable missing too.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "GameState has no state variable"), 2);
}

// Writes down the hooks GameStateSystem calls, in order, so a test can tell a hook that ran from a
// mere change of enabled().
class CountingSystem : public GameStateSystem {
public:
    std::vector<std::string> calls;

protected:
    void OnStart() override { calls.push_back("start"); }
    void OnEnableSystem() override { calls.push_back("enable"); }
    void OnDisableSystem() override { calls.push_back("disable"); }
};

// Both systems are added after the entry, so they must learn the current state by themselves on
// their first frame instead of waiting for a switch.
TEST(GameStateSystemTest, FollowsItsStateFromTheFirstFrame) {
    FlowWorld flow;
    flow.EnterEntryState();
    auto& current = flow.test.Add<CountingSystem>("OnPlay");
    current.enabledOnState = flow.zarvoPlay;
    auto& other = flow.test.Add<CountingSystem>("OnShop");
    other.enabledOnState = flow.zarvoShop;

    flow.test.Step();
    EXPECT_TRUE(current.enabled());
    EXPECT_FALSE(other.enabled());

    // Both switches happen with no frame between them, so the hooks have to run for each switch
    // and not once per frame. The three frames after them show that nothing more is added.
    GameState::SetState(flow.zarvoShop);
    GameState::SetState(flow.zarvoPlay);
    flow.test.Step(3);

    // The first start calls neither enable nor disable: the system whose state is current simply
    // stays on, and the other is switched off silently. Leaving and re-entering ZarvoPlay then
    // gives disable, enable for one and enable, disable for the other.
    EXPECT_EQ(current.calls, (std::vector<std::string>{"start", "disable", "enable"}));
    EXPECT_EQ(other.calls, (std::vector<std::string>{"start", "enable", "disable"}));
    EXPECT_TRUE(current.enabled());
    EXPECT_FALSE(other.enabled());
}

// A system without a state never gets as far as OnStart: its call list stays empty although a full
// frame ran.
TEST(GameStateSystemTest, WithoutStateItWarnsAndDisablesItself) {
    FlowWorld flow;
    auto& system = flow.test.Add<CountingSystem>("NoState");
    engine::LogCapture log;

    flow.test.Step();

    EXPECT_FALSE(system.enabled());
    EXPECT_TRUE(system.calls.empty());
    EXPECT_TRUE(log.Contains("No state set for CountingSystem. Disabling system."));
}

class ActivityRecorder : public engine::Component {
public:
    // Null until a test sets it, so activations during setup are dropped. The vector must outlive
    // the component, which still reports when it is deactivated at teardown.
    std::vector<std::string>* calls = nullptr;

protected:
    void OnEnable() override { Record("activated"); }
    void OnDisable() override { Record("deactivated"); }

private:
    void Record(const char* what) {
        if (calls != nullptr) {
            calls->push_back(what);
        }
    }
};

TEST(ActiveChildOnStateTest, ObjectListedUnderTwoStatesIsHiddenThenShownWhenGoingFromOneToTheOther) {
    std::vector<std::string> calls; // outlives the world, whose teardown still deactivates X
    FlowWorld flow;
    flow.EnterEntryState();
    auto& recorder = flow.test.Add<ActivityRecorder>("X");
    engine::GameObject& x = recorder.gameObject();
    engine::GameObject& onlyShop = flow.test.Create("OnlyShop");
    auto& activeChild = flow.test.Create("Panels").AddComponent<ActiveChildOnState>();
    // Off while the lists are filled, so that enabling it applies the current state, ZarvoPlay, to
    // complete lists: X is shown and OnlyShop hidden.
    activeChild.SetEnabled(false);
    activeChild.stateAndObjectsArray = {{flow.zarvoPlay, {&x}}, {flow.zarvoShop, {&x, &onlyShop}}};

    activeChild.SetEnabled(true);
    EXPECT_TRUE(x.activeSelf());
    EXPECT_FALSE(onlyShop.activeSelf());

    recorder.calls = &calls;
    GameState::SetState(flow.zarvoShop);
    // X is listed under both states, yet it is switched off by the one left and on again by the
    // one entered. The order matters: showing first and hiding second would leave X hidden in
    // ZarvoShop.
    EXPECT_EQ(calls, (std::vector<std::string>{"deactivated", "activated"}));
    EXPECT_TRUE(x.activeSelf());
    EXPECT_TRUE(onlyShop.activeSelf());

    GameState::SetState(flow.zarvoPlay);
    EXPECT_TRUE(x.activeSelf());
    EXPECT_FALSE(onlyShop.activeSelf());
}

TEST(GameElementActivatorTest, ShowsOnPlayAndPregameHidesOnOtherTabsAndAfterTheEndScreen) {
    // Initial does not list ZarvoShop, so starting on that tab needs the forced entry.
    FlowWorld flow(&FlowWorld::zarvoShop, true);
    flow.EnterEntryState();
    engine::GameObject& element = flow.test.Create("Element");
    flow.test.Add<GameElementActivator>("Activator").elements = &element;
    flow.test.Step();
    EXPECT_TRUE(element.activeSelf()); // registering changes nothing

    GameState::SetState(flow.zarvoPlay);
    EXPECT_TRUE(element.activeSelf());
    GameState::SetState(flow.zarvoShop);
    EXPECT_FALSE(element.activeSelf());
    // ZarvoShop leads only to ZarvoPlay, so the way to Pregame goes through it; a direct request
    // would be refused and the check below would prove nothing.
    GameState::SetState(flow.zarvoPlay);
    GameState::SetState(flow.pregame);
    EXPECT_TRUE(element.activeSelf());
    GameState::SetState(flow.gameplay);
    GameState::SetState(flow.zarvoEndGame);
    EXPECT_TRUE(element.activeSelf());
    // The switch below is not forced, so without this addition it would be refused and the end
    // screen would never be left.
    flow.zarvoEndGame->validNextStates.push_back(flow.initial); // a state the activator does not handle
    GameState::SetState(flow.initial);
    EXPECT_FALSE(element.activeSelf());
}

TEST(ResetTransformOnStateTest, PutsTheTransformBackOnItsEvent) {
    FlowWorld flow;
    flow.EnterEntryState();
    engine::GameObject& object = flow.test.Create("Reset");
    object.transform().SetPosition({1.0f, 2.0f, 3.0f});
    object.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    object.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    // Inactive while the component is added and given its state and event, so it comes alive fully
    // configured. The pose set above is the one to return to; the one set after activation is the
    // disturbance.
    object.SetActive(false);
    auto& reset = object.AddComponent<ResetTransformOnState>();
    reset.state = flow.zarvoShop;
    reset.event = EventEnum::OnExit;
    object.SetActive(true);

    object.transform().SetPosition({9.0f, 9.0f, 9.0f});
    object.transform().SetLocalScale({5.0f, 5.0f, 5.0f});
    object.transform().SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
    GameState::SetState(flow.zarvoShop);
    // Entering ZarvoShop must leave the moved object alone, since the event is OnExit; the reset
    // comes only with the switch back to ZarvoPlay.
    EXPECT_FLOAT_EQ(object.transform().position().x, 9.0f);

    GameState::SetState(flow.zarvoPlay);
    EXPECT_NEAR(glm::distance(glm::vec3(object.transform().position()), glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f,
                1e-5f);
    EXPECT_FLOAT_EQ(object.transform().localScale().y, 2.0f);
    EXPECT_NEAR(object.transform().localEulerAngles().y, 90.0f, 1e-3f);
}

} // namespace
} // namespace bw
