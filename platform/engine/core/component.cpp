/*
 * Forwards a component's requests to its game object, the lifecycle code and the current world's
 * routines. Enabling and starting routines allow for a component that has no game object yet;
 * transform and CompareTag need one.
 */
#include "platform/engine/core/component.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/object_lifecycle.hpp"
#include "platform/engine/core/world.hpp"

namespace engine {

// The game object, serial and lifecycle flags keep their defaults, so the copy counts as neither
// joined nor awoken.
Component::Component(const Component& other) : Object(other), _kind(other._kind), _enabled(other._enabled) {}

Component::~Component() = default;

void Component::LeaveHook(HookList list) {
    if (World* world = World::CurrentOrNull()) {
        world->LeaveHook(*this, list);
    }
}

Transform& Component::transform() const {
    return _gameObject->transform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    if (_gameObject != nullptr) {
        ObjectLifecycle::RefreshComponent(*this);
    }
}

bool Component::CompareTag(const char* tag) const {
    return _gameObject->CompareTag(tag);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (_gameObject == nullptr || !_gameObject->activeInHierarchy() || _destroying) {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                         (_gameObject != nullptr ? _gameObject->name : std::string()) + "' is inactive",
                     _gameObject);
        return {};
    }
    // Set before Start, which runs the routine up to its first wait: a StopAllCoroutines call made
    // in that stretch would do nothing with the flag still false.
    _startedRoutines = true;
    return World::Current().routines().Start(std::move(routine), id());
}

void Component::StopCoroutine(RoutineHandle handle) {
    World::Current().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (_startedRoutines) {
        World::Current().routines().StopOwnedBy(id(), false);
    }
}

} // namespace engine
