#include "platform/engine/core/instantiator.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/component_hooks.hpp"
#include "platform/engine/core/object_lifecycle.hpp"
#include "platform/engine/core/object_remap.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/core/world.hpp"

namespace engine {

GameObject& Instantiator::Copy(const GameObject& original, Transform* parent, const Vector3* position,
                               const Quaternion* rotation) {
    World& world = World::Current();
    Scene& scene = parent != nullptr ? parent->gameObject().scene() : world.activeScene();
    ObjectRemap remap;
    CopiedComponents copies;
    GameObject& copy = CopyTree(original, scene, remap, copies);
    if (parent != nullptr) {
        copy._transform.DetachFromParent();
        copy._transform.AttachTo(parent, parent->childCount());
        copy._transform.MarkWorldDirty();
    }
    if (position != nullptr && rotation != nullptr) {
        copy._transform.SetPositionAndRotation(*position, *rotation);
    }
    for (Component* component : copies) {
        if (const auto& settings = component->typeInfo().settings) {
            RemapSettingReferences(*settings, *component, remap);
        }
        ComponentHooks::RemapReferences(*component, remap);
    }
    ObjectLifecycle::RefreshHierarchy(copy);
    return copy;
}

GameObject& Instantiator::CopyTree(const GameObject& source, Scene& scene, ObjectRemap& remap,
                                   CopiedComponents& copies) {
    World& world = World::Current();
    GameObject& copy = world.NewObject(source.name, scene);
    copy.tag = source.tag;
    copy.layer = source.layer;
    copy._activeSelf = source._activeSelf;
    copy._transform._localPosition = source._transform._localPosition;
    copy._transform._localRotation = source._transform._localRotation;
    copy._transform._localScale = source._transform._localScale;
    remap.Add(source, copy);
    remap.Add(source._transform, copy._transform);

    for (const auto& component : source._components) {
        const TypeInfo& type = component->typeInfo();
        if (type.copy == nullptr) {
            Log::Error("Instantiate left out a component of type " + type.name + ": it cannot be copied",
                       &source);
            continue;
        }
        auto* made = static_cast<Component*>(type.copy(*component).release());
        made->_gameObject = &copy;
        made->_typeInfo = &type;
        copy._components.emplace_back(made);
        world.RegisterComponent(*made);
        remap.Add(*component, *made);
        copies.push_back(made);
    }
    for (const Transform* child : source._transform._children) {
        GameObject& childCopy = CopyTree(child->gameObject(), scene, remap, copies);
        childCopy._transform.DetachFromParent();
        childCopy._transform.AttachTo(&copy._transform, copy._transform.childCount());
    }
    return copy;
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return Instantiator::Copy(original, parent, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Instantiator::Copy(original, parent, &position, &rotation);
}

} // namespace engine
