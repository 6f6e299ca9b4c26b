/*
 * Checks the life of a single tween: easing, delay, loops, pausing, jumping, killing and reuse of
 * its handle. The tests animate a float through a getter and a setter, step the service by chosen
 * times, and compare the value and the recorded callbacks. A tween is dropped after completing
 * unless SetAutoKill(false) keeps it, so tests that query or replay a finished tween set that
 * first. Both clocks advance together unless a test steps them apart.
 */
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "tests/platform/engine/tween/tween_fixture.hpp"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TweenTest : public TweenFixture {
protected:
    // The tween calls back into the fixture, so it must be killed before the fixture goes away;
    // TearDown sees to that.
    Tween FloatTween(float to, float durationSec) {
        return DOTween::To([this] { return value; }, [this](float v) { value = v; }, to, durationSec);
    }

    float value = 0.0f;
};

// The expected value is 10 times the curve at afterSec / 2: OutQuad after 1 s gives 10 * 0.75 =
// 7.5.
struct EaseAtTime {
    Ease ease;
    float afterSec;
    float expected; // a tween of 0 -> 10 over 2 s
};

TEST_F(TweenTest, ValuesFollowTheEaseOverTime) {
    const EaseAtTime cases[] = {
        {Ease::Linear, 0.5f, 2.5f},       {Ease::Linear, 2.0f, 10.0f},    {Ease::OutQuad, 1.0f, 7.5f},
        {Ease::InCubic, 1.0f, 1.25f},     {Ease::OutBack, 1.0f, 10.877f}, {Ease::InOutSine, 0.5f, 1.4645f},
        {Ease::OutBounce, 1.5f, 9.7266f}, {Ease::InExpo, 1.0f, 0.3125f},
    };
    for (const EaseAtTime& c : cases) {
        value = 0.0f;
        FloatTween(10.0f, 2.0f).SetEase(c.ease);
        // The small margin keeps rounding in t from adding an extra step.
        for (float t = 0.0f; t < c.afterSec - 1e-4f; t += 0.25f) {
            Step(0.25f);
        }
        EXPECT_NEAR(value, c.expected, 1e-3f) << EaseName(c.ease) << " after " << c.afterSec << " s";
        // Most cases stop before the 2 s are over, and a surviving tween would go on writing to
        // value during the next case.
        Tweens().KillAll();
    }
}

