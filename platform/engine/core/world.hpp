#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component_list.hpp"
#include "platform/engine/core/frame_hooks.hpp"
#include "platform/engine/core/frame_service.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/scene.hpp"
#include "platform/engine/time/routine_scheduler.hpp"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// Everything that lives in one run of the engine: scenes with their objects and data assets, templates,
// routines, the frame loop's hooks and per-world extensions. One world is current at a time (the game's, or
// a test's); the static helpers (Destroy, Instantiate, FindObjectOfType, GameObject::Create) act on it.
class World {
public:
    enum class LoadMode { Single, Additive };
    // Fills a freshly created scene from its source; false if there is no such scene (the scene is dropped).
    using SceneLoader = std::function<bool(Scene& scene)>;

    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // Unloads every scene (OnDisable/OnDestroy run), then drops the extensions.
    ~World();

    static World& Current();
    static World* CurrentOrNull();

    // The frame loop: input, fixed steps (FixedUpdate and physics), Update, frame services (routines first),
    // LateUpdate, render, end-of-frame routines, destruction, scene switches. `unscaledDeltaSec` is the real
    // time since the previous frame.
    void RunFrame(float unscaledDeltaSec);
    bool inFrame() const { return _inFrame; }

    // Scenes
    Scene& activeScene() const { return *_activeScene; }
    void SetActiveScene(Scene& scene);
    Scene& persistentScene() const { return *_persistentScene; }
    Scene& templates() const { return *_templates; }
    Scene& CreateScene(std::string name);
    Scene* FindScene(std::string_view name) const;
    void SetSceneLoader(SceneLoader loader) { _sceneLoader = std::move(loader); }
    // Single unloads the other regular scenes first. During a frame the switch waits for the frame's end.
    void LoadScene(std::string name, LoadMode mode = LoadMode::Single);
    void UnloadScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return _scenes; }

    // Objects
    void DontDestroyOnLoad(GameObject& object);
    // Moves a root object (with its children) to another scene; into the templates it goes inactive.
    void MoveToScene(GameObject& root, Scene& scene);
    DataAsset* FindAsset(std::string_view name) const;
    template <class T>
    T* FindAsset(std::string_view name) const {
        for (const auto& scene : _scenes) {
            if (T* found = scene->FindAsset<T>(name)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component* component = _components[i];
            if (component != nullptr && IsFindable(*component, includeInactive)) {
                if (auto* match = dynamic_cast<T*>(component)) {
                    return match;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        ForEachObjectOfType<T>([&found](T* match) { found.push_back(match); }, includeInactive);
        return found;
    }
    // FindObjectsOfType without the list, for callers that run every frame.
    template <class T, class Visit>
    void ForEachObjectOfType(Visit visit, bool includeInactive = false) const {
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component* component = _components[i];
            if (component != nullptr && IsFindable(*component, includeInactive)) {
                if (auto* match = dynamic_cast<T*>(component)) {
                    visit(match);
                }
            }
        }
    }
    std::size_t objectCount() const { return _objects.size(); }

    // Frame loop parts
    RoutineScheduler& routines() { return _routines; }
    void AddFrameService(FrameService& service);
    void RemoveFrameService(FrameService& service);
    void SetInputSource(InputSource* source) { _input = source; }
    void SetPhysicsStepper(PhysicsStepper* stepper) { _physics = stepper; }
    void NotifyTreeChanged(GameObject& object) {
        if (_physics != nullptr) {
            _physics->OnTreeChanged(object);
        }
    }
    void SetRenderHook(RenderHook* hook) { _render = hook; }
    // At most this many fixed steps per frame; the rest of a long frame's time is dropped.
    int maxFixedStepsPerFrame = 8;

    // A per-world instance of T (a physics world, a tween service...), made on first use and destroyed
    // after the world's objects. T's constructor may register it as a hook or frame service.
    template <class T>
    T& Extension() {
        auto found = _extensions.find(std::type_index(typeid(T)));
        if (found != _extensions.end()) {
            return *static_cast<T*>(found->second.get());
        }
        auto made = std::shared_ptr<T>(new T());
        T& extension = *made;
        _extensions.emplace(std::type_index(typeid(T)), made);
        _extensionOrder.push_back(made);
        return extension;
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class Object;
    friend class ObjectLifecycle;
    friend class Instantiator;
    friend void Destroy(GameObject&, float);
    friend void Destroy(Component&, float);

    // A game object or a component waiting to be destroyed, with which of the two it is.
    struct Doomed {
        Ref<Object> target;
        bool gameObject;
    };

    static bool IsFindable(const Component& component, bool includeInactive);

    // A new object, the last root of `scene` or the last child of `parent` (which must be in `scene`).
    GameObject& NewObject(std::string name, Scene& scene, Transform* parent = nullptr);
    void ScheduleDestroy(Doomed doomed, float delaySec);
    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    void RunStarts();
    void RunFixedSteps();
    template <class Hook>
    void CallEach(Component::HookList list, Hook hook);
    void LeaveHook(Component& component, Component::HookList list);
    void StepServices();
    void FlushDestroyed();
    void ApplySceneRequests();
    void CompactLists();
    void LoadNow(const std::string& name, LoadMode mode);
    void UnloadNow(Scene& scene);
    void ReleaseObject(GameObject& object);

    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    Scene* _persistentScene = nullptr;
    Scene* _templates = nullptr;
    SceneLoader _sceneLoader;
    struct SceneRequest {
        std::string name;
        LoadMode mode;
        bool unload;
    };
    std::vector<SceneRequest> _sceneRequests;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::uint64_t _lastSerial = 0;
    ComponentList _components;
    // Per hook list, the components that still want that hook.
    ComponentList _hooked[Component::HOOK_LISTS];
    std::vector<Ref<Component>> _startQueue;

    struct DelayedDestroy {
        double atGameTimeSec;
        Doomed doomed;
    };
    std::vector<DelayedDestroy> _delayedDestroys;
    std::vector<Doomed> _destroyQueue;

    RoutineScheduler _routines;
    std::vector<FrameService*> _services;
    InputSource* _input = nullptr;
    PhysicsStepper* _physics = nullptr;
    RenderHook* _render = nullptr;
    double _fixedAccumulatorSec = 0.0;
    bool _inFrame = false;
    bool _closing = false;

    std::unordered_map<std::type_index, std::shared_ptr<void>> _extensions;
    std::vector<std::shared_ptr<void>> _extensionOrder;
    World* _previous = nullptr;
};

// Destroys a game object (with its children) or a component at the end of the frame, or `delaySec` of game
// time later. Safe to call during any callback and more than once.
void Destroy(GameObject& object, float delaySec = 0.0f);
void Destroy(Component& component, float delaySec = 0.0f);
// Destroys at once (tools and tests); never call it on an object whose callback is running.
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);
// A fresh copy of `original` and its children and components under `parent` (keeping the original's local
// values). References inside the copied tree point into the copy.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& original, Transform* parent = nullptr) {
    const GameObject& source = original.gameObject();
    GameObject& copy = Instantiate(source, parent);
    for (std::size_t i = 0; i < source.componentCount(); ++i) {
        if (&source.componentAt(i) == &original) {
            return static_cast<T&>(copy.componentAt(i));
        }
    }
    return *copy.GetComponent<T>();
}
void DontDestroyOnLoad(GameObject& object);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

} // namespace engine
