/*
 * Checks which hooks a component receives, and in what order, as its object is created, switched
 * on and off, moved to another parent or stepped. Recorders write the hooks to the fixture's
 * journal, and each check takes the journal and empties it. Awake and OnEnable run at once when
 * the component becomes active, while Start waits for the next frame. Tests that are not about
 * fixed steps make the fixed step longer than their frames, to keep FixedUpdate out of the lists.
 */
#include "platform/engine/core/world.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"
#include "tests/platform/engine/core/hook_recorder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::GameObject;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class LifecycleTest : public testing::Test {
protected:
    HookRecorder& Add(GameObject& object, const std::string& label) {
        return object.AddComponent<HookRecorder>(journal, label);
    }
    // The journal so far, emptied for the next step.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal; // outlives the world, whose teardown still writes to it
    engine::TestWorld world;
};

TEST_F(LifecycleTest, ActiveObjectRunsAwakeAndOnEnableAtOnceAndStartBeforeFirstUpdate) {
    // Nothing has been stepped yet, so both hooks must come from within the AddComponent call.
    Add(world.Create("a"), "a");
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));

    engine::Time::SetFixedDeltaTime(1.0f); // no fixed step in these frames
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, FixedUpdateRunsPerFixedStepAfterStartAndBeforeUpdate) {
    world.frameDeltaSec = 0.05f; // 2.5 fixed steps of 0.02 s per frame
    Add(world.Create("a"), "a");
    Take();
    // Start comes ahead of the fixed steps, so even the first FixedUpdate finds a started
    // component. Two steps use 0.04 s of this frame and leave 0.01 s for the next.
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
    world.Step(); // 0.01 carried over + 0.05 = 3 steps
    EXPECT_THAT(Take(),
                ElementsAre("a.FixedUpdate", "a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilFirstActivation) {
    GameObject& object = world.Create("a");
    // Deactivated before the component is added; the other way round, Awake would run at once.
    object.SetActive(false);
    Add(object, "a");
    world.Step();
    EXPECT_THAT(Take(), IsEmpty());

    object.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));
    engine::Time::SetFixedDeltaTime(1.0f);
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ObjectCreatedDuringAnotherUpdateStartsAndUpdatesOnlyNextFrame) {
    engine::Time::SetFixedDeltaTime(1.0f);
    HookRecorder& spawner = Add(world.Create("spawner"), "s");
    bool spawned = false;
    spawner.onUpdate = [&] {
        // The callback runs in both frames stepped below, so the flag stops a second object from
        // being created in the later one.
        if (!spawned) {
            spawned = true;
            Add(world.Create("late"), "n");
        }
    };
    // The new recorder wakes inside s.Update. It gets no LateUpdate in this frame, although that
    // pass is still to come, because it has not had its Start.
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("s.Awake", "s.OnEnable", "s.Start", "s.Update", "n.Awake", "n.OnEnable",
                                    "s.LateUpdate"));
    // Pending Starts run before the Update pass, so n.Start comes even before the update of the
    // older s.
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("n.Start", "s.Update", "n.Update", "s.LateUpdate", "n.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentEnabledDuringAnotherUpdateNeverUpdatesBeforeItsStart) {
    engine::Time::SetFixedDeltaTime(1.0f);
    HookRecorder& first = Add(world.Create("first"), "f");
    HookRecorder& second = Add(world.Create("second"), "s");
    // Already awake but disabled, so the step below gives it no Start, and that Start is still
    // owed when it is enabled later.
    second.SetEnabled(false);
    world.Step();
    Take();

    // The recorder f updates before s, so s is enabled while the Update pass has yet to reach it.
    first.onUpdate = [&] { second.SetEnabled(true); };
    world.Step();
    // Enabled mid-frame, after its own turn would have come: its Start waits for the next frame.
    EXPECT_THAT(Take(), ElementsAre("f.Update", "s.OnEnable", "f.LateUpdate"));
    first.onUpdate = nullptr;
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("s.Start", "f.Update", "s.Update", "f.LateUpdate", "s.LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndReactivatingEnablesThemAgain) {
    GameObject& parent = world.Create("parent");
    GameObject& child = world.Create("child", &parent.transform());
    GameObject& hiddenChild = world.Create("hidden", &parent.transform());
    Add(parent, "p");
    Add(child, "c");
    // Switched off by its own flag before the recorder is added, so h never wakes, and toggling
    // the parent must not bring it in.
    hiddenChild.SetActive(false);
    Add(hiddenChild, "h");
    Take();

    parent.SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("p.OnDisable", "c.OnDisable"));
    // activeSelf is the object's own flag, which the parent does not touch; activeInHierarchy also
    // depends on the ancestors.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    engine::Time::SetFixedDeltaTime(1.0f);
    world.Step();
    EXPECT_THAT(Take(), IsEmpty());

    // Coming back gives OnEnable alone: Awake runs once in a component's life and is not repeated.
    parent.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("p.OnEnable", "c.OnEnable"));
    EXPECT_FALSE(hiddenChild.activeInHierarchy());
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisablesAndBackEnables) {
    GameObject& inactive = world.Create("inactive");
    inactive.SetActive(false);
    GameObject& object = world.Create("object");
    Add(object, "o");
    Take();

    // The object's own flag stays on; the move alone changes whether it is active in the
    // hierarchy, and the hook runs within the call.
    object.transform().SetParent(&inactive.transform());
    EXPECT_THAT(Take(), ElementsAre("o.OnDisable"));
    // A null parent makes it a root object again, with no inactive ancestor above it.
    object.transform().SetParent(nullptr);
    EXPECT_THAT(Take(), ElementsAre("o.OnEnable"));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesButKeepsItsObjectRunning) {
    engine::Time::SetFixedDeltaTime(1.0f);
    GameObject& object = world.Create("object");
    HookRecorder& a = Add(object, "a");
    Add(object, "b");
    world.Step();
    Take();

    // Disabling affects this component only, so b on the same object goes on updating.
    a.SetEnabled(false);
    EXPECT_FALSE(a.isActiveAndEnabled());
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable", "b.Update", "b.LateUpdate"));
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndOthersStillRun) {
    struct Throwing : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    engine::LogCapture log;
    engine::Time::SetFixedDeltaTime(1.0f);
    // Added before the good recorder, so the exception is thrown before g's turn in the Update
    // pass and would cut it off if it were not caught for each component.
    world.Add<Throwing>("bad");
    Add(world.Create("good"), "g");
    Take();
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("g.Start", "g.Update", "g.LateUpdate"));
    // One frame means one throw, and it must be logged once with the exception's text.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "boom"), 1);
}

} // namespace
