#pragma once

#include "platform/engine/time/routine.hpp"
#include "platform/engine/time/routine_state.hpp"

#include <memory>
#include <vector>

namespace engine {

// Runs the world's routines: resumes each whose wait is over once per frame (after Update) and those
// waiting for the end of the frame after rendering. Routines started or woken during a step are never
// resumed twice in one frame. Slots are reused, so a steady routine costs no allocation per frame.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // The scheduler of the current world, or nullptr when there is none. The world above sets it when it
    // becomes current, so routines never reach up to the world.
    static RoutineScheduler* Current();
    static void SetCurrent(RoutineScheduler* scheduler);

    RoutineHandle Start(Routine routine, ObjectId owner);
    // Gives an eager coroutine (a task) a routine of its own; it is stopped only with its owner, if any.
    RoutineState& Adopt(std::coroutine_handle<> top, ObjectId owner);
    void Stop(RoutineHandle handle);
    // Stops the routines of `owner`; the owned tasks too when the owner is being destroyed.
    void StopOwnedBy(ObjectId owner, bool ownerDestroyed);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    // Resumes a routine waiting for a task that just completed.
    void Wake(RoutineHandle handle);
    int runningCount() const { return _runningCount; }
    // Set while the world shuts down: stopped tasks then complete without resuming anyone.
    bool closing() const { return _closing; }
    // Stops everything and refuses to wake routines from now on.
    void Close();

    void StepFrame(long frame, double timeSec, double unscaledTimeSec);
    void StepEndOfFrame();

private:
    RoutineState* Find(RoutineHandle handle) const;
    RoutineState& Allocate(ObjectId owner);
    void Resume(RoutineState& fiber);
    void Release(RoutineState& fiber);
    bool IsDue(const RoutineState& fiber, long frame, double timeSec, double unscaledTimeSec);

    std::vector<std::unique_ptr<RoutineState>> _slots;
    std::vector<std::uint32_t> _freeSlots;
    int _runningCount = 0;
    bool _closing = false;
};

} // namespace engine
