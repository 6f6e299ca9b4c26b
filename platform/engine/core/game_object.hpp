#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/core/type_info.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class InstantiationPlan;
class Scene;

// A named object in a scene with a transform and components. Created with GameObject::Create (in the
// active scene) or Instantiate; owned by the world until destroyed.
class GameObject : public Object {
public:
    std::string tag = "Untagged";
    int layer = 0; // 0..31, see Layers

    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    // A new active object in the active scene, or under `parent` (keeping local values at their defaults).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The first active object with this name (or path of names separated by '/'), or nullptr.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const;

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }

    // Creates a component; Awake and OnEnable run at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component), ComponentTypeInfo<T>());
        return added;
    }
    // Creates a component of a registered type (scene loading); nullptr if the type has no factory or is
    // not a component.
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectComponents(found);
        return found;
    }
    // This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : _transform.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* at = &_transform; at != nullptr; at = at->parent()) {
            const GameObject& object = at->gameObject();
            if (!includeInactive && !object._activeInHierarchy) {
                continue;
            }
            if (T* found = object.GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    std::size_t componentCount() const { return _components.size(); }
    Component& componentAt(std::size_t index) const { return *_components[index]; }

    // Trigger contacts, delivered by the physics step to the components that are active and enabled.
    void SendTriggerEnter(Collider& other);
    void SendTriggerExit(Collider& other);

private:
    friend class World;
    friend class Transform;
    friend class ObjectLifecycle;
    friend class Instantiator;

    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component, const TypeInfo& type);
    template <class T>
    void CollectComponents(std::vector<T*>& found) const {
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                found.push_back(match);
            }
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) {
            return;
        }
        CollectComponents(found);
        for (Transform* child : _transform.children()) {
            child->gameObject().CollectInChildren(found, includeInactive);
        }
    }

    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    Scene* _scene = nullptr; // set on roots; children use their root's
    std::size_t _worldIndex = 0;
    mutable std::shared_ptr<const InstantiationPlan> _plan; // how Instantiate copies this tree
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroying = false;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

} // namespace engine