TEST_F(TweenTest, WaitsForItsDelayThenStartsAndCompletes) {
    // The delay comes before the duration, so the tween starts at 0.5 s and ends at 1.5 s.
    FloatTween(4.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart(Record("start"))
        .OnComplete(Record("complete"))
        .OnKill(Record("kill"));
    Step(0.25f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_THAT(fired, IsEmpty());
    Step(0.5f); // 0.25 s past the delay
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_THAT(fired, ElementsAre("start"));
    // Reaches 1.75 s in total. Completing comes first, and the automatic kill follows in the same
    // step.
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_THAT(fired, ElementsAre("start", "complete", "kill"));
}

// stepSec is the time added by this row, while completedLoops is the total so far.
struct LoopRow {
    float stepSec;
    float expected;
    int completedLoops;
};

struct LoopCase {
    LoopType loopType;
    std::vector<LoopRow> rows; // a linear tween of 0 -> 1 over 1 s, 3 loops
};

TEST_F(TweenTest, LoopTypesRepeatAsTheyShouldKeepingTheLeftoverTime) {
    // The steps reach 0.5, 1.25, 2.25 and 7.25 s. At 1.25 s the second loop is 0.25 s in: Restart
    // shows 0.25, Yoyo runs backwards and shows 0.75, Incremental adds the first loop and shows
    // 1.25.
    const LoopCase cases[] = {
        {LoopType::Restart, {{0.5f, 0.5f, 0}, {0.75f, 0.25f, 1}, {1.0f, 0.25f, 2}, {5.0f, 1.0f, 3}}},
        {LoopType::Yoyo, {{0.5f, 0.5f, 0}, {0.75f, 0.75f, 1}, {1.0f, 0.25f, 2}, {5.0f, 1.0f, 3}}},
        {LoopType::Incremental, {{0.5f, 0.5f, 0}, {0.75f, 1.25f, 1}, {1.0f, 2.25f, 2}, {5.0f, 3.0f, 3}}},
    };
    for (const LoopCase& c : cases) {
        value = 0.0f;
        int stepCompletes = 0;
        // Keeping the tween alive lets the handle report its loops and completion after the last
        // row.
        Tween tween = FloatTween(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.loopType).SetAutoKill(false);
        tween.OnStepComplete([&] { ++stepCompletes; });
        for (const LoopRow& row : c.rows) {
            Step(row.stepSec);
            EXPECT_NEAR(value, row.expected, 1e-5f)
                << static_cast<int>(c.loopType) << " after +" << row.stepSec;
            EXPECT_EQ(tween.CompletedLoops(), row.completedLoops);
        }
        // One call per loop, the last one included, even though the final step runs far past the
        // end.
        EXPECT_EQ(stepCompletes, 3);
        EXPECT_TRUE(tween.IsComplete());
        tween.Kill();
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    bool completed = false;
    Tween tween = FloatTween(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    tween.OnComplete([&] { completed = true; });
    for (int i = 0; i < 41; ++i) {
        Step(0.125f);
    }
    EXPECT_NEAR(value, 0.25f, 1e-5f); // 5.125 s: loop 10, played forwards, 0.125 s in
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_FALSE(completed);
    tween.Complete();
    EXPECT_TRUE(tween.IsActive()); // an endless tween has no end to jump to
}

TEST_F(TweenTest, RealTimeTweensMoveWhileGameTimeIsStopped) {
    float gameValue = 0.0f;
    DOTween::To([&] { return gameValue; }, [&](float v) { gameValue = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    FloatTween(1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // The first argument is game time and the second real time, so only the tween with
    // SetUpdate(true) may move.
    Step(0.0f, 0.25f); // time scale 0
    EXPECT_EQ(gameValue, 0.0f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    Step(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(gameValue, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, DelayedCallsRunOnRealOrGameTimeAndCanBeCancelled) {
    DOVirtual::DelayedCall(0.1f, Record("real"));
    // Passing false puts the call on game time; the default is real time.
    DOVirtual::DelayedCall(0.1f, Record("game"), false);
    Tween cancelled = DOVirtual::DelayedCall(0.1f, Record("cancelled"));
    cancelled.Kill();
    Step(0.0f, 0.05f);
    EXPECT_THAT(fired, IsEmpty());
    // Real time reaches 0.1 s here while game time is still 0, so only one of the two calls runs.
    Step(0.0f, 0.05f);
    EXPECT_THAT(fired, ElementsAre("real"));
    Step(0.1f, 0.0f);
    EXPECT_THAT(fired, ElementsAre("real", "game"));
    EXPECT_FALSE(cancelled.IsActive());
}

TEST_F(TweenTest, KeptAliveTweenStaysAfterCompletingAndReplaysOnRestart) {
    int completions = 0;
    Tween tween = FloatTween(2.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    tween.OnComplete([&] { ++completions; });
    // Overshoots the end by half a second. The tween is then complete and no longer playing, but
    // its handle still works.
    Step(1.5f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Restart();
    EXPECT_EQ(value, 0.0f); // back to the start value at once
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    Step(0.5f);
    // The replay counts as a completion of its own.
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, PauseGotoAndCompleteWithoutCallbacks) {
    Tween tween = FloatTween(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Record("complete"));
    Step(0.25f);
    tween.Pause();
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    // Moves the value at once but does not lift the pause.
    tween.Goto(0.75f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    Step(0.125f);
    EXPECT_FLOAT_EQ(value, 0.875f);
    // Ends the tween without its callback. It is still dropped afterwards, because auto-kill was
    // left on.
    tween.Complete(false);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_THAT(fired, IsEmpty());
}

TEST_F(TweenTest, RelativeAndFromTweens) {
    value = 3.0f;
    // The 2 is added to the value at the start, so the tween ends at 3 + 2 = 5.
    FloatTween(2.0f, 1.0f).SetEase(Ease::Linear).SetRelative();
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);

    // Runs from 9 back to the current 5, so halfway it shows 7.
    FloatTween(9.0f, 1.0f).SetEase(Ease::Linear).From();
    EXPECT_FLOAT_EQ(value, 9.0f); // shown at once
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 7.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, KillTweensOfATargetLeavesOthersRunning) {
    int a = 0;
    int b = 0;
    float other = 0.0f;
    // The target is only a tag to find the tween by; the int behind the address is never read.
    FloatTween(1.0f, 1.0f).SetEase(Ease::Linear).SetTarget(&a).OnKill(Record("a1"));
    DOVirtual::DelayedCall(0.5f, Record("a2")).SetTarget(&a);
    DOTween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetTarget(&b);
    Step(0.25f);
    // Counts the delayed call as well as the tween. The call is dropped before its 0.5 s are up,
    // so "a2" never fires.
    EXPECT_EQ(DOKill(&a), 2);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(other, 0.75f);
    EXPECT_THAT(fired, ElementsAre("a1"));
    EXPECT_EQ(Tweens().ActiveCount(), 1);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    int target = 0;
    FloatTween(8.0f, 1.0f).SetTarget(&target).OnComplete(Record("complete"));
    Step(0.1f);
    // Passing true finishes the tween before killing it, so the end value is written and
    // OnComplete runs.
    EXPECT_EQ(DOKill(&target, true), 1);
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_THAT(fired, ElementsAre("complete"));
}

TEST_F(TweenTest, TweensCreatedDuringAStepStartOnTheNextStep) {
    float second = 0.0f;
    // The new tween is created in the middle of a step and must not use up that step's time; it
    // first moves with the next one.
    FloatTween(1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        DOTween::To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Step(0.5f);
    EXPECT_EQ(second, 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(second, 0.25f);
}

TEST_F(TweenTest, AStaleHandleDoesNotReachTheRecycledTween) {
    Tween first = FloatTween(1.0f, 1.0f);
    first.Kill();
    Step(0.1f); // returned to the pool
    Tween second = FloatTween(1.0f, 1.0f).SetEase(Ease::Linear);
    // The new tween may occupy the slot that the old handle pointed to, so calls through that
    // handle must do nothing.
    first.Kill();
    first.Pause();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, ACallbackMayKillItsOwnTween) {
    // Declared before it is assigned so that the callback can capture it by reference and find the
    // finished handle when it runs.
    Tween tween;
    tween = FloatTween(1.0f, 1.0f).SetLoops(-1).OnStepComplete([&] { tween.Kill(); }).OnKill(Record("kill"));
    // Passes the end of the first loop, where the callback kills the tween. The next step shows
    // that nothing runs again and that OnKill fired only once.
    Step(1.5f);
    Step(1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_THAT(fired, ElementsAre("kill"));
}

} // namespace
} // namespace engine
