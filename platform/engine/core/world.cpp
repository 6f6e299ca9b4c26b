/*
 * Owns the scenes, game objects, component lists and extensions of one engine run, and handles
 * their creation, lookup, moves and teardown. Scenes sit in one vector in creation order, with raw
 * pointers to the active, persistent and template scenes that UnloadNow has to keep valid. Scene
 * loads and unloads asked for during a frame are queued; otherwise they run at once through
 * LoadNow and UnloadNow. Objects remember their own slot in the object vector, while components
 * are tracked by serial number in one general list and several hook lists.
 */
#include "platform/engine/core/world.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/object_lifecycle.hpp"
#include "platform/engine/time/time.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

World* s_current = nullptr;

// The current world and the current routine scheduler change together here, so routines started
// through the scheduler's current instance belong to the current world.
void MakeCurrent(World* world) {
    s_current = world;
    RoutineScheduler::SetCurrent(world != nullptr ? &world->routines() : nullptr);
}

} // namespace

// The world that was current is remembered and restored by the destructor, so nested worlds must
// be destroyed in reverse order of creation.
World::World() : _previous(s_current) {
    MakeCurrent(this);
    Time::Reset();
    _scenes.push_back(std::make_unique<Scene>("Untitled", Scene::Kind::Regular));
    _activeScene = _scenes.back().get();
    _scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", Scene::Kind::Persistent));
    _persistentScene = _scenes.back().get();
    _scenes.push_back(std::make_unique<Scene>("Templates", Scene::Kind::Templates));
    _templates = _scenes.back().get();
}

World::~World() {
    MakeCurrent(this);
    // Without this flag UnloadNow would create a new "Untitled" scene whenever the last regular
    // one goes, and the loop below would never empty the list.
    _closing = true;
    while (!_scenes.empty()) {
        UnloadNow(*_scenes.back());
    }
    _routines.Close();
    // Extensions go last and newest first: objects may still have talked to them while being destroyed.
    _extensions.clear();
    // Clearing the map destroys nothing yet, because this vector shares ownership of each
    // extension; popping from its back gives the newest-first order.
    while (!_extensionOrder.empty()) {
        _extensionOrder.pop_back();
    }
    MakeCurrent(_previous);
}

World& World::Current() {
    if (s_current == nullptr) {
        throw std::logic_error("no engine world exists");
    }
    return *s_current;
}

World* World::CurrentOrNull() {
    return s_current;
}

void World::SetActiveScene(Scene& scene) {
    if (scene.kind() == Scene::Kind::Regular) {
        _activeScene = &scene;
    } else {
        Log::Warning("Scene '" + scene.name() + "' cannot be the active scene");
    }
}

Scene& World::CreateScene(std::string name) {
    _scenes.push_back(std::make_unique<Scene>(std::move(name), Scene::Kind::Regular));
    return *_scenes.back();
}

