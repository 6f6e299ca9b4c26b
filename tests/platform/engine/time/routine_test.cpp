/*
 * Tests coroutine routines: when each kind of wait resumes within a frame, how nested routines and
 * exceptions behave, and what ends a routine. Owner notes each step with its frame number, so a
 * whole schedule can be compared as one list. StartCoroutine runs the body at once up to its first
 * wait; after that, routines advance only through world.Step, NextFrame and timed waits between
 * Update and LateUpdate, EndOfFrame after LateUpdate. The alive and ticks counters tell whether a
 * routine's frame still exists and how often it was resumed.
 */
#include "platform/engine/core/world.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/engine/time/waits.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::EndOfFrame;
using engine::NextFrame;
using engine::Routine;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;
using testing::ElementsAre;

namespace {

// Owns routines and notes the frame on which each step of them ran.
class Owner : public engine::Component {
public:
    std::vector<std::string> steps;
    void Note(const std::string& what) {
        steps.push_back(what + "@" + std::to_string(engine::Time::frameCount()));
    }

protected:
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
};

class RoutineTest : public testing::Test {
protected:
    void SetUp() override {
        world.frameDeltaSec = 0.1f;
        engine::Time::SetFixedDeltaTime(1.0f);
    }
    // Declared before the world: routines still running at teardown touch them while being destroyed.
    int alive = 0;
    int ticks = 0;
    engine::TestWorld world;
    // Created by the world above, so it has to be declared after it.
    Owner& owner = world.Add<Owner>("owner");
};

Routine Waits(Owner& owner) {
    owner.Note("begin");
    co_await NextFrame{};
    owner.Note("next");
    co_await WaitForSeconds{0.3f};
    owner.Note("game 0.3");
    co_await WaitForSecondsRealtime{0.2f};
    owner.Note("real 0.2");
}

// At 0.1 s a frame: begin runs in frame 1, NextFrame resumes in 2, the 0.3 s wait takes three
// frames to 5, and the 0.2 s wait two more to 7. Each resume falls between that frame's Update and
// LateUpdate.
TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenResumesAfterUpdate) {
    world.Step(); // frame 1
    owner.steps.clear();
    owner.StartCoroutine(Waits(owner));
    world.Step(6);
    EXPECT_THAT(owner.steps,
                ElementsAre("begin@1", "Update@2", "next@2", "LateUpdate@2", "Update@3", "LateUpdate@3",
                            "Update@4", "LateUpdate@4", "Update@5", "game 0.3@5", "LateUpdate@5", "Update@6",
                            "LateUpdate@6", "Update@7", "real 0.2@7", "LateUpdate@7"));
}

TEST_F(RoutineTest, GameTimeWaitsPauseAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    bool gameDone = false;
    bool realDone = false;
    // The lambda needs a name: a coroutine reaches its captures through the closure object, which
    // must outlive the last resume. A temporary would be gone after the StartCoroutine statement.
    auto gameWait = [&]() -> Routine {
        co_await WaitForSeconds{0.1f};
        gameDone = true;
    };
    auto realWait = [&]() -> Routine {
        co_await WaitForSecondsRealtime{0.1f};
        realDone = true;
    };
    owner.StartCoroutine(gameWait());
    owner.StartCoroutine(realWait());
    engine::Time::SetTimeScale(0.0f);
    // Real time moves on by 0.1 s while game time stands still, so only the realtime wait can
    // finish.
    world.StepRealSeconds(0.1);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);
    world.Step(10);
    EXPECT_FALSE(gameDone);
    engine::Time::SetTimeScale(1.0f);
    // The game wait kept its full 0.1 s through the pause, and one normal frame completes it.
    world.Step();
    EXPECT_TRUE(gameDone);
}

// A wait begun at the end of frame 2 resumes at the end of frame 3, not again in frame 2;
// otherwise both "end" notes would fall in one frame.
TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    auto routine = [&]() -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await EndOfFrame{};
            owner.Note("end");
        }
    };
    world.Step();
    owner.steps.clear();
    owner.StartCoroutine(routine());
    world.Step(2);
    EXPECT_THAT(owner.steps,
                ElementsAre("Update@2", "LateUpdate@2", "end@2", "Update@3", "LateUpdate@3", "end@3"));
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileCheckOncePerFrame) {
    bool open = false;
    int checks = 0;
    std::vector<std::string> order;
    auto routine = [&]() -> Routine {
        co_await engine::WaitUntil{[&] {
            ++checks;
            return open;
        }};
        order.push_back("until");
        co_await engine::WaitWhile{[&] { return open; }};
        order.push_back("while");
    };
    owner.StartCoroutine(routine());
    world.Step(3);
    // One check for each of the three steps, so StartCoroutine itself does not evaluate the
    // condition.
    EXPECT_EQ(checks, 3);
    open = true;
    // The first wait ends in this step, and the second one then holds for as long as open stays
    // true, including the two further steps below.
    world.Step();
    EXPECT_THAT(order, ElementsAre("until"));
    world.Step(2);
    open = false;
    world.Step();
    EXPECT_THAT(order, ElementsAre("until", "while"));
}

