/*
 * Destroy only queues its target, at once or with a due time, while DestroyImmediate goes straight
 * to the lifecycle code.
 */
#include "platform/engine/core/object_lifecycle.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/time/time.hpp"

namespace engine {

void World::ScheduleDestroy(Doomed doomed, float delaySec) {
    // A zero or negative delay joins the plain queue; 2.5 asked at time 10 is due at 12.5.
    if (delaySec > 0.0f) {
        _delayedDestroys.push_back({Time::time() + delaySec, std::move(doomed)});
    } else {
        _destroyQueue.push_back(std::move(doomed));
    }
}

void Destroy(GameObject& object, float delaySec) {
    // The flag tells game objects from components, as both are held as Ref<Object>.
    World::Current().ScheduleDestroy({Ref<Object>(object), true}, delaySec);
}

void Destroy(Component& component, float delaySec) {
    World::Current().ScheduleDestroy({Ref<Object>(component), false}, delaySec);
}

void DestroyImmediate(GameObject& object) {
    ObjectLifecycle::DestroyNow(object);
}

void DestroyImmediate(Component& component) {
    ObjectLifecycle::DestroyNow(component);
}

void DontDestroyOnLoad(GameObject& object) {
    World::Current().DontDestroyOnLoad(object);
}

} // namespace engine
