#pragma once

#include "platform/engine/time/routine.hpp"
#include "platform/engine/time/routine_state.hpp"

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;

// The error a cancelled task completes with.
class TaskCancelled : public std::runtime_error {
public:
    TaskCancelled() : std::runtime_error("task cancelled") {}
};

namespace detail {

// Completion shared by a task's producer and its consumers; everything happens on the main thread.
class TaskStateBase {
public:
    bool done = false;
    bool cancelled = false;
    std::exception_ptr error;

    // Marks the task complete, then resumes the routines awaiting it and runs its callbacks, in that order.
    void Complete();
    void AddWaiter(RoutineHandle waiter) { _waiters.push_back(waiter); }
    void AddCallback(std::function<void()> callback);

private:
    std::vector<RoutineHandle> _waiters;
    std::vector<std::function<void()>> _callbacks;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    std::optional<T> value;
};

template <>
class TaskState<void> : public TaskStateBase {};

RoutineHandle HandleOf(const RoutineState& fiber);
bool IsAlive(ObjectId id);

} // namespace detail

template <class T>
class TaskPromise;

// An asynchronous result that completes on the main thread. Produced by a TaskCompletionSource or by a
// coroutine returning Task<T> (which starts at once, like a call, and runs in its own routine when it
// waits). Consumers `co_await` it inside routines and tasks (the result, or its exception rethrown) or
// register Then callbacks.
template <class T = void>
class Task {
public:
    using promise_type = TaskPromise<T>;
    using State = detail::TaskState<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value) {
        auto state = std::make_shared<State>();
        state->value = std::move(value);
        state->done = true;
        return Task(state);
    }
    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<State>();
        state->error = error;
        state->done = true;
        return Task(state);
    }

    bool IsValid() const { return _state != nullptr; }
    bool IsCompleted() const { return _state && _state->done; }
    bool IsFaulted() const { return IsCompleted() && _state->error && !_state->cancelled; }
    bool IsCancelled() const { return IsCompleted() && _state->cancelled; }
    std::exception_ptr Error() const { return _state ? _state->error : nullptr; }

    // The value of a completed task; rethrows its exception; throws std::logic_error while pending.
    decltype(auto) Result() const {
        if (!IsCompleted()) {
            throw std::logic_error("task result read before completion");
        }
        if (_state->error) {
            std::rethrow_exception(_state->error);
        }
        if constexpr (!std::is_void_v<T>) {
            return static_cast<const T&>(*_state->value);
        }
    }

    // Runs `callback` with the completed task: at once when already complete, otherwise on completion.
    void Then(std::function<void(const Task&)> callback) const {
        // Weak, so a task that never completes does not keep itself alive through its own callback.
        std::weak_ptr<State> weak = _state;
        _state->AddCallback([weak, callback = std::move(callback)] {
            if (auto state = weak.lock()) {
                callback(Task(state));
            }
        });
    }
    // The same, skipped when `owner` is gone by then.
    void Then(const Object& owner, std::function<void(const Task&)> callback) const {
        ObjectId ownerId = owner.id();
        Then([ownerId, callback = std::move(callback)](const Task& task) {
            if (detail::IsAlive(ownerId)) {
                callback(task);
            }
        });
    }

    struct Awaiter {
        std::shared_ptr<State> state;

        bool await_ready() const noexcept { return state->done; }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> frame) const {
            RoutineState& fiber = frame.promise().Fiber();
            fiber.Suspend(frame, WaitKind::Task);
            state->AddWaiter(detail::HandleOf(fiber));
        }
        T await_resume() const {
            if (state->error) {
                std::rethrow_exception(state->error);
            }
            if constexpr (!std::is_void_v<T>) {
                return *state->value;
            }
        }
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

private:
    std::shared_ptr<State> _state;
};

// The producer side of a Task: complete it once with a value, an exception or a cancellation; later
// attempts are ignored and return false.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> task() const { return Task<T>(_state); }
    bool IsDone() const { return _state->done; }

    template <class U = T>
    requires(!std::is_void_v<T> && std::convertible_to<U, T>) bool SetResult(U&& value) {
        if (_state->done) {
            return false;
        }
        _state->value.emplace(std::forward<U>(value));
        _state->Complete();
        return true;
    }
    bool SetResult() requires std::is_void_v<T> {
        if (_state->done) {
            return false;
        }
        _state->Complete();
        return true;
    }
    bool SetException(std::exception_ptr error) {
        if (_state->done) {
            return false;
        }
        _state->error = error;
        _state->Complete();
        return true;
    }
    bool Cancel() {
        if (_state->done) {
            return false;
        }
        _state->cancelled = true;
        _state->error = std::make_exception_ptr(TaskCancelled());
        _state->Complete();
        return true;
    }

private:
    std::shared_ptr<detail::TaskState<T>> _state;
};

namespace detail {

template <class T>
class TaskPromiseBase : public RoutinePromiseBase {
public:
    TaskPromiseBase() = default;
    // A member coroutine of a component is owned by it: destroying the component cancels the task.
    // (Checked as a cast so a closure type, incomplete inside its own body, simply does not match.)
    template <class Owner, class... Args>
    requires requires(Owner& candidate) { static_cast<const Component&>(candidate); }
    TaskPromiseBase(Owner& ownerComponent, Args&&...) {
        owner = static_cast<const Object&>(ownerComponent).id();
    }
    ~TaskPromiseBase() {
        // Destroyed before finishing: its routine was stopped (owner destroyed, or the world closed).
        if (!state->done) {
            state->cancelled = true;
            state->error = std::make_exception_ptr(TaskCancelled());
            state->Complete();
        }
    }

    Task<T> get_return_object() {
        self = std::coroutine_handle<TaskPromise<T>>::from_promise(static_cast<TaskPromise<T>&>(*this));
        return Task<T>(state);
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
        struct FinalAwaiter {
            TaskPromiseBase& promise;
            bool await_ready() const noexcept { return false; }
            bool await_suspend(std::coroutine_handle<>) const noexcept {
                // The frame ends right after this; its routine (if it had one) must not touch it again.
                if (promise.fiber) {
                    MarkFinished(*promise.fiber);
                    promise.fiber->top = {};
                }
                promise.state->Complete();
                return false;
            }
            void await_resume() const noexcept {}
        };
        return FinalAwaiter{*this};
    }
    void unhandled_exception() { state->error = std::current_exception(); }

    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
};

} // namespace detail

template <class T>
class TaskPromise : public detail::TaskPromiseBase<T> {
public:
    using detail::TaskPromiseBase<T>::TaskPromiseBase;
    template <class U = T>
    requires std::convertible_to<U, T>
    void return_value(U&& value) { this->state->value.emplace(std::forward<U>(value)); }
};

template <>
class TaskPromise<void> : public detail::TaskPromiseBase<void> {
public:
    using detail::TaskPromiseBase<void>::TaskPromiseBase;
    void return_void() {}
};

} // namespace engine
