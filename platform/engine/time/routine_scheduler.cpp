/*
 * Keeps each running routine in a slot and resumes it once its wait is over. StepFrame handles
 * frame, time and condition waits, StepEndOfFrame the end-of-frame ones, and Wake those that wait
 * for a task. These and Start go through Resume, which releases the routine if it finished or was
 * asked to stop while running. Slots are reused but serials are not, so a handle needs both to
 * match.
 */
#include "platform/engine/time/routine_scheduler.hpp"

#include "platform/engine/base/log.hpp"

#include <exception>
#include <string>

namespace engine {
namespace {

// Absorbs rounding in summed frame times: a deadline of 1.5 counts as reached at 1.4999995.
constexpr double TIME_TOLERANCE_SEC = 1e-6;

std::uint64_t s_nextSerial = 0; // process-wide, so a handle from an old world never names a new routine
RoutineScheduler* s_current = nullptr;

} // namespace

RoutineScheduler::~RoutineScheduler() {
    Close();
}

RoutineScheduler* RoutineScheduler::Current() {
    return s_current;
}

void RoutineScheduler::SetCurrent(RoutineScheduler* scheduler) {
    s_current = scheduler;
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId owner) {
    Routine::Handle top = routine.Release();
    if (!top || _closing) {
        if (top) {
            top.destroy();
        }
        return {};
    }
    RoutineState& fiber = Allocate(owner);
    fiber.top = top;
    fiber.current = top;
    top.promise().fiber = &fiber;
    RoutineHandle handle{fiber.slot, fiber.serial};
    // Runs the routine up to its first wait before returning. The handle is copied beforehand
    // because a routine that ends right away is released here, which clears its serial.
    Resume(fiber);
    return handle;
}

RoutineState& RoutineScheduler::Adopt(std::coroutine_handle<> top, ObjectId owner) {
    RoutineState& fiber = Allocate(owner);
    fiber.top = top;
    fiber.current = top;
    // An adopted coroutine keeps running when its owner is merely deactivated; StopOwnedBy ends it
    // only when the owner is destroyed.
    fiber.stopsOnDeactivate = false;
    return fiber;
}

RoutineState& RoutineScheduler::Allocate(ObjectId owner) {
    std::uint32_t slot = 0;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        // Held by pointer so that references to a RoutineState stay valid when a running routine
        // starts others and the vector grows.
        _slots.push_back(std::make_unique<RoutineState>());
    }
    RoutineState& fiber = *_slots[slot];
    fiber = RoutineState{};
    fiber.serial = ++s_nextSerial;
    fiber.slot = slot;
    fiber.owner = owner;
    ++_runningCount;
    return fiber;
}

RoutineState* RoutineScheduler::Find(RoutineHandle handle) const {
    if (handle.serial == 0 || handle.slot >= _slots.size()) {
        return nullptr;
    }
    RoutineState* fiber = _slots[handle.slot].get();
    // If slot 3 held serial 7 and now holds serial 12, the old handle {3, 7} finds nothing.
    return fiber->serial == handle.serial ? fiber : nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const RoutineState* fiber = Find(handle);
    return fiber != nullptr && !fiber->finished && !fiber->stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    RoutineState* fiber = Find(handle);
    if (fiber == nullptr) {
        return;
    }
    if (fiber->running) {
        // Its frame is on the stack: it ends when it next waits.
        fiber->stopRequested = true;
    } else {
        Release(*fiber);
    }
}

void RoutineScheduler::StopOwnedBy(ObjectId owner, bool ownerDestroyed) {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        RoutineState& fiber = *_slots[i];
        if (fiber.serial != 0 && fiber.owner == owner && (fiber.stopsOnDeactivate || ownerDestroyed)) {
            Stop({fiber.slot, fiber.serial});
        }
    }
}

