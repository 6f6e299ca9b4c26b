#pragma once

#include "platform/engine/time/routine.hpp"
#include "platform/engine/time/routine_state.hpp"

#include <coroutine>
#include <functional>

namespace engine {

namespace detail {
double GameTimeNow();
double RealTimeNow();
} // namespace detail

// Resumes on the first frame whose game time is at least `seconds` later (paused by a time scale of 0).
struct WaitForSeconds {
    float seconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) const {
        frame.promise().Fiber().Suspend(frame, WaitKind::GameTime, detail::GameTimeNow() + seconds);
    }
    void await_resume() const noexcept {}
};

// Like WaitForSeconds on real time: not slowed or paused by the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) const {
        frame.promise().Fiber().Suspend(frame, WaitKind::RealTime, detail::RealTimeNow() + seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) const {
        frame.promise().Fiber().Suspend(frame, WaitKind::NextFrame);
    }
    void await_resume() const noexcept {}
};

// Resumes after this frame's rendering (the next frame's, when already past it).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) const {
        frame.promise().Fiber().Suspend(frame, WaitKind::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the predicate holds (checked once per frame, after Update).
struct WaitUntil {
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) const {
        frame.promise().Fiber().Suspend(frame, WaitKind::Until, 0.0, &predicate);
    }
    void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the predicate no longer holds.
struct WaitWhile {
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) const {
        frame.promise().Fiber().Suspend(frame, WaitKind::While, 0.0, &predicate);
    }
    void await_resume() const noexcept {}
};

} // namespace engine
