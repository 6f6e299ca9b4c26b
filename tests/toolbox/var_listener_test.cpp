/*
 * Checks the components that forward a variable's changes to events. A listener subscribes when it
 * is enabled and stops when it or its object is switched off, and it passes the new value to its
 * events on each assignment in between. The variable must therefore be set before enabling, either
 * on an inactive object or by switching the listener off and on.
 */
#include "platform/headless/test_world.hpp"
#include "toolbox/bool_var_listener.hpp"
#include "toolbox/var_listener_base.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class VarListenerTest : public ::testing::Test {
protected:
    engine::TestWorld world;
};

TEST_F(VarListenerTest, RunsEventsOnEveryChangeOnlyWhileEnabled) {
    bw::IntVar score;
    std::vector<int> seen;
    auto& listener = world.Add<bw::IntVarListener>("Counter");
    listener.variable = engine::Ref<bw::IntVar>(&score);
    listener.events.AddListener(bw::ActionOf<int>([&](int value) { seen.push_back(value); }));
    listener.SetEnabled(false);
    listener.SetEnabled(true); // subscribes with the variable now set

    world.Step();
    EXPECT_TRUE(seen.empty()) << "callEventsOnStart is off: nothing before the first change";

    score.v(3);
    // The 4 assigned while the listener is off is neither delivered nor made up for on enabling,
    // so only 3 and 5 are seen.
    listener.SetEnabled(false);
    score.v(4);
    listener.SetEnabled(true);
    score.v(5);

    EXPECT_EQ(seen, (std::vector<int>{3, 5}));
}

TEST_F(VarListenerTest, CallEventsOnStartRunsOnceWithTheCurrentValue) {
    bw::StringVar label;
    label.v("ready");
    std::vector<std::string> seen;
    engine::GameObject& object = world.Create("Label");
    object.SetActive(false);
    auto& listener = object.AddComponent<bw::StringVarListener>();
    listener.variable = engine::Ref<bw::StringVar>(&label);
    listener.callEventsOnStart = true;
    listener.events.AddListener(bw::ActionOf<std::string>([&](std::string value) { seen.push_back(value); }));
    object.SetActive(true);

    // Several frames are run to show that the start call is not repeated. No assignment happens
    // after the subscription, so the one entry comes from callEventsOnStart.
    world.Step(3);

    EXPECT_EQ(seen, (std::vector<std::string>{"ready"}));
}

TEST_F(VarListenerTest, BoolListenerRunsEventsThenTheBranchOfTheNewValue) {
    bw::BoolVar toggle;
    std::vector<std::string> calls;
    engine::GameObject& object = world.Create("Toggle");
    object.SetActive(false);
    auto& listener = object.AddComponent<bw::BoolVarListener>();
    listener.variable = engine::Ref<bw::BoolVar>(&toggle);
    listener.events.AddListener(
        bw::ActionOf<bool>([&](bool value) { calls.push_back(value ? "events(true)" : "events(false)"); }));
    listener.onTrue.AddListener(bw::Delegate<void()>([&] { calls.push_back("onTrue"); }));
    listener.onFalse.AddListener(bw::Delegate<void()>([&] { calls.push_back("onFalse"); }));
    object.SetActive(true);

    // No frame has run yet, so activation alone is enough to subscribe.
    toggle.v(true);
    toggle.v(false);
    // Deactivating the object ends the subscription as disabling the component does, so the last
    // assignment leaves no record.
    object.SetActive(false);
    toggle.v(true);

    EXPECT_EQ(calls, (std::vector<std::string>{"events(true)", "onTrue", "events(false)", "onFalse"}));
}

} // namespace
