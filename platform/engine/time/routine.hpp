#pragma once

#include "platform/engine/base/object.hpp"

#include <coroutine>
#include <cstdint>
#include <exception>

namespace engine {

class RoutineState;

// Names one started routine; stays safe to use after the routine ended (it then reads as not running).
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint64_t serial = 0; // 0: no routine

    bool IsRunning() const;
    explicit operator bool() const { return serial != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// What every engine coroutine's promise carries: the routine it runs in and, when nested, the frame to go
// back to. Eager coroutines (tasks) join a routine of their own the first time they wait.
class RoutinePromiseBase {
public:
    RoutineState& Fiber();

    RoutineState* fiber = nullptr;
    std::coroutine_handle<> self;
    std::coroutine_handle<> continuation;
    ObjectId owner; // set for tasks started by a component's member coroutine
    std::exception_ptr error;
};

// A timed routine: a coroutine that waits with `co_await WaitForSeconds{0.5f}`, `NextFrame{}`,
// `EndOfFrame{}`, `WaitUntil{...}`, another Routine or a Task. Nothing runs until it is started with
// Component::StartCoroutine or awaited by another routine.
class Routine {
public:
    struct promise_type : RoutinePromiseBase {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it inside the awaiting one; its exceptions propagate to the awaiter.
    auto operator co_await() && noexcept;

    Handle Release() {
        Handle handle = _handle;
        _handle = {};
        return handle;
    }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

namespace detail {

// Reports an exception that escaped the outermost frame of a routine.
void ReportRoutineError(std::exception_ptr error);
void MarkFinished(RoutineState& fiber);
void SetCurrent(RoutineState& fiber, std::coroutine_handle<> frame);

struct RoutineFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Routine::Handle finishing) const noexcept {
        Routine::promise_type& promise = finishing.promise();
        if (promise.continuation) {
            SetCurrent(*promise.fiber, promise.continuation);
            return promise.continuation;
        }
        if (promise.error) {
            ReportRoutineError(promise.error);
        }
        MarkFinished(*promise.fiber);
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

struct NestedRoutineAwaiter {
    Routine::Handle child;

    NestedRoutineAwaiter(Routine::Handle handle) : child(handle) {}
    NestedRoutineAwaiter(NestedRoutineAwaiter&& other) noexcept : child(other.child) { other.child = {}; }
    ~NestedRoutineAwaiter() {
        if (child) {
            child.destroy();
        }
    }

    bool await_ready() const noexcept { return !child || child.done(); }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) {
        RoutineState& fiber = parent.promise().Fiber();
        child.promise().fiber = &fiber;
        child.promise().continuation = parent;
        SetCurrent(fiber, child);
        return child;
    }
    void await_resume() const {
        if (child && child.promise().error) {
            std::rethrow_exception(child.promise().error);
        }
    }
};

} // namespace detail

inline auto Routine::promise_type::final_suspend() noexcept {
    return detail::RoutineFinalAwaiter{};
}

inline auto Routine::operator co_await() && noexcept {
    return detail::NestedRoutineAwaiter(Release());
}

} // namespace engine