void RoutineScheduler::StopAll() {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        RoutineState& fiber = *_slots[i];
        if (fiber.serial != 0) {
            Stop({fiber.slot, fiber.serial});
        }
    }
}

void RoutineScheduler::Close() {
    // Set before stopping, so that code run by the destroyed frames can neither start nor wake a
    // routine.
    _closing = true;
    StopAll();
}

void RoutineScheduler::Wake(RoutineHandle handle) {
    RoutineState* fiber = Find(handle);
    // A wake that arrives when the routine is waiting for something else is ignored.
    if (fiber != nullptr && !_closing && fiber->wait == WaitKind::Task) {
        Resume(*fiber);
    }
}

void RoutineScheduler::Resume(RoutineState& fiber) {
    // Resuming a coroutine that is already running is undefined, so a nested call returns here.
    if (fiber.running || fiber.finished || fiber.stopRequested) {
        return;
    }
    fiber.running = true;
    fiber.current.resume();
    fiber.running = false;
    // A stop requested during the run takes effect now, when the frame is suspended and may be
    // destroyed.
    if (fiber.finished || fiber.stopRequested) {
        Release(fiber);
    }
}

void RoutineScheduler::Release(RoutineState& fiber) {
    if (fiber.serial == 0) {
        return;
    }
    // Unnamed first: destroying the frames may run code (a cancelled task's waiters) that looks it up.
    fiber.serial = 0;
    std::coroutine_handle<> top = fiber.top;
    fiber.top = {};
    fiber.current = {};
    if (top) {
        // Destroying the outermost frame also destroys the nested routines, since each awaiter in
        // a frame owns its child.
        top.destroy();
    }
    // Freed only after the destruction, so a routine started by that code cannot be given this
    // slot while it is still in use.
    _freeSlots.push_back(fiber.slot);
    --_runningCount;
}

bool RoutineScheduler::IsDue(const RoutineState& fiber, long frame, double timeSec, double unscaledTimeSec) {
    // A wait lasts at least until a later frame: one begun in frame 10 is first considered in
    // frame 11, even if its deadline has passed.
    if (fiber.suspendFrame >= frame) {
        return false;
    }
    switch (fiber.wait) {
    case WaitKind::NextFrame:
        return true;
    case WaitKind::GameTime:
        return timeSec + TIME_TOLERANCE_SEC >= fiber.deadlineSec;
    case WaitKind::RealTime:
        return unscaledTimeSec + TIME_TOLERANCE_SEC >= fiber.deadlineSec;
    case WaitKind::Until:
        return (*fiber.predicate)();
    case WaitKind::While:
        return !(*fiber.predicate)();
    case WaitKind::EndOfFrame:
    case WaitKind::Task:
        return false;
    }
    return false;
}

void RoutineScheduler::StepFrame(long frame, double timeSec, double unscaledTimeSec) {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        RoutineState& fiber = *_slots[i];
        if (fiber.serial == 0 || fiber.running || fiber.finished || fiber.stopRequested) {
            continue;
        }
        bool due = false;
        try {
            due = IsDue(fiber, frame, timeSec, unscaledTimeSec);
        } catch (const std::exception& error) {
            Log::Error(std::string("Routine stopped: its wait condition failed: ") + error.what());
            // A throwing condition ends only its own routine; the pass goes on with the others.
            Release(fiber);
            continue;
        }
        if (due) {
            Resume(fiber);
        }
    }
}

void RoutineScheduler::StepEndOfFrame() {
    // Waits begun during this pass get a higher tick and are left for the next one. With passStart
    // at 40, a routine started by a resumed one waits at tick 41 and is skipped, even if its slot
    // comes later in the loop.
    const std::uint64_t passStart = RoutineState::s_suspendTicks;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        RoutineState& fiber = *_slots[i];
        if (fiber.serial != 0 && fiber.wait == WaitKind::EndOfFrame && fiber.suspendTick <= passStart) {
            Resume(fiber);
        }
    }
}

} // namespace engine
