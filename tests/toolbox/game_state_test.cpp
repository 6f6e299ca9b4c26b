/*
 * Drives a GameStateVar through three states and checks which transitions it accepts and in what
 * order the callbacks run. The fixture hooks enter, exit and change callbacks that append to one
 * shared record, each with the state that was current at that moment. The tests first place the
 * variable in a state with FinalizeSetValue, which skips the transition rule, and then try
 * SetValue, which obeys it. The last test checks that a listener component reacts to the same
 * transitions.
 */
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/world.hpp"
#include "tests/toolbox/log_capture.hpp"
#include "toolbox/game_state_listener.hpp"
#include "toolbox/game_state_var.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using bw::Action;
using bw::GameStateSO;
using bw::GameStateVar;

class GameStateTest : public ::testing::Test {
protected:
    GameStateTest() {
        a.name = "A";
        b.name = "B";
        c.name = "C";
        // Only A to B is listed. C is in no list, so SetValue from A to C is refused while
        // FinalizeSetValue still gets there.
        a.validNextStates = {&b};
        var.name = "CurrentState";
        for (GameStateSO* state : {&a, &b, &c}) {
            const std::string name = state->name;
            state->AddOnEnter(
                Action([this, name] { calls.push_back("enter " + name + " current " + Current()); }));
            state->AddOnExit(
                Action([this, name] { calls.push_back("exit " + name + " current " + Current()); }));
        }
        var.AddOnChange(Action([this] { calls.push_back("changed to " + Current()); }));
    }

    std::string Current() const { return var.v() ? var.v()->name : "none"; }

    // Declared first, so it is built before the states and the variable and destroyed after them.
    engine::World world;
    GameStateSO a, b, c;
    GameStateVar var;
    std::vector<std::string> calls;
};

TEST_F(GameStateTest, ListedTransitionRunsExitThenNotifyThenEnter) {
    var.FinalizeSetValue(&a);
    calls.clear();

    var.SetValue(&b);

    // The exit callback still reads A as current, so the value changes between exit and
    // notification.
    EXPECT_EQ(calls, (std::vector<std::string>{"exit A current A", "changed to B", "enter B current B"}));
    EXPECT_EQ(var.PreviousValue(), &a);
}

TEST_F(GameStateTest, RefusedTransitionsLogAWarningAndChangeNothing) {
    var.FinalizeSetValue(&a);
    calls.clear();
    LogCapture log;

    var.SetValue(&c);
    var.SetValue(&a);

    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(var.v(), &a);
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "Game state try to switch from A to C which is not possible, state not changed !",
                  "Trying to switch from and to the same state A",
              }));
    EXPECT_EQ(log.entries[0].level, engine::LogLevel::Warning);
}

TEST_F(GameStateTest, FinalizeIgnoresTheRuleAndRunsNoExitWithoutCurrentState) {
    var.FinalizeSetValue(&a);
    EXPECT_EQ(calls, (std::vector<std::string>{"changed to A", "enter A current A"}));
    calls.clear();

    var.FinalizeSetValue(&c);
    EXPECT_EQ(calls, (std::vector<std::string>{"exit A current A", "changed to C", "enter C current C"}));
}

TEST_F(GameStateTest, AddWithAnUnknownEventEnumIsAnOutOfRangeError) {
    EXPECT_THROW(a.Add(static_cast<bw::EventEnum>(2), Action([] {})), std::out_of_range);
}

TEST_F(GameStateTest, ListenerEnabledTwiceAnswersEachEnterTwice) {
    auto& object = engine::GameObject::Create("listener");
    auto& listener = object.AddComponent<bw::GameStateListener>();
    int enters = 0;
    bw::GameStateCallbacks callbacks;
    callbacks.onEnter.AddListener(Action([&] { ++enters; }));
    listener.callbacks.emplace_back(&b, callbacks);
    // The component was enabled on creation with an empty callback list, so it must go off and on
    // again to register the pair. The second off and on registers it once more, which is why one
    // enter of B counts 2.
    listener.SetEnabled(false);
    listener.SetEnabled(true); // registers the pair
    listener.SetEnabled(false);
    listener.SetEnabled(true);

    var.FinalizeSetValue(&a);
    var.SetValue(&b);

    EXPECT_EQ(enters, 2);
}

} // namespace
