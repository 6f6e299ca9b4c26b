/*
 * Each wrapper puts one hook call in a lambda and runs it through Guarded, which turns an
 * exception into an error log. The guard spans a single call, so a throw cuts short that hook
 * alone and control returns to the caller as after a normal finish.
 */
#include "platform/engine/core/component_hooks.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"

#include <exception>
#include <string>

namespace engine {
namespace {

template <class Call>
void Guarded(Component& component, const char* hook, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        // Both handlers read the type info and the game object through pointers, so a component
        // must have both set before its hooks are called.
        Log::Error(std::string(hook) + " of " + component.typeInfo().name + " failed: " + error.what(),
                   &component.gameObject());
    } catch (...) {
        // Catches thrown values not derived from std::exception, which offer no message to log.
        Log::Error(std::string(hook) + " of " + component.typeInfo().name + " failed",
                   &component.gameObject());
    }
}

} // namespace

void ComponentHooks::Awake(Component& c) {
    Guarded(c, "Awake", [&] { c.Awake(); });
}
void ComponentHooks::OnEnable(Component& c) {
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}
void ComponentHooks::Start(Component& c) {
    Guarded(c, "Start", [&] { c.Start(); });
}
void ComponentHooks::FixedUpdate(Component& c) {
    // For a type that keeps the empty default, this call is what takes the component off the
    // world's list, through LeaveHook.
    Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); });
}
void ComponentHooks::Update(Component& c) {
    Guarded(c, "Update", [&] { c.Update(); });
}
void ComponentHooks::LateUpdate(Component& c) {
    Guarded(c, "LateUpdate", [&] { c.LateUpdate(); });
}
void ComponentHooks::OnDisable(Component& c) {
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}
void ComponentHooks::OnDestroy(Component& c) {
    Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
}
void ComponentHooks::OnTriggerEnter(Component& c, Collider& other) {
    Guarded(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
}
void ComponentHooks::OnTriggerExit(Component& c, Collider& other) {
    Guarded(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
}
void ComponentHooks::RemapReferences(Component& c, const ObjectRemap& remap) {
    Guarded(c, "RemapReferences", [&] { c.RemapReferences(remap); });
}

} // namespace engine