Routine Inner(std::vector<std::string>& order) {
    order.push_back("inner start");
    co_await NextFrame{};
    order.push_back("inner end");
}

Routine Outer(std::vector<std::string>& order) {
    order.push_back("outer start");
    // Runs Inner up to its own first wait straight away, so "inner start" is recorded before
    // StartCoroutine returns.
    co_await Inner(order);
    order.push_back("outer after inner");
    co_await Inner(order);
    order.push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirCaller) {
    std::vector<std::string> order;
    engine::RoutineHandle handle = owner.StartCoroutine(Outer(order));
    EXPECT_THAT(order, ElementsAre("outer start", "inner start"));
    // One step ends the first Inner, continues Outer and starts the second Inner: going back to
    // the caller costs no extra frame. Two NextFrame waits in total therefore take two steps.
    world.Step();
    EXPECT_THAT(order,
                ElementsAre("outer start", "inner start", "inner end", "outer after inner", "inner start"));
    EXPECT_TRUE(handle.IsRunning());
    world.Step();
    EXPECT_EQ(order.back(), "outer end");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, NestedRoutineExceptionReachesTheCallerAndAnEscapedOneIsLogged) {
    engine::LogCapture log;
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("inner failure");
    };
    std::string caught;
    auto catching = [&]() -> Routine {
        try {
            co_await failing();
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
    };
    // The same failure happens twice: once awaited by a routine that catches it, once with no
    // caller. The single log entry expected below shows that a caught exception is not logged.
    owner.StartCoroutine(catching());
    owner.StartCoroutine(failing());
    world.Step();
    EXPECT_EQ(caught, "inner failure");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "inner failure"), 1);
    EXPECT_EQ(world.world().routines().runningCount(), 0);
}

// Counts how many of its frames are alive, to prove stopped routines are destroyed, not leaked.
struct FrameProbe {
    int* alive;
    explicit FrameProbe(int* counter) : alive(counter) { ++*alive; }
    // A copy would lower the counter on destruction without having raised it.
    FrameProbe(const FrameProbe&) = delete;
    ~FrameProbe() { --*alive; }
};

Routine Forever(int* alive, int* ticks) {
    // Lives in the coroutine's frame, so its destructor runs when the frame is destroyed, even if
    // the routine is suspended inside the endless loop.
    FrameProbe probe(alive);
    for (;;) {
        co_await NextFrame{};
        ++*ticks;
    }
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsAndDestroysItsRoutines) {
    owner.StartCoroutine(Forever(&alive, &ticks));
    world.Step(2);
    EXPECT_EQ(ticks, 2);

    // Deactivation destroys the routine's frame at once: alive is 0 before any further step. The
    // destroyed object further down is checked only after a step.
    owner.gameObject().SetActive(false);
    EXPECT_EQ(alive, 0);
    owner.gameObject().SetActive(true); // reactivation does not bring it back
    world.Step(2);
    EXPECT_EQ(ticks, 2);

    owner.StartCoroutine(Forever(&alive, &ticks));
    EXPECT_EQ(alive, 1);
    engine::Destroy(owner.gameObject());
    world.Step();
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesRunning) {
    owner.StartCoroutine(Forever(&alive, &ticks));
    // Unlike deactivating the object, disabling the component leaves its routines alone, so three
    // steps still give three ticks.
    owner.SetEnabled(false);
    world.Step(3);
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, StopCoroutineAndStopAllCoroutinesEndOnlyTheOwnersRoutines) {
    Owner& other = world.Add<Owner>("other");
    engine::RoutineHandle first = owner.StartCoroutine(Forever(&alive, &ticks));
    owner.StartCoroutine(Forever(&alive, &ticks));
    other.StartCoroutine(Forever(&alive, &ticks));
    // Of three running routines this ends one, and StopAllCoroutines then ends the owner's other
    // one. The survivor belongs to the other component and accounts for the single tick.
    owner.StopCoroutine(first);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_EQ(alive, 2);
    owner.StopAllCoroutines();
    EXPECT_EQ(alive, 1);
    world.Step();
    EXPECT_EQ(ticks, 1);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    bool ranOn = false;
    auto selfStopping = [&]() -> Routine {
        FrameProbe probe(&alive);
        co_await NextFrame{};
        // Called from inside the routine, so its frame cannot be destroyed on the spot as it is
        // for a suspended one.
        owner.gameObject().SetActive(false);
        ranOn = true; // its frame is still running here; it ends at the next wait
        co_await NextFrame{};
        ADD_FAILURE() << "resumed after its owner was deactivated";
    };
    owner.StartCoroutine(selfStopping());
    world.Step(3);
    EXPECT_TRUE(ranOn);
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, StartOnInactiveObjectWarnsAndDoesNotRun) {
    engine::LogCapture log;
    owner.gameObject().SetActive(false);
    engine::RoutineHandle handle = owner.StartCoroutine(Forever(&alive, &ticks));
    // The handle is empty and the body never began: alive stays 0 because not even the probe on
    // its first line was built.
    EXPECT_FALSE(handle);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "inactive"), 1);
}

} // namespace
