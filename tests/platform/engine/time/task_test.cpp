/*
 * Checks how coroutines wait on engine tasks: by result, exception, cancellation or passing
 * frames. A test usually holds a TaskCompletionSource, starts a coroutine that awaits its task,
 * then completes the source by hand and reads what the coroutine wrote to the shared order list.
 * Completion resumes the waiter inside the completing call, so world.Step() is needed only where
 * frames must pass or a destroyed object must go.
 */
#include "platform/engine/core/world.hpp"
#include "platform/engine/time/task.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/engine/time/waits.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::NextFrame;
using engine::Routine;
using engine::Task;
using engine::TaskCompletionSource;
using testing::ElementsAre;

namespace {

class Host : public engine::Component {
public:
    // Points at the fixture's list. It must be set before Doubled gets past its await, which
    // writes through it unchecked.
    std::vector<std::string>* order = nullptr;

    // A member coroutine: owned by this component, cancelled when it is destroyed.
    Task<int> Doubled(Task<int> input) {
        // Destroying the component while the coroutine is suspended here cancels the returned
        // task, and the lines below never run.
        int value = co_await input;
        order->push_back("doubled " + std::to_string(value));
        co_return value * 2;
    }
};

class TaskTest : public testing::Test {
protected:
    std::vector<std::string> order;
    // Declared after order and before host: host is created from the world, and the list outlives
    // the components that point to it.
    engine::TestWorld world;
    Host& host = world.Add<Host>("host");
    void SetUp() override { host.order = &order; }
};

TEST_F(TaskTest, RoutineResumesWhenTheSourceCompletesDuringAFrame) {
    TaskCompletionSource<std::string> source;
    // The closure stays in a named local because the coroutine reaches its captures through it
    // after each suspension.
    auto routine = [&]() -> Routine {
        order.push_back("waiting");
        std::string answer = co_await source.task();
        order.push_back("got " + answer);
    };
    host.StartCoroutine(routine());
    world.Step(3);
    EXPECT_THAT(order, ElementsAre("waiting"));
    // No frame is stepped between this call and the next check, so the waiter must have resumed
    // inside SetResult.
    EXPECT_TRUE(source.SetResult(std::string("pong")));
    EXPECT_THAT(order, ElementsAre("waiting", "got pong"));
    EXPECT_FALSE(source.SetResult(std::string("again"))) << "a task completes once";
}

TEST_F(TaskTest, AlreadyCompletedTaskDoesNotSuspend) {
    auto routine = [&]() -> Routine {
        // The task is complete before it is awaited, so the routine runs to its end inside
        // StartCoroutine, without a frame.
        int value = co_await Task<int>::FromResult(7);
        order.push_back(std::to_string(value));
    };
    host.StartCoroutine(routine());
    EXPECT_THAT(order, ElementsAre("7"));
}

TEST_F(TaskTest, ExceptionsAndCancellationReachTheAwaiter) {
    TaskCompletionSource<int> failing;
    TaskCompletionSource<int> cancelled;
    auto routine = [&]() -> Routine {
        try {
            co_await failing.task();
        } catch (const std::runtime_error& error) {
            order.push_back(std::string("error ") + error.what());
        }
        try {
            co_await cancelled.task();
        } catch (const engine::TaskCancelled&) {
            order.push_back("cancelled");
        }
    };
    host.StartCoroutine(routine());
    // Resumes the routine, which catches the error and goes on to suspend on the second task;
    // Cancel then wakes it again.
    failing.SetException(std::make_exception_ptr(std::runtime_error("refused")));
    cancelled.Cancel();
    EXPECT_THAT(order, ElementsAre("error refused", "cancelled"));
    EXPECT_TRUE(cancelled.task().IsCancelled());
    EXPECT_TRUE(failing.task().IsFaulted());
    EXPECT_THROW(failing.task().Result(), std::runtime_error);
}

// With frames at 0 the loop is skipped, and the task completes in the same call that completes its
// input.
Task<int> AddAfterFrames(Task<int> input, int frames) {
    int value = co_await input;
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
    }
    co_return value + 1;
}

TEST_F(TaskTest, TaskCoroutinesChainAndWaitOnTheirOwn) {
    TaskCompletionSource<int> source;
    // The inner task turns 40 into 41 without waiting; the outer one waits two frames and then
    // gives 42.
    Task<int> chained = AddAfterFrames(AddAfterFrames(source.task(), 0), 2);
    int seen = 0;
    chained.Then([&](const Task<int>& done) { seen = done.Result(); });
    source.SetResult(40);
    // SetResult has carried the chain only as far as the outer task's first NextFrame.
    EXPECT_FALSE(chained.IsCompleted());
    world.Step(2);
    EXPECT_EQ(seen, 42);
}

TEST_F(TaskTest, TaskCoroutineExceptionIsStoredInItsTask) {
    auto throwing = []() -> Task<int> {
        // Suspending first makes the throw happen during world.Step(), not in the call that
        // creates the task.
        co_await NextFrame{};
        throw std::runtime_error("late failure");
    };
    Task<int> task = throwing();
    world.Step();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(TaskTest, ThenRunsAtOnceWhenCompleteAndIsSkippedWhenItsOwnerIsGone) {
    int calls = 0;
    Task<int>::FromResult(1).Then([&](const Task<int>&) { ++calls; });
    EXPECT_EQ(calls, 1);

    TaskCompletionSource<int> source;
    // Passing host ties the callback to that component's life, so completing the source later must
    // leave calls at 1.
    source.task().Then(host, [&](const Task<int>&) { ++calls; });
    engine::Destroy(host.gameObject());
    world.Step();
    source.SetResult(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(TaskTest, DestroyingTheOwnerCancelsItsMemberTaskAndItsAwaiters) {
    TaskCompletionSource<int> input;
    Task<int> doubled = host.Doubled(input.task());
    // The awaiting routine runs on a second object, so it survives the destruction of host and can
    // see the cancellation.
    auto& other = world.Add<Host>("other");
    auto awaiting = [&]() -> Routine {
        try {
            co_await doubled;
        } catch (const engine::TaskCancelled&) {
            order.push_back("awaiter saw cancel");
        }
    };
    other.StartCoroutine(awaiting());
    engine::Destroy(host.gameObject());
    world.Step();
    EXPECT_TRUE(doubled.IsCancelled());
    input.SetResult(5); // the owner is gone: its coroutine must not resume
    EXPECT_THAT(order, ElementsAre("awaiter saw cancel"));
}

TEST_F(TaskTest, VoidTasksComplete) {
    TaskCompletionSource<> source;
    auto routine = [&]() -> Routine {
        co_await source.task();
        order.push_back("done");
    };
    host.StartCoroutine(routine());
    source.SetResult();
    EXPECT_THAT(order, ElementsAre("done"));
}

TEST_F(TaskTest, ThrowingCallbackIsLoggedAndOthersStillRun) {
    engine::LogCapture log;
    TaskCompletionSource<int> source;
    int calls = 0;
    // Registered first, so its exception would stop the counting callback if SetResult let it
    // through.
    source.task().Then([](const Task<int>&) { throw std::runtime_error("callback broke"); });
    source.task().Then([&](const Task<int>&) { ++calls; });
    source.SetResult(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "callback broke"), 1);
}

} // namespace
