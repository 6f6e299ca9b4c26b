#pragma once

namespace engine {

class Component;
class GameObject;

// The state changes behind activation, enabling and destruction. Each step re-reads the current state, so
// callbacks that activate, deactivate or destroy things in the middle of a change are safe.
class ObjectLifecycle {
public:
    // Brings `object` and its descendants in line with their active flags and parents (Awake, OnEnable,
    // OnDisable as needed).
    static void RefreshHierarchy(GameObject& object);
    // Brings one component in line with its enabled flag and its object's state.
    static void RefreshComponent(Component& component);
    static void DestroyNow(GameObject& object);
    static void DestroyNow(Component& component);

private:
    static void RefreshSubtree(GameObject& object, bool parentActive);
    static void DisableForDestruction(GameObject& object);
    static void CallOnDestroy(GameObject& object);
    static void FreeTree(GameObject& object);
};

} // namespace engine
