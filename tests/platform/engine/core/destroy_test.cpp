/*
 * Checks when a destroy request takes effect: at the end of the frame, at once, after a delay, or
 * for one component alone. Recorder components write the hooks they receive into the fixture's
 * journal, so a test steps the world, takes the journal and compares the exact order. Engine
 * references are checked beside it, because they have to read null once their target is gone. A
 * test usually takes the journal once before its real step, to drop the lines from setting up.
 */
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/headless/test_world.hpp"
#include "tests/platform/engine/core/hook_recorder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::GameObject;
using engine::Ref;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class DestroyTest : public testing::Test {
protected:
    // A one-second fixed step keeps FixedUpdate out of the journals compared here, because the few
    // short frames stepped in those tests do not add up to a second.
    void SetUp() override { engine::Time::SetFixedDeltaTime(1.0f); }
    HookRecorder& Add(GameObject& object, const std::string& label) {
        return object.AddComponent<HookRecorder>(journal, label);
    }
    // The exchange leaves the journal empty, so the next check sees just the hooks that ran since
    // this call.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal; // outlives the world, whose teardown still writes to it
    engine::TestWorld world;
};

TEST_F(DestroyTest, DestroyWaitsForTheEndOfTheFrameThenReferencesReadNone) {
    GameObject& object = world.Create("doomed");
    GameObject& child = world.Create("child", &object.transform());
    HookRecorder& recorder = Add(object, "d");
    Add(child, "c");
    Ref<GameObject> objectRef(object);
    Ref<HookRecorder> componentRef(recorder);
    // The child is never destroyed directly; this reference shows that it goes down with its
    // parent.
    Ref<engine::Transform> childTransformRef(child.transform());
    world.Step();
    // Drops Awake, OnEnable, Start and the first frame's updates, which are not under test.
    Take();

    recorder.onUpdate = [&] { engine::Destroy(object); };
    world.Step();
    // Still updated for the rest of that frame, destroyed after LateUpdate.
    EXPECT_THAT(Take(), ElementsAre("d.Update", "c.Update", "d.LateUpdate", "c.LateUpdate", "d.OnDisable",
                                    "c.OnDisable", "d.OnDestroy", "c.OnDestroy"));
    EXPECT_EQ(objectRef, nullptr);
    EXPECT_EQ(componentRef, nullptr);
    EXPECT_EQ(childTransformRef, nullptr);
    EXPECT_EQ(world.world().objectCount(), 0u);
    // One more frame shows that the destroyed recorders are out of the update lists too.
    world.Step();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(DestroyTest, DestroyingOthersDuringIterationSkipsNobodyAndUpdatesNobodyTwice) {
    std::vector<HookRecorder*> recorders;
    for (int i = 0; i < 4; ++i) {
        const std::string label = std::to_string(i);
        recorders.push_back(&Add(world.Create(label), label));
    }
    world.Step();
    Take();
    // 1 destroys 0 (already updated) and 3 (not yet) immediately, in the middle of the Update pass.
    GameObject& zero = recorders[0]->gameObject();
    GameObject& three = recorders[3]->gameObject();
    recorders[1]->onUpdate = [&] {
        engine::DestroyImmediate(zero);
        engine::DestroyImmediate(three);
    };
    // The immediate destroys put their OnDisable and OnDestroy between 1.Update and 2.Update.
    // Removing 0, which lies before the current position, must not shift 2 out of its turn, and 3
    // must get no Update after its OnDestroy.
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("0.Update", "1.Update", "0.OnDisable", "0.OnDestroy", "3.OnDisable",
                                    "3.OnDestroy", "2.Update", "1.LateUpdate", "2.LateUpdate"));
}

TEST_F(DestroyTest, DestroyWithDelayUsesGameTime) {
    GameObject& object = world.Create("later");
    Ref<GameObject> ref(object);
    world.frameDeltaSec = 0.1f;
    engine::Destroy(object, 1.0f);
    // Nine frames of 0.1 s make 0.9 s, just short of the delay. The 20 frames at time scale 0 add
    // nothing, and the single frame after them reaches 1.0 s.
    world.Step(9);
    EXPECT_NE(ref, nullptr);
    engine::Time::SetTimeScale(0.0f);
    world.Step(20);
    EXPECT_NE(ref, nullptr) << "paused game time must hold a delayed destroy";
    engine::Time::SetTimeScale(1.0f);
    world.Step();
    EXPECT_EQ(ref, nullptr);
}

TEST_F(DestroyTest, DestroyingAComponentKeepsItsObject) {
    GameObject& object = world.Create("keeper");
    HookRecorder& recorder = Add(object, "r");
    Add(object, "s");
    Take();
    engine::Destroy(recorder);
    engine::Destroy(recorder); // twice is harmless
    // The destroy is pending during this frame, so r still gets its Start and updates. The
    // repeated request must not give a second OnDestroy.
    world.Step();
    EXPECT_THAT(Take(), ElementsAre("r.Start", "s.Start", "r.Update", "s.Update", "r.LateUpdate",
                                    "s.LateUpdate", "r.OnDisable", "r.OnDestroy"));
    ASSERT_EQ(object.componentCount(), 1u);
    EXPECT_EQ(object.GetComponents<HookRecorder>().size(), 1u);
}

TEST_F(DestroyTest, OnDestroyRunsOnlyForComponentsThatWoke) {
    GameObject& object = world.Create("sleeper");
    // Deactivated before the recorder is added, so its Awake never runs; without Awake there is no
    // OnDestroy either.
    object.SetActive(false);
    Add(object, "z");
    engine::Destroy(object);
    world.Step();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(DestroyTest, DestroyFromOnDestroyJoinsTheSameFlush) {
    struct Chain : engine::Component {
        Ref<GameObject> next;
        void OnDestroy() override {
            // The reference reads null when it was never set or its object is already gone, and
            // then there is nothing to pass on.
            if (next) {
                engine::Destroy(*next);
            }
        }
    };
    GameObject& second = world.Create("second");
    Ref<GameObject> secondRef(second);
    Chain& first = world.Add<Chain>("first");
    first.next = second;
    engine::Destroy(first.gameObject());
    // A single step has to be enough: the flush destroys first, whose OnDestroy requests second
    // while that flush is still running.
    world.Step();
    EXPECT_EQ(secondRef, nullptr);
}

} // namespace
