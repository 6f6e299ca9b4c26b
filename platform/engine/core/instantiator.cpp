/*
 * Copies a tree of game objects in three passes driven by its InstantiationPlan. The first creates
 * the objects and components and records each copy in a slot table, the second redirects
 * references through that table, and the last activates the result. Hooks such as Awake wait for
 * the last pass, so they find the references already remapped.
 */
#include "platform/engine/core/instantiator.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/component_hooks.hpp"
#include "platform/engine/core/instantiation_plan.hpp"
#include "platform/engine/core/object_lifecycle.hpp"
#include "platform/engine/core/object_remap.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/core/world.hpp"

#include <memory>
#include <vector>

namespace engine {
GameObject& Instantiator::Copy(const GameObject& original, Transform* parent, const Vector3* position,
                               const Quaternion* rotation) {
    World& world = World::Current();
    Scene& scene = parent != nullptr ? parent->gameObject().scene() : world.activeScene();
    // The plan is kept on the original, so repeated copies of an unchanged tree pay only for the
    // check.
    if (original._plan == nullptr || !original._plan->Matches(original)) {
        original._plan = std::make_shared<const InstantiationPlan>(original);
    }
    // Held here: a callback below may instantiate the same original after changing it.
    const std::shared_ptr<const InstantiationPlan> plan = original._plan;
    const std::vector<InstantiationPlan::Node>& nodes = plan->nodes();
    // Slots are numbered as in the plan; one that stays null marks a component that was left out.
    std::vector<Object*> copies(plan->copyCount(), nullptr);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const InstantiationPlan::Node& node = nodes[i];
        const GameObject& source = *node.source;
        // The plan lists parents before their children, so the parent's copy is already in its
        // slot. Only the root goes under the caller's parent.
        Transform* into = i == 0 ? parent : &static_cast<GameObject*>(copies[2 * node.parent])->_transform;
        GameObject& copy = world.NewObject(source.name, scene, into);
        copy.tag = source.tag;
        copy.layer = source.layer;
        copy._activeSelf = source._activeSelf;
        // Local values are written straight to the fields; a root placed under a parent is marked
        // dirty once after the loop.
        copy._transform._localPosition = source._transform._localPosition;
        copy._transform._localRotation = source._transform._localRotation;
        copy._transform._localScale = source._transform._localScale;
        copy._transform._children.reserve(node.childCount);
        copy._components.reserve(node.componentCount);
        copies[2 * i] = &copy;
        copies[2 * i + 1] = &copy._transform;
        for (std::uint32_t k = node.firstComponent; k < node.firstComponent + node.componentCount; ++k) {
            const Component& component = *plan->components()[k];
            const TypeInfo& type = component.typeInfo();
            if (type.copy == nullptr) {
                Log::Error("Instantiate left out a component of type " + type.name + ": it cannot be copied",
                           &source);
                continue;
            }
            // The raw pointer has no owner until emplace_back below. The capacity reserved for
            // this node means that call does not reallocate.
            auto* made = static_cast<Component*>(type.copy(component).release());
            made->_gameObject = &copy;
            made->_typeInfo = &type;
            copy._components.emplace_back(made);
            world.RegisterComponent(*made);
            copies[plan->ComponentCopy(k)] = made;
        }
    }
    GameObject& copy = *static_cast<GameObject*>(copies[0]);
    // By now the root's local values differ from those it was created with under the parent, so
    // the world values must be worked out again.
    if (parent != nullptr) {
        copy._transform.MarkWorldDirty();
    }
    if (position != nullptr && rotation != nullptr) {
        copy._transform.SetPositionAndRotation(*position, *rotation);
    }
    // Remapping waits until every copy exists, because a component may refer to an object that
    // comes later in the plan.
    const ObjectRemap remap(plan->remapEntries(), copies);
    for (std::size_t k = 0; k < plan->components().size(); ++k) {
        auto* component = static_cast<Component*>(copies[plan->ComponentCopy(k)]);
        if (component == nullptr) {
            continue;
        }
        // References described by the settings table are redirected first, then the component's
        // own hook handles the rest.
        if (const auto& settings = component->typeInfo().settings) {
            RemapSettingReferences(*settings, *component, remap);
        }
        ComponentHooks::RemapReferences(*component, remap);
    }
    // Up to here the copies are inactive in the hierarchy, so this walk runs Awake and OnEnable
    // where the copied active flags and the parent allow it.
    ObjectLifecycle::RefreshHierarchy(copy);
    return copy;
}

// Null position and rotation keep the local values copied from the original.
GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return Instantiator::Copy(original, parent, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Instantiator::Copy(original, parent, &position, &rotation);
}

} // namespace engine
