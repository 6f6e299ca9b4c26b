/*
 * Runs the hooks and state changes when objects are activated, deactivated or destroyed. A refresh
 * works out the wanted state from the flags and the parent, stores it, and then calls the hooks,
 * so a nested refresh started by a hook sees the new state. Destruction reuses this path: marking
 * things as destroying makes the refresh switch them off, after which OnDestroy runs and the
 * memory is released. Walks that call hooks go over snapshots taken on shared stacks.
 */
#include "platform/engine/core/object_lifecycle.hpp"

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component_hooks.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/scene.hpp"
#include "platform/engine/core/world.hpp"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Callbacks may add, remove or re-parent while a change walks the tree, so walks go over a snapshot of
// references and skip whatever died on the way.
// Snapshots of an object's components and children, taken before calling hooks that may change them. They
// live on one reusable stack (a nested refresh pushes above and pops back to its own start), so activating
// objects allocates nothing once warm.
template <class T>
class SnapshotStack {
public:
    // One walk's share of the stack, from its start index to the top. Frames must end in reverse
    // order of creation, because the destructor cuts the stack back to its own start.
    class Frame {
    public:
        Frame(SnapshotStack& stack) : _stack(stack), _begin(stack._items.size()) {}
        Frame(const Frame&) = delete;
        ~Frame() { _stack._items.resize(_begin); }
        void Push(T& item) { _stack._items.emplace_back(item); }
        std::size_t size() const { return _stack._items.size() - _begin; }
        // Looked up by index on each access, since a nested push may reallocate the vector. Gives
        // null once the item has died.
        T* operator[](std::size_t i) const { return _stack._items[_begin + i].get(); }

    private:
        SnapshotStack& _stack;
        std::size_t _begin;
    };

private:
    std::vector<Ref<T>> _items;
};

SnapshotStack<Component>& ComponentSnapshots() {
    static SnapshotStack<Component> s_stack;
    return s_stack;
}

SnapshotStack<GameObject>& ChildSnapshots() {
    static SnapshotStack<GameObject> s_stack;
    return s_stack;
}

// A root has no parent to ask, so it counts as being under an active one, except in the templates
// scene. That keeps templates inactive and their Awake from running.
bool ParentActive(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    if (parent != nullptr) {
        return parent->gameObject().activeInHierarchy();
    }
    return object.scene().kind() != Scene::Kind::Templates;
}

} // namespace

void ObjectLifecycle::RefreshHierarchy(GameObject& object) {
    RefreshSubtree(object, ParentActive(object));
}

void ObjectLifecycle::RefreshSubtree(GameObject& object, bool parentActive) {
    const bool active = parentActive && object._activeSelf && !object._destroying;
    // When the state does not change, the descendants already agree with it and the walk ends
    // here. An object switched on under an inactive parent stops at this point.
    if (active == object._activeInHierarchy) {
        return;
    }
    // Stored before any hook runs, so a hook that calls back into a refresh compares against the
    // new state.
    object._activeInHierarchy = active;
    {
        // The block ends this snapshot before the children are visited, so recursion does not pile
        // up component snapshots.
        SnapshotStack<Component>::Frame components(ComponentSnapshots());
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            components.Push(object.componentAt(i));
        }
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (Component* live = components[i]) {
                RefreshComponent(*live);
            }
        }
    }
    SnapshotStack<GameObject>::Frame children(ChildSnapshots());
    for (Transform* child : object.transform().children()) {
        children.Push(child->gameObject());
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject* live = children[i];
        // A hook may have moved the child elsewhere; its state then depends on its new parent, not
        // on this walk.
        if (live != nullptr && live->transform().parent() == &object.transform()) {
            // The flag is read again for each child, because a hook may have switched this object
            // in the meantime.
            RefreshSubtree(*live, object._activeInHierarchy);
        }
    }
}

void ObjectLifecycle::RefreshComponent(Component& component) {
    GameObject& object = *component._gameObject;
    // Awake depends on the object being active, not on the component being enabled. The flag is
    // set before the call, so a refresh from inside Awake does not run it again.
    if (object._activeInHierarchy && !component._destroying && !component._awoken) {
        component._awoken = true;
        ComponentHooks::Awake(component);
    }
    // Re-read: Awake may have changed the object or the component.
    const bool on = object._activeInHierarchy && component._enabled && !component._destroying;
    // _isOn remembers which of OnEnable and OnDisable was called last, so the two alternate and
    // repeated refreshes do nothing.
    if (on && !component._isOn) {
        component._isOn = true;
        ComponentHooks::OnEnable(component);
        if (component._typeInfo->frameHooks == 0) {
            // Without Start or per-step hooks nothing waits for its Start.
            component._started = true;
        } else if (!component._started && !component._startQueued) {
            // Keeps a component that is switched off and on again while it waits from entering the
            // queue twice.
            component._startQueued = true;
            World::Current()._startQueue.emplace_back(component);
        }
    } else if (!on && component._isOn) {
        component._isOn = false;
        ComponentHooks::OnDisable(component);
    }
    // Routines stop when the object becomes inactive; disabling just the component leaves them
    // running.
    if (!object._activeInHierarchy && component._startedRoutines) {
        World::Current().routines().StopOwnedBy(component.id(), false);
    }
}

