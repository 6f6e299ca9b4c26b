/*
 * Ties coroutine frames to the scheduler that resumes them. Suspend records which frame waits, for
 * what and since when, and RoutineScheduler reads that record to decide when to resume. The detail
 * functions let the awaiters in the header update a routine's state while RoutineState is only
 * forward-declared there.
 */
#include "platform/engine/time/routine.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/time/routine_scheduler.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/engine/time/waits.hpp"

#include <stdexcept>
#include <string>

namespace engine {

bool RoutineHandle::IsRunning() const {
    const RoutineScheduler* scheduler = RoutineScheduler::Current();
    return scheduler != nullptr && scheduler->IsRunning(*this);
}

RoutineState& RoutinePromiseBase::Fiber() {
    // A coroutine without a routine is adopted at its first wait; one that never waits takes no
    // slot.
    if (fiber == nullptr) {
        RoutineScheduler* scheduler = RoutineScheduler::Current();
        if (scheduler == nullptr) {
            throw std::logic_error("a routine waited with no engine world to resume it");
        }
        fiber = &scheduler->Adopt(self, owner);
    }
    return *fiber;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = other._handle;
        // Emptied so that the other object's destructor does not destroy the same frame again.
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

void RoutineState::Suspend(std::coroutine_handle<> frame, WaitKind kind, double deadline,
                           const std::function<bool()>* condition) {
    current = frame;
    wait = kind;
    deadlineSec = deadline;
    // Only the pointer is kept, so the condition must outlive the wait.
    predicate = condition;
    suspendFrame = Time::frameCount();
    // Ticks grow with every suspension, which lets StepEndOfFrame tell old waits from those begun
    // during its pass.
    suspendTick = ++s_suspendTicks;
}

namespace detail {

void ReportRoutineError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        Log::Error(std::string("Routine failed: ") + thrown.what());
    } catch (...) {
        Log::Error("Routine failed");
    }
}

void MarkFinished(RoutineState& fiber) {
    fiber.finished = true;
}

void SetCurrent(RoutineState& fiber, std::coroutine_handle<> frame) {
    fiber.current = frame;
}

double GameTimeNow() {
    return Time::time();
}

double RealTimeNow() {
    return Time::unscaledTime();
}

} // namespace detail

} // namespace engine
