/*
 * Finds, creates and extends the objects of a scene. Lookups walk the loaded scenes depth first
 * through two shared templates, driven by a visitor that says when to stop. Creating an object,
 * adding a component and changing the active flag follow one order: the new state is stored and
 * linked in first, then ObjectLifecycle brings the tree or component in line with it and runs the
 * hooks.
 */
#include "platform/engine/core/game_object.hpp"

#include "platform/engine/core/component_hooks.hpp"
#include "platform/engine/core/object_lifecycle.hpp"
#include "platform/engine/core/scene.hpp"
#include "platform/engine/core/world.hpp"

namespace engine {
namespace {

// Depth first over the active objects of the loaded scenes (templates excluded); stops when `visit` says so.
template <class Visit>
GameObject* FindActive(GameObject& object, Visit& visit) {
    // An inactive object ends the descent, because its descendants are inactive in the hierarchy
    // as well.
    if (!object.activeInHierarchy()) {
        return nullptr;
    }
    if (visit(object)) {
        return &object;
    }
    for (Transform* child : object.transform().children()) {
        if (GameObject* found = FindActive(child->gameObject(), visit)) {
            return found;
        }
    }
    return nullptr;
}

// One visitor serves the walk over each root, so it can gather results as it goes. A visitor that
// returns false throughout turns the search into a full walk, which FindGameObjectsWithTag relies
// on.
template <class Visit>
GameObject* FindInScenes(Visit visit) {
    for (const auto& scene : World::Current().scenes()) {
        if (scene->kind() == Scene::Kind::Templates) {
            continue;
        }
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (GameObject* found = FindActive(*root, visit)) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace

GameObject::GameObject(std::string objectName) : _transform(*this) {
    name = std::move(objectName);
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    World& world = World::Current();
    GameObject& object =
        world.NewObject(std::move(name), parent ? parent->gameObject().scene() : world.activeScene(), parent);
    // A new object starts inactive in the hierarchy. This call activates it, unless its parent is
    // inactive or it sits in the templates scene.
    ObjectLifecycle::RefreshHierarchy(object);
    return object;
}

// "A/B/C" splits into first "A" and rest "B/C"; a name without a slash leaves the rest empty. "A/"
// also has an empty rest, so it finds the same object as "A".
GameObject* GameObject::Find(std::string_view nameOrPath) {
    std::size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
    GameObject* result = nullptr;
    // The result travels through the captured variable, since FindInScenes returns the object
    // where the path starts and not the one where it ends.
    FindInScenes([&](GameObject& object) {
        if (object.name != first) {
            return false;
        }
        if (rest.empty()) {
            result = &object;
            return true;
        }
        Transform* found = object.transform().Find(rest);
        if (found != nullptr && found->gameObject().activeInHierarchy()) {
            result = &found->gameObject();
            return true;
        }
        // Another object with the same first name may still hold the rest of the path, so the
        // search goes on.
        return false;
    });
    return result;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindInScenes([&](GameObject& object) { return object.tag == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    FindInScenes([&](GameObject& object) {
        if (object.tag == tag) {
            found.push_back(&object);
        }
        return false;
    });
    return found;
}

Scene& GameObject::scene() const {
    const Transform* root = &_transform;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    return *root->gameObject()._scene;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    ObjectLifecycle::RefreshHierarchy(*this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (type.create == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Object> made = type.create();
    auto* component = dynamic_cast<Component*>(made.get());
    if (component == nullptr) {
        return nullptr;
    }
    // Ownership moves only after the cast has succeeded; on the early return above, the unique_ptr
    // still frees the object.
    made.release();
    Attach(std::unique_ptr<Component>(component), type);
    return component;
}

// The order matters: RefreshComponent reads the owner and the type info, and Awake may look the
// component up on its object, so the fields and the list entry must be in place before it runs.
void GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    Component& added = *component;
    added._gameObject = this;
    added._typeInfo = &type;
    _components.push_back(std::move(component));
    World& world = World::Current();
    world.RegisterComponent(added);
    if (added.kind() == Component::Kind::RigidBody) {
        world.NotifyTreeChanged(*this);
    }
    ObjectLifecycle::RefreshComponent(added);
}

void GameObject::SendTriggerEnter(Collider& other) {
    // Indexing with the size read anew on each pass lets a hook add components even if the vector
    // reallocates.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (_components[i]->isActiveAndEnabled()) {
            ComponentHooks::OnTriggerEnter(*_components[i], other);
        }
    }
}

void GameObject::SendTriggerExit(Collider& other) {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (_components[i]->isActiveAndEnabled()) {
            ComponentHooks::OnTriggerExit(*_components[i], other);
        }
    }
}

} // namespace engine