// The order is fixed: mark the whole tree, switch it off, call OnDestroy, detach, then free. A
// second call from one of the hooks returns at the check.
void ObjectLifecycle::DestroyNow(GameObject& object) {
    if (object._destroying) {
        return;
    }
    // A hook may destroy an ancestor, which frees this object along with it, so the reference
    // tells whether there is still something to free.
    Ref<GameObject> alive(object);
    DisableForDestruction(object);
    // With the marks set, the wanted state is inactive, so enabled components get OnDisable before
    // the first OnDestroy.
    RefreshHierarchy(object);
    CallOnDestroy(object);
    if (alive == nullptr) {
        return;
    }
    // The parent must drop its link before the object is freed.
    object._transform.DetachFromParent();
    FreeTree(object);
}

void ObjectLifecycle::DestroyNow(Component& component) {
    // Also true for components of an object under destruction; those are freed with their tree.
    if (component._destroying) {
        return;
    }
    component._destroying = true;
    Ref<Component> alive(component);
    // The mark set above makes this refresh run OnDisable if the component was on.
    RefreshComponent(component);
    World& world = World::Current();
    if (world.routines().runningCount() > 0) {
        world.routines().StopOwnedBy(component.id(), true);
    }
    // A component that did not get Awake gets no OnDestroy either.
    if (component._awoken) {
        ComponentHooks::OnDestroy(component);
    }
    if (alive == nullptr) {
        return;
    }
    world.UnregisterComponent(component);
    GameObject& object = *component._gameObject;
    // Read now, because the erase below frees the component.
    const bool wasBody = component.kind() == Component::Kind::RigidBody;
    auto& components = object._components;
    // Searched for after the hooks have run, as they may have added or removed components and
    // shifted positions.
    auto found = std::find_if(components.begin(), components.end(),
                              [&](const auto& owned) { return owned.get() == &component; });
    components.erase(found);
    if (wasBody) {
        // Sent after the erase, so the listener finds the tree without this body.
        world.NotifyTreeChanged(object);
    }
}

// Marks the complete tree before any hook runs. From then on a hook cannot reactivate part of it,
// and DestroyNow on a marked object or component returns at once.
void ObjectLifecycle::DisableForDestruction(GameObject& object) {
    object._destroying = true;
    for (Transform* child : object._transform.children()) {
        DisableForDestruction(child->gameObject());
    }
    for (const auto& component : object._components) {
        component->_destroying = true;
    }
}

// Calls OnDestroy on an object's own components before those of its children. Running routines are
// stopped first, so none outlives the hook of its owner.
void ObjectLifecycle::CallOnDestroy(GameObject& object) {
    World& world = World::Current();
    SnapshotStack<Component>::Frame components(ComponentSnapshots());
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        components.Push(object.componentAt(i));
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* live = components[i];
        if (live == nullptr) {
            continue;
        }
        if (world.routines().runningCount() > 0) {
            world.routines().StopOwnedBy(live->id(), true);
        }
        if (live->_awoken) {
            ComponentHooks::OnDestroy(*live);
        }
    }
    SnapshotStack<GameObject>::Frame children(ChildSnapshots());
    for (Transform* child : object.transform().children()) {
        children.Push(child->gameObject());
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (GameObject* live = children[i]) {
            CallOnDestroy(*live);
        }
    }
}

void ObjectLifecycle::FreeTree(GameObject& object) {
    // The list is moved out and then cleared, because a moved-from vector is not guaranteed to be
    // empty. The loop works on the local copy while the children are released.
    std::vector<Transform*> children = std::move(object._transform._children);
    object._transform._children.clear();
    for (Transform* child : children) {
        FreeTree(child->gameObject());
    }
    World& world = World::Current();
    for (const auto& component : object._components) {
        // The world must let go of each component while it still exists, so this comes before the
        // clear.
        world.UnregisterComponent(*component);
    }
    object._components.clear();
    // Comes last, since the object must not be touched after it is released.
    world.ReleaseObject(object);
}

} // namespace engine
