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
    Journal* journal = nullptr;

protected:
    void FixedUpdate() override { journal->lines.push_back("FixedUpdate"); }
    void Update() override { journal->lines.push_back("Update"); }
    void LateUpdate() override { journal->lines.push_back("LateUpdate"); }
};

struct Hooks : engine::InputSource, engine::PhysicsStepper, engine::FrameService, engine::RenderHook {
    Journal* journal = nullptr;
    void PollInput() override { journal->lines.push_back("input"); }
    void StepPhysics(float stepSec) override {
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
    Journal journal;
    Hooks hooks;
    engine::TestWorld world;
};

TEST_F(FrameLoopTest, OneFrameRunsItsPhasesInOrder) {
    world.frameDeltaSec = 0.02f;
    auto routine = [this]() -> engine::Routine {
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
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 2.0f);
}

TEST_F(FrameLoopTest, RemovingAServiceDuringItsStepIsSafe) {
    struct SelfRemoving : engine::FrameService {
        int steps = 0;
        void StepFrame(const engine::FrameTime&) override {
            ++steps;
            engine::World::Current().RemoveFrameService(*this);
        }
    } selfRemoving;
    world.world().AddFrameService(selfRemoving);
    world.Step(3);
    EXPECT_EQ(selfRemoving.steps, 1);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "service frame 3"), 1);
}

TEST_F(FrameLoopTest, ExtensionsAreMadeOncePerWorld) {
    struct Counter {
        int value = 0;
    };
    world.world().Extension<Counter>().value = 4;
    EXPECT_EQ(world.world().Extension<Counter>().value, 4);
    engine::TestWorld other;
    EXPECT_EQ(other.world().Extension<Counter>().value, 0);
}

} // namespace
