/*
 * Finishes tasks and runs their Then callbacks, waking the routines that wait on them through the
 * current scheduler.
 */
#include "platform/engine/time/task.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/time/routine_scheduler.hpp"

#include <string>

namespace engine::detail {
namespace {

// Swallows exceptions because Complete is reached from a noexcept final_suspend and a promise
// destructor, where an escaping one would end the program.
void RunCallback(const std::function<void()>& callback) {
    try {
        callback();
    } catch (const std::exception& error) {
        Log::Error(std::string("Task callback failed: ") + error.what());
    } catch (...) {
        Log::Error("Task callback failed");
    }
}

} // namespace

void TaskStateBase::Complete() {
    done = true;
    // Both lists move to locals first, since woken code may drop the last reference to this state.
    // As `done` is already set, a callback added meanwhile runs at once instead of being queued.
    std::vector<RoutineHandle> waiters = std::move(_waiters);
    std::vector<std::function<void()>> callbacks = std::move(_callbacks);
    _waiters.clear();
    _callbacks.clear();
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    if (scheduler != nullptr && scheduler->closing()) {
        return; // the world is shutting down: nobody is left to resume
    }
    if (scheduler != nullptr) {
        for (RoutineHandle waiter : waiters) {
            scheduler->Wake(waiter);
        }
    }
    for (const auto& callback : callbacks) {
        RunCallback(callback);
    }
}

void TaskStateBase::AddCallback(std::function<void()> callback) {
    if (done) {
        RunCallback(callback);
    } else {
        _callbacks.push_back(std::move(callback));
    }
}

RoutineHandle HandleOf(const RoutineState& fiber) {
    return {fiber.slot, fiber.serial};
}

bool IsAlive(ObjectId id) {
    return Object::IsAlive(id);
}

} // namespace engine::detail
