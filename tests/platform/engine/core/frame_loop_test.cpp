/*
 * Checks the order of work within one frame and the clocks that drive it. The fixture plugs one
 * object into the world as input source, physics stepper, frame service and render hook, and adds
 * a component with the three step hooks; they write to a shared journal. Tests set the frame
 * length, step the world and read the journal. Later tests first strip these writers out, so that
 * the journal holds just the components they add, and check that order survives removals.
 */
#include "platform/engine/core/world.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/engine/time/waits.hpp"
#include "platform/headless/test_world.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace {

// Every hook of the loop writes into one journal, so the test reads the order of one frame.
struct Journal {
    std::vector<std::string> lines;
};

class Phases : public engine::Component {
public:
    // Has to be set before the next step, because the hooks use it without a null check.
    Journal* journal = nullptr;

protected:
    void FixedUpdate() override { journal->lines.push_back("FixedUpdate"); }
    void Update() override { journal->lines.push_back("Update"); }
    void LateUpdate() override { journal->lines.push_back("LateUpdate"); }
};

// One object fills the four roles that the world calls outside components, so a single pointer can
// be registered for each of them.
struct Hooks : engine::InputSource, engine::PhysicsStepper, engine::FrameService, engine::RenderHook {
    Journal* journal = nullptr;
    void PollInput() override { journal->lines.push_back("input"); }
    void StepPhysics(float stepSec) override {
        // std::to_string writes six decimals, so a step of 0.02 s reads "physics 0.020000".
        journal->lines.push_back("physics " + std::to_string(stepSec));
    }
    void StepFrame(const engine::FrameTime& time) override {
        journal->lines.push_back("service frame " + std::to_string(time.frameCount));
    }
    void Render() override { journal->lines.push_back("render"); }
};

class FrameLoopTest : public testing::Test {
protected:
    void SetUp() override {
        hooks.journal = &journal;
        world.world().SetInputSource(&hooks);
        world.world().SetPhysicsStepper(&hooks);
        world.world().SetRenderHook(&hooks);
        world.world().AddFrameService(hooks);
        world.Add<Phases>("phases").journal = &journal;
    }
    // Leaves the journal to the components a test adds, one fixed step per frame.
    void OnlyComponentsFromHere() {
        world.world().SetInputSource(nullptr);
        world.world().SetPhysicsStepper(nullptr);
        world.world().SetRenderHook(nullptr);
        world.world().RemoveFrameService(hooks);
        // Destroy only queues the object. The step below carries it out, and the lines that Phases
        // still writes during that frame are cleared afterwards.
        Destroy(world.world().FindObjectOfType<Phases>()->gameObject());
        world.frameDeltaSec = engine::Time::fixedDeltaTime();
        world.Step();
        journal.lines.clear();
    }

    // The journal and the hooks are declared before the world, so they are destroyed after it; the
    // world holds pointers to the hooks until then.
    Journal journal;
    Hooks hooks;
    engine::TestWorld world;
};

TEST_F(FrameLoopTest, OneFrameRunsItsPhasesInOrder) {
    // Exactly one fixed step long, so FixedUpdate and physics appear once each.
    world.frameDeltaSec = 0.02f;
    // A coroutine lambda reads its captured this from the closure object, not from the coroutine's
    // own frame. The closure therefore needs a name that lives until the routine has finished;
    // calling a temporary would leave the capture dangling after the first suspension.
    auto routine = [this]() -> engine::Routine {
        // The routine is started before the step, so this wait ends within that same step, after
        // Update and ahead of the frame services.
        co_await engine::NextFrame{};
        journal.lines.push_back("routine");
        co_await engine::EndOfFrame{};
        journal.lines.push_back("end of frame");
    };
    world.world().FindObjectOfType<Phases>()->StartCoroutine(routine());
    world.Step();
    EXPECT_THAT(journal.lines, ElementsAre("input", "FixedUpdate", "physics 0.020000", "Update", "routine",
                                           "service frame 1", "LateUpdate", "render", "end of frame"));
}

TEST_F(FrameLoopTest, FixedStepsAreClampedAfterAStallAndTheRestIsDropped) {
    world.world().maxFixedStepsPerFrame = 3;
    world.frameDeltaSec = 0.3f; // 15 fixed steps of game time, under the 1/3 s delta cap
    // The frame asks for 15 steps, the limit lets 3 run and the other 12 are dropped. Had they
    // been carried over, the 0.02 s frame below would again run 3 steps instead of 1.
    world.Step();
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "FixedUpdate"), 3);
    journal.lines.clear();
    world.frameDeltaSec = 0.02f;
    world.Step();
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "FixedUpdate"), 1)
        << "no catching up on the stalled frame's time";
}

TEST_F(FrameLoopTest, TimeScalesGameTimeButNotRealTime) {
    world.frameDeltaSec = 0.1f;
    engine::Time::SetTimeScale(0.5f);
    // Four frames of 0.1 s at half speed give 0.4 s of real time and 0.2 s of game time.
    world.Step(4);
    EXPECT_NEAR(engine::Time::time(), 0.2, 1e-6);
    EXPECT_NEAR(engine::Time::unscaledTime(), 0.4, 1e-6);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.1f);
    EXPECT_EQ(engine::Time::frameCount(), 4);

    engine::Time::SetTimeScale(-1.0f); // refused
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);

    world.frameDeltaSec = 2.0f; // a stall: game time moves at most the delta cap
    engine::Time::SetTimeScale(1.0f);
    world.Step();
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), engine::Time::maximumDeltaTime());
    // The cap applies to game time alone; the unscaled delta reports the whole stall.
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 2.0f);
}

