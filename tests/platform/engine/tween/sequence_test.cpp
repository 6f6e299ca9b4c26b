/*
 * Checks how a sequence places tweens, callbacks and pauses on one timeline and plays them back.
 * The tests build a sequence from linear tweens on the fixture's floats, step the tween service by
 * chosen times, and compare the floats and the recorded callback names. Linear easing makes each
 * expected value a simple share of the elapsed time. Looping, nesting, restarting, killing and
 * refused steps are covered in the same way.
 */
#include "platform/engine/base/log.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "tests/platform/engine/tween/tween_fixture.hpp"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SequenceTest : public TweenFixture {
protected:
    // The tween keeps a reference to target, so the variable must outlive it.
    Tween Linear(float& target, float to, float durationSec) {
        return DOTween::To([&target] { return target; }, [&target](float v) { target = v; }, to, durationSec)
            .SetEase(Ease::Linear);
    }

    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
};

TEST_F(SequenceTest, StepsAndCallbacksKeepTheirPlacesOnTheTimeline) {
    Sequence s = DOTween::Sequence();
    // The first tween fills 0 to 1 s, the joined one 1 to 2 s and the inserted one 0.5 to 1 s. The
    // interval then runs to 2.5 s, where the last callback sits.
    s.Append(Linear(a, 1.0f, 1.0f))
        .AppendCallback(Record("mid"))
        .Join(Linear(b, 2.0f, 1.0f)) // starts with the callback at 1 s
        .Insert(0.5f, Linear(c, 4.0f, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback(Record("end"))
        .OnComplete(Record("complete"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    // State expected after one more half-second step. The fired list is cumulative, and atSec only
    // labels failures.
    struct Row {
        float atSec;
        float a, b, c;
        std::vector<std::string> fired;
    };
    const Row rows[] = {
        {0.5f, 0.5f, 0.0f, 0.0f, {}},
        {1.0f, 1.0f, 0.0f, 4.0f, {"mid"}},
        {1.5f, 1.0f, 1.0f, 4.0f, {"mid"}},
        {2.0f, 1.0f, 2.0f, 4.0f, {"mid"}},
        {2.5f, 1.0f, 2.0f, 4.0f, {"mid", "end", "complete"}},
    };
    for (const Row& row : rows) {
        Step(0.5f);
        EXPECT_FLOAT_EQ(a, row.a) << row.atSec;
        EXPECT_FLOAT_EQ(b, row.b) << row.atSec;
        EXPECT_FLOAT_EQ(c, row.c) << row.atSec;
        EXPECT_EQ(fired, row.fired) << row.atSec;
    }
    // Without SetAutoKill(false), a sequence is dropped once it completes.
    EXPECT_FALSE(s.IsActive());
}

// Value and total callback count after one quarter-second step. The unnamed namespace keeps this
// type apart from the different LoopRow in tween_test.cpp.
struct LoopRow {
    float a;
    int halfCalls;
};

struct SequenceLoopCase {
    LoopType loopType;
    std::vector<LoopRow> rows; // every 0.25 s of a 1 s step 0 -> 1 with a callback at 0.5 s, 2 loops
};

TEST_F(SequenceTest, LoopsOfEachTypeReplayStepsAndCallbacks) {
    const SequenceLoopCase cases[] = {
        // At exactly 1 s the second loop has begun, so a restarting timeline shows its start again.
        {LoopType::Restart,
         {{0.25f, 0}, {0.5f, 1}, {0.75f, 1}, {0.0f, 1}, {0.25f, 1}, {0.5f, 2}, {0.75f, 2}, {1.0f, 2}}},
        {LoopType::Yoyo,
         {{0.25f, 0}, {0.5f, 1}, {0.75f, 1}, {1.0f, 1}, {0.75f, 1}, {0.5f, 2}, {0.25f, 2}, {0.0f, 2}}},
        {LoopType::Incremental,
         {{0.25f, 0}, {0.5f, 1}, {0.75f, 1}, {1.0f, 1}, {1.25f, 1}, {1.5f, 2}, {1.75f, 2}, {2.0f, 2}}},
    };
    for (const SequenceLoopCase& loopCase : cases) {
        // Each case must start from 0 again, because the previous one leaves its own end value
        // here.
        a = 0.0f;
        int halfCalls = 0;
        bool completed = false;
        Sequence s = DOTween::Sequence();
        // The callback sits at the middle of the loop, so it fires at 0.5 s and 1.5 s in each
        // mode, including Yoyo's backward second loop.
        s.Append(Linear(a, 1.0f, 1.0f))
            .InsertCallback(0.5f, [&] { ++halfCalls; })
            .SetLoops(2, loopCase.loopType);
        s.OnComplete([&] { completed = true; });
        for (std::size_t i = 0; i < loopCase.rows.size(); ++i) {
            Step(0.25f);
            const float atSec = 0.25f * static_cast<float>(i + 1);
            EXPECT_NEAR(a, loopCase.rows[i].a, 1e-5f)
                << static_cast<int>(loopCase.loopType) << " at " << atSec;
            EXPECT_EQ(halfCalls, loopCase.rows[i].halfCalls)
                << static_cast<int>(loopCase.loopType) << " at " << atSec;
        }
        EXPECT_TRUE(completed);
    }
}

TEST_F(SequenceTest, AStepLongerThanTheLoopRendersEveryBoundaryInOrder) {
    Sequence s = DOTween::Sequence();
    s.AppendCallback(Record("start"))
        .Append(Linear(a, 1.0f, 1.0f))
        .AppendCallback(Record("end"))
        .SetLoops(3, LoopType::Restart);
    // Covers two whole loops and half of the third, so "start" fires three times, "end" twice, and
    // the value stops at 0.5.
    Step(2.5f);
    EXPECT_THAT(fired, ElementsAre("start", "end", "start", "end", "start"));
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, PausedKeptSequenceReplaysAndJumpsToTheEndWithoutCallbacks) {
    Sequence s = DOTween::Sequence();
    s.AppendCallback(Record("shown"))
        .Append(Linear(a, 1.0f, 1.0f))
        .InsertCallback(0.75f, Record("go"))
        .SetAutoKill(false)
        .Pause();
    // Paused time does not count, so even the callback at 0 s stays silent.
    Step(0.5f);
    EXPECT_THAT(fired, IsEmpty());
    // Restart also lifts the pause, so the next step plays from 0 s.
    s.Restart();
    Step(0.5f);
    EXPECT_THAT(fired, ElementsAre("shown"));
    // Jumps over the callback at 0.75 s without firing it; SetAutoKill(false) keeps the sequence
    // usable for the next replay.
    s.Complete(false);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_THAT(fired, ElementsAre("shown"));
    EXPECT_TRUE(s.IsActive());

    s.Restart();
    EXPECT_FLOAT_EQ(a, 0.0f);
    Step(1.0f);
    EXPECT_THAT(fired, ElementsAre("shown", "shown", "go"));
}

TEST_F(SequenceTest, StepCallbacksFireAndNestedSequencesPlayInside) {
    Sequence inner = DOTween::Sequence();
    inner.Append(Linear(b, 1.0f, 0.5f).OnComplete(Record("b done"))).AppendCallback(Record("inner end"));
    Sequence outer = DOTween::Sequence();
    // The inner sequence takes 0.5 to 1 s of the outer one. At 0.75 s its tween is therefore half
    // done, and at 1 s the callbacks run from the innermost step outwards.
    outer.Append(Linear(a, 1.0f, 0.5f).OnStart(Record("a start"))).Append(inner).OnComplete(Record("outer"));
    Step(0.75f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_THAT(fired, ElementsAre("a start"));
    Step(0.25f);
    EXPECT_THAT(fired, ElementsAre("a start", "b done", "inner end", "outer"));
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(SequenceTest, KillingTheSequenceStopsItsSteps) {
    Sequence s = DOTween::Sequence();
    s.Append(Linear(a, 1.0f, 1.0f)).AppendCallback(Record("end"));
    Step(0.25f);
    // The step tween must stop along with its sequence, leaving the value where 0.25 s had brought
    // it.
    s.Kill();
    Step(1.0f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_THAT(fired, IsEmpty());
}

TEST_F(SequenceTest, AStartedTweenIsRefusedWithAWarning) {
    std::vector<std::string> warnings;
    // The callback holds a reference to the local list, so it is unsubscribed before the test
    // ends.
    const auto subscription = Log::Subscribe([&](const LogEntry& entry) {
        if (entry.level == LogLevel::Warning) {
            warnings.push_back(entry.text);
        }
    });
    Tween running = Linear(a, 1.0f, 1.0f);
    Step(0.25f);
    Sequence s = DOTween::Sequence();
    // The refused tween leaves no gap: the second one starts at 0 s and the whole lasts 1 s
    // instead of 2.
    s.Append(running).Append(Linear(b, 1.0f, 1.0f));
    Log::Unsubscribe(subscription);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.75f); // still playing on its own
    EXPECT_FLOAT_EQ(b, 0.5f);
}

} // namespace
} // namespace engine
