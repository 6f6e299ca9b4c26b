#pragma once

#include "platform/engine/core/component.hpp"

namespace engine {

class ObjectRemap;

// Calls a component's hooks for the engine. An exception escaping a hook is logged with the component's
// type and object, and the frame goes on.
class ComponentHooks {
public:
    static void Awake(Component& c);
    static void OnEnable(Component& c);
    static void Start(Component& c);
    static void FixedUpdate(Component& c);
    static void Update(Component& c);
    static void LateUpdate(Component& c);
    static void OnDisable(Component& c);
    static void OnDestroy(Component& c);
    static void OnTriggerEnter(Component& c, Collider& other);
    static void OnTriggerExit(Component& c, Collider& other);
    static void RemapReferences(Component& c, const ObjectRemap& remap);
};

} // namespace engine
