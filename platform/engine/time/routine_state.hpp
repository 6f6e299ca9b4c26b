#pragma once

#include "platform/engine/base/object.hpp"

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

enum class WaitKind : std::uint8_t {
    NextFrame,  // the next frame's routine step
    GameTime,   // until game time reaches the deadline
    RealTime,   // until real time reaches the deadline
    EndOfFrame, // after this frame's rendering
    Until,      // until the predicate is true, checked once per frame
    While,      // while the predicate is true, checked once per frame
    Task,       // until a task completes; woken by the task itself
};

// One running routine: its outermost frame, the innermost frame that is waiting and what it waits for.
// Awaiters fill the wait in; the scheduler resumes the routine when the wait is over.
class RoutineState {
public:
    void Suspend(std::coroutine_handle<> frame, WaitKind kind, double deadlineSec = 0.0,
                 const std::function<bool()>* predicate = nullptr);

    std::uint64_t serial = 0;
    std::uint32_t slot = 0;
    ObjectId owner;
    bool stopsOnDeactivate = true; // routines do; owned tasks only stop when the owner is destroyed
    std::coroutine_handle<> top;
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::NextFrame;
    double deadlineSec = 0.0;
    const std::function<bool()>* predicate = nullptr;
    long suspendFrame = 0;
    std::uint64_t suspendTick = 0; // order of suspensions, so a pass never resumes what waited during it
    bool running = false;
    bool finished = false;
    bool stopRequested = false;

    // Counts suspensions process-wide.
    static inline std::uint64_t s_suspendTicks = 0;
};

} // namespace engine
