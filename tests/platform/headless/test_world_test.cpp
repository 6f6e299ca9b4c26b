/*
 * Steps a headless world frame by frame and checks injected touches, the scaled and unscaled
 * clocks, the limits on waiting, and repeatable random draws. Input and time scale are changed
 * between steps, and the results are read from the engine's global state or from what a component
 * noted during its Update. The order of injections and steps therefore decides what a frame sees.
 */
#include "platform/engine/input/input.hpp"
#include "platform/engine/math/random.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/engine/time/waits.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::TouchPhase;

namespace {

// Notes the touches each frame's Update saw.
class TouchProbe : public engine::Component {
public:
    std::vector<std::string> seen;

protected:
    void Update() override {
        std::string frame;
        for (const engine::Touch& touch : engine::Input::touches()) {
            static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
            frame += std::to_string(touch.fingerId) + ":" + names[static_cast<int>(touch.phase)] + "@" +
                     std::to_string(static_cast<int>(touch.position.x)) + " ";
        }
        seen.push_back(frame);
    }
};

TEST(TestWorldTest, InjectedTouchesGoThroughTheirPhases) {
    engine::TestWorld world;
    TouchProbe& probe = world.Add<TouchProbe>("probe");
    world.Step();
    world.TouchBegin(0, {10, 20});
    world.Step();
    world.Step();
    world.TouchMove(0, {30, 20});
    world.TouchBegin(1, {5, 5});
    world.Step();
    world.TouchEnd(0);
    world.Step();
    world.Step();
    EXPECT_THAT(probe.seen,
                testing::ElementsAre("", "0:Began@10 ", "0:Stationary@10 ", "0:Moved@30 1:Began@5 ",
                                     "0:Ended@30 1:Stationary@5 ", "1:Stationary@5 "));
    // Finger 0 is gone by this frame; what remains is finger 1, which has not moved.
    EXPECT_FLOAT_EQ(engine::Input::GetTouch(0).deltaPosition.x, 0.0f);
}

TEST(TestWorldTest, RealTimeStepsWhilePausedAndGameTimeStepsRefuseToSpin) {
    engine::TestWorld world;
    engine::LogCapture log;
    bool fired = false;
    struct Owner : engine::Component {};
    Owner& owner = world.Add<Owner>("owner");
    // The coroutine reaches its captures through this closure, so the closure has to stay alive
    // until the coroutine ends; a temporary lambda would not.
    auto routine = [&]() -> engine::Routine {
        co_await engine::WaitForSecondsRealtime{0.1f};
        fired = true;
    };
    owner.StartCoroutine(routine());
    engine::Time::SetTimeScale(0.0f);
    world.StepRealSeconds(0.1);
    EXPECT_TRUE(fired);
    EXPECT_DOUBLE_EQ(engine::Time::time(), 0.0);
    EXPECT_NEAR(engine::Time::unscaledTime(), 0.1, 1e-6);
    // Game time stands still at scale 0, so a second of it would never come; the call gives up
    // with one error.
    EXPECT_FALSE(world.StepSeconds(1.0));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "time scale is 0"), 1);

    engine::Time::SetTimeScale(2.0f);
    EXPECT_TRUE(world.StepSeconds(1.0));
    EXPECT_NEAR(engine::Time::time(), 1.0, 1e-6);
    // An equality can only be met if the frame count has not passed 50 yet.
    EXPECT_TRUE(world.StepUntil([] { return engine::Time::frameCount() == 50; }));
    EXPECT_FALSE(world.StepUntil([] { return false; }, 3));
}

TEST(TestWorldTest, RunsAreReproducible) {
    auto run = [] {
        engine::TestWorld world(42);
        std::vector<int> draws;
        for (int i = 0; i < 5; ++i) {
            world.Step();
            draws.push_back(engine::Random::Range(0, 1000));
        }
        return draws;
    };
    // Each run destroys its world before the other starts, so the shared seed is what makes the
    // draws agree.
    EXPECT_EQ(run(), run());
}

} // namespace
