#include "platform/engine/core/object_lifecycle.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/time/time.hpp"

namespace engine {

void World::ScheduleDestroy(Object& target, float delaySec) {
    if (delaySec > 0.0f) {
        _delayedDestroys.push_back({Time::time() + delaySec, Ref<Object>(target)});
    } else {
        _destroyQueue.emplace_back(target);
    }
}

void Destroy(GameObject& object, float delaySec) {
    World::Current().ScheduleDestroy(object, delaySec);
}

void Destroy(Component& component, float delaySec) {
    World::Current().ScheduleDestroy(component, delaySec);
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