// Returns the first match in creation order, so of two scenes with the same name the older one is
// found. The persistent and template scenes can be found too.
Scene* World::FindScene(std::string_view name) const {
    for (const auto& scene : _scenes) {
        if (scene->name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

void World::LoadScene(std::string name, LoadMode mode) {
    if (_inFrame) {
        _sceneRequests.push_back({std::move(name), mode, false});
    } else {
        LoadNow(name, mode);
    }
}

void World::UnloadScene(Scene& scene) {
    if (scene.kind() != Scene::Kind::Regular) {
        Log::Warning("Scene '" + scene.name() + "' cannot be unloaded");
        return;
    }
    if (_inFrame) {
        _sceneRequests.push_back({scene.name(), LoadMode::Additive, true});
    } else {
        UnloadNow(scene);
    }
}

void World::LoadNow(const std::string& name, LoadMode mode) {
    if (!_sceneLoader) {
        Log::Error("Scene '" + name + "' cannot be loaded: no scene loader is set");
        return;
    }
    // Kept so that an additive load can give the active role back, whether the loader succeeds or
    // fails.
    Scene* previousActive = _activeScene;
    Scene& scene = CreateScene(name);
    // Objects made while loading belong to the scene being loaded.
    _activeScene = &scene;
    if (mode == LoadMode::Single) {
        // The old active scene is about to be destroyed, so the failure path must not restore it.
        // If a Single load then fails, UnloadNow picks a remaining regular scene or makes an empty
        // "Untitled" one.
        previousActive = nullptr;
        // Collected first because UnloadNow erases from _scenes, which would invalidate the
        // iteration.
        std::vector<Scene*> others;
        for (const auto& other : _scenes) {
            if (other->kind() == Scene::Kind::Regular && other.get() != &scene) {
                others.push_back(other.get());
            }
        }
        for (Scene* other : others) {
            UnloadNow(*other);
        }
    }
    bool loaded = false;
    try {
        loaded = _sceneLoader(scene);
    } catch (const std::exception& error) {
        Log::Error("Scene '" + name + "' failed to load: " + error.what());
    }
    if (!loaded) {
        Log::Error("Scene '" + name + "' could not be loaded");
        UnloadNow(scene);
        if (previousActive != nullptr) {
            _activeScene = previousActive;
        }
        return;
    }
    if (mode == LoadMode::Additive && previousActive != nullptr) {
        _activeScene = previousActive;
    }
}

void World::UnloadNow(Scene& scene) {
    // Destroying a root changes the scene's root list, and its callbacks may destroy other roots.
    // The loop therefore walks a copy of weak references and skips those already gone.
    std::vector<Ref<GameObject>> roots(scene._roots.begin(), scene._roots.end());
    for (const Ref<GameObject>& root : roots) {
        if (GameObject* live = root.get()) {
            ObjectLifecycle::DestroyNow(*live);
        }
    }
    scene.DisableAssets();
    auto found = std::find_if(_scenes.begin(), _scenes.end(),
                              [&](const auto& owned) { return owned.get() == &scene; });
    // Ownership moves to a local, so the scene outlives its slot in the vector and is freed when
    // the function returns, after the pointers to it have been replaced.
    std::unique_ptr<Scene> removed = std::move(*found);
    _scenes.erase(found);
    // The oldest remaining regular scene takes over as the active one.
    if (_activeScene == removed.get()) {
        _activeScene = nullptr;
        for (const auto& other : _scenes) {
            if (other->kind() == Scene::Kind::Regular) {
                _activeScene = other.get();
                break;
            }
        }
        // There is always an active scene while the world runs.
        if (_activeScene == nullptr && !_closing) {
            _activeScene = &CreateScene("Untitled");
        }
    }
    if (_persistentScene == removed.get()) {
        _persistentScene = nullptr;
    }
    if (_templates == removed.get()) {
        _templates = nullptr;
    }
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    if (&root != &object) {
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping the whole tree of '" +
                         root.name + "'",
                     &object);
    }
    // Single loads unload regular scenes alone, so a tree in the persistent scene survives them.
    MoveToScene(root, *_persistentScene);
}

void World::MoveToScene(GameObject& root, Scene& scene) {
    if (root.transform().parent() != nullptr) {
        Log::Warning("Only root objects can move to another scene", &root);
        return;
    }
    if (root._scene == &scene) {
        return;
    }
    // The root is detached while _scene still names the old scene and attached once it names the
    // new one; keep this order.
    root._transform.DetachFromParent();
    root._scene = &scene;
    root._transform.AttachTo(nullptr, -1);
    ObjectLifecycle::RefreshHierarchy(root);
}

DataAsset* World::FindAsset(std::string_view name) const {
    for (const auto& scene : _scenes) {
        if (DataAsset* found = scene->FindAsset(name)) {
            return found;
        }
    }
    return nullptr;
}

// By default the object must be active in its hierarchy. With includeInactive, inactive objects
// count as well, except those in the template scene, which are sources for copies.
bool World::IsFindable(const Component& component, bool includeInactive) {
    const GameObject& object = component.gameObject();
    if (!includeInactive) {
        return object.activeInHierarchy();
    }
    return object.scene().kind() != Scene::Kind::Templates;
}

// Adding a service twice has no effect, so it is not stepped twice per pass.
void World::AddFrameService(FrameService& service) {
    if (std::find(_services.begin(), _services.end(), &service) == _services.end()) {
        _services.push_back(&service);
    }
}

void World::RemoveFrameService(FrameService& service) {
    // Nulled, not erased, so a removal during the service step does not skip another service.
    std::replace(_services.begin(), _services.end(), &service, static_cast<FrameService*>(nullptr));
}

GameObject& World::NewObject(std::string name, Scene& scene, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject& made = *object;
    // The index is the slot the next line fills, and ReleaseObject relies on it to find the object
    // without a search.
    made._worldIndex = _objects.size();
    _objects.push_back(std::move(object));
    if (parent != nullptr) {
        // With a parent, the scene argument is not used here. A parent with 2 children gets the
        // new object at index 2, the end of its list.
        made._transform.AttachTo(parent, parent->childCount());
    } else {
        made._scene = &scene;
        scene._roots.push_back(&made);
    }
    return made;
}

// Removes in constant time by swapping with the last slot: releasing index 1 of 5 moves the object
// from slot 4 to slot 1 and updates its index. The vector's order is therefore not creation order.
// The object is freed here, so the reference is dead afterwards.
void World::ReleaseObject(GameObject& object) {
    std::size_t index = object._worldIndex;
    if (index + 1 != _objects.size()) {
        std::swap(_objects[index], _objects.back());
        _objects[index]->_worldIndex = index;
    }
    _objects.pop_back();
}

void World::RegisterComponent(Component& component) {
    // Serials start at 1 and grow with each registration; the component lists use them as the key
    // for removal.
    component._serial = ++_lastSerial;
    _components.Add(component, component._serial);
    // A hook the type leaves as the empty default would only be called to leave its list.
    const std::uint8_t hooks = component.typeInfo().frameHooks;
    for (int list = 0; list < Component::HOOK_LISTS; ++list) {
        // Bit n stands for hook list n: a value of 5 has bits 0 and 2 set and joins lists 0 and 2.
        if ((hooks & (1 << list)) != 0) {
            _hooked[list].Add(component, component._serial);
        }
    }
}

void World::UnregisterComponent(Component& component) {
    _components.Remove(component._serial);
    // Every hook list is tried, since the component may have skipped some at registration or left
    // others through LeaveHook.
    for (ComponentList& hooked : _hooked) {
        hooked.Remove(component._serial);
    }
}

// Stops one hook for this component; it stays in _components, so the type searches still find it.
void World::LeaveHook(Component& component, Component::HookList list) {
    _hooked[list].Remove(component._serial);
}

void World::CompactLists() {
    _components.Compact();
    for (ComponentList& hooked : _hooked) {
        hooked.Compact();
    }
    // Drops the null slots left by RemoveFrameService. This shifts later services down, so it must
    // not run while _services is being stepped through.
    std::erase(_services, nullptr);
}

} // namespace engine
