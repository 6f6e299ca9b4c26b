#pragma once

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/world.hpp"

namespace platform_sdk {

// The current world's one component of type T, made on an object of its own that survives scene loads
// when there is none.
template <class T>
T& WorldInstance(const char* objectName) {
    if (T* found = engine::FindObjectOfType<T>(true)) {
        return *found;
    }
    engine::GameObject& object = engine::GameObject::Create(objectName);
    engine::DontDestroyOnLoad(object);
    return object.AddComponent<T>();
}

} // namespace platform_sdk
