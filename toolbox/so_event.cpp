/*
 * Runtime callbacks of a valueless event are filed under the engine object they are bound to, so
 * Remove must receive an equal callback with the same owner.
 */
#include "toolbox/so_event.hpp"

namespace bw {

bool RejectNonEngineOwner(bool boundToNonEngineObject, const engine::Object* context) {
    if (boundToNonEngineObject) {
        engine::Log::Error("Invalid cast: a callback's owner must be an engine object", context);
    }
    return boundToNonEngineObject;
}

void SOEvent::Add(const Action& callback) {
    if (!RejectNonEngineOwner(callback.boundToNonEngineObject(), this)) {
        listeners.Add(callback, callback.owner());
    }
}

void SOEvent::Remove(const Action& callback) {
    listeners.Remove(callback, callback.owner());
}

void SOEvent::Raise() {
    if (logRaise) {
        engine::Log::Message(TypeAndNameToString(*this) + " has been raised", this);
    }
    listeners.Invoke(this, logListeners);
}

void SOEvent::RemoveNullElements() {
    // Sweeps persistent entries only, including those added without a listener; runtime entries
    // stay.
    listeners.RemoveAll([](const auto& entry) { return entry.reference == nullptr; });
}

} // namespace bw