TEST_F(FrameLoopTest, RemovingAServiceDuringItsStepIsSafe) {
    struct SelfRemoving : engine::FrameService {
        int steps = 0;
        void StepFrame(const engine::FrameTime&) override {
            ++steps;
            // Changes the world's list of services while the world is walking through it.
            engine::World::Current().RemoveFrameService(*this);
        }
    } selfRemoving;
    world.world().AddFrameService(selfRemoving);
    world.Step(3);
    EXPECT_EQ(selfRemoving.steps, 1);
    // The fixture's own service must still be called in the third frame, so the removal took out
    // just the one entry.
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "service frame 3"), 1);
}

// Per-step hooks written by each type that overrides them: inherited, added, and one that stops itself by
// calling the engine's default.
class UpdateOnly : public engine::Component {
public:
    Journal* journal = nullptr;
    std::string label;

protected:
    void Update() override { journal->lines.push_back(label + ".Update"); }
};
// Overrides LateUpdate itself and inherits Update, so the engine has to notice both the type's own
// override and that of its base.
class UpdateAndLate : public UpdateOnly {
protected:
    void LateUpdate() override { journal->lines.push_back(label + ".LateUpdate"); }
};
class FixedTwice : public engine::Component {
public:
    Journal* journal = nullptr;
    int calls = 0;

protected:
    void FixedUpdate() override {
        journal->lines.push_back("twice.FixedUpdate");
        if (++calls == 2) {
            // Reaching the engine's default tells the engine that this component needs no more
            // FixedUpdate calls, so a third one must not come.
            Component::FixedUpdate();
        }
    }
};
class NoSteps : public engine::Component {};

TEST_F(FrameLoopTest, EachStepHookRunsForTheTypesThatOverrideItInCreationOrder) {
    OnlyComponentsFromHere();
    auto& late = world.Add<UpdateAndLate>("a");
    late.journal = &journal;
    late.label = "a";
    world.Add<NoSteps>("idle");
    world.Add<FixedTwice>("twice").journal = &journal;
    auto& plain = world.Add<UpdateOnly>("b");
    plain.journal = &journal;
    plain.label = "b";
    // With one fixed step per frame, the "twice" line appears in the first two frames and is
    // missing from the third. Within a pass a comes before b, as they were created, and the idle
    // component in between leaves no trace.
    world.Step(3);
    EXPECT_THAT(journal.lines,
                ElementsAre("twice.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "twice.FixedUpdate",
                            "a.Update", "b.Update", "a.LateUpdate", "a.Update", "b.Update", "a.LateUpdate"));
}

TEST_F(FrameLoopTest, HooksAndSearchesKeepCreationOrderAcrossManyRemovals) {
    OnlyComponentsFromHere();
    std::vector<UpdateOnly*> alive;
    int made = 0;
    auto add = [&](int count) {
        for (int i = 0; i < count; ++i) {
            auto& added = world.Add<UpdateOnly>("u");
            added.journal = &journal;
            // The counter is not reset between rounds, so a label is never reused and a mix-up of
            // old and new components would show.
            added.label = std::to_string(made++);
            alive.push_back(&added);
        }
    };
    // Rounds of removals from the front, the middle and the back, below and past the point where the
    // lists squeeze out their holes, each followed by new components.
    add(40);
    // The rounds start with 40, 39, 25 and 22 components and remove 6, 19, 8 and 21. The first,
    // for example, drops indexes 0, 7, 14, 21, 28 and 35, which leaves 34, and the five new ones
    // bring it to 39.
    for (std::size_t removeEvery : {7u, 2u, 3u, 1u}) {
        std::vector<UpdateOnly*> kept;
        for (std::size_t i = 0; i < alive.size(); ++i) {
            // The last entry is spared, so even the round that removes every component leaves one
            // old one in front of the five new ones.
            if (i % removeEvery == 0 && i + 1 != alive.size()) {
                Destroy(*alive[i]);
            } else {
                kept.push_back(alive[i]);
            }
        }
        alive = kept;
        add(5);
        // The removed components still update in this frame and are destroyed at its end, so its
        // journal is thrown away and the next frame is the one compared.
        world.Step();
        journal.lines.clear();
        world.Step();
        std::vector<std::string> expected;
        for (UpdateOnly* component : alive) {
            expected.push_back(component->label + ".Update");
        }
        EXPECT_EQ(journal.lines, expected) << "after removing every " << removeEvery;
        std::vector<UpdateOnly*> found = world.world().FindObjectsOfType<UpdateOnly>();
        // Searches must give the same creation order as the hooks, with no removed component among
        // the results.
        EXPECT_EQ(found, alive);
    }
}

TEST_F(FrameLoopTest, ExtensionsAreMadeOncePerWorld) {
    struct Counter {
        int value = 0;
    };
    world.world().Extension<Counter>().value = 4;
    EXPECT_EQ(world.world().Extension<Counter>().value, 4);
    // A second world beside the first gets a Counter of its own, still at its default of 0.
    engine::TestWorld other;
    EXPECT_EQ(other.world().Extension<Counter>().value, 0);
}

} // namespace
