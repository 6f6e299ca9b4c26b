#pragma once

#include "platform/engine/base/object.hpp"
#include "platform/engine/core/type_info.hpp"
#include "platform/engine/time/routine.hpp"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Transform;
class ObjectRemap;

// Base of every behaviour placed on a game object. The engine calls the hooks at fixed moments:
//   Awake       once, when the object is first active (right away if it already is)
//   OnEnable    each time the component becomes active and enabled
//   Start       once, before its first FixedUpdate/Update; never in the frame it was enabled mid-frame
//   FixedUpdate each fixed step; Update each frame; LateUpdate after every Update and the frame services
//   OnDisable   each time it stops being active and enabled (also before destruction)
//   OnDestroy   once, when destroyed, if Awake ran
// Deactivating the object stops the routines the component started.
class Component : public Object {
public:
    // The engine's own kinds that its systems look for on every step, known without a cast.
    enum class Kind : std::uint8_t { Other, Collider, RigidBody };

    Component() = default;
    // Copies keep their settings and enabled flag; they join a game object later, as new components.
    Component(const Component& other);
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its game object active in the hierarchy (the state in which the hooks run).
    bool isActiveAndEnabled() const { return _isOn; }

    // Shortcuts to the game object's lookups.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    bool CompareTag(const char* tag) const;

    // Starts a routine owned by this component: it runs at once up to its first wait and is stopped when
    // this component is destroyed or its game object deactivated. Returns an empty handle (and warns) when
    // the game object is inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // The type this component was created as (copy function, registered name, settings).
    const TypeInfo& typeInfo() const { return *_typeInfo; }
    Kind kind() const { return _kind; }

    // The hooks that T may override among Start and the per-step ones (a bit per hook list, and
    // START_HOOK); anything the check cannot see (a final type, a private override) counts as overridden.
    template <class T>
    static constexpr std::uint8_t OverriddenHooks() {
        if constexpr (std::is_final_v<T>) {
            return ALL_HOOKS;
        } else {
            return OverrideProbe<T>::Hooks();
        }
    }

protected:
    explicit Component(Kind kind) : _kind(kind) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A type that keeps one of these three as the empty default is called there once, then no more.
    virtual void FixedUpdate() { LeaveHook(FIXED_UPDATE_HOOK); }
    virtual void Update() { LeaveHook(UPDATE_HOOK); }
    virtual void LateUpdate() { LeaveHook(LATE_UPDATE_HOOK); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    // Called on a copy made by Instantiate once the whole copied tree exists: point references to objects
    // inside the copied tree at their copies (see ObjectRemap).
    virtual void RemapReferences(const ObjectRemap& remap) { (void)remap; }

private:
    friend class GameObject;
    friend class World;

    // The per-step hooks; the world keeps a list of the components that still want each.
    enum HookList : std::uint8_t { FIXED_UPDATE_HOOK, UPDATE_HOOK, LATE_UPDATE_HOOK, HOOK_LISTS };
    static constexpr std::uint8_t START_HOOK = 1 << HOOK_LISTS;
    static constexpr std::uint8_t ALL_HOOKS = (START_HOOK << 1) - 1;
    void LeaveHook(HookList list);

    // Sees T's hooks from inside a class derived from it: a hook still declared by Component is the
    // empty default (the per-step ones have nothing to do but leave their list).
    template <class T>
    struct OverrideProbe : T {
        static constexpr std::uint8_t Hooks() {
            std::uint8_t hooks = 0;
            if constexpr (!requires {
                              requires std::is_same_v<decltype(&OverrideProbe::Start), void (Component::*)()>;
                          }) {
                hooks |= START_HOOK;
            }
            if constexpr (!requires {
                              requires std::is_same_v<decltype(&OverrideProbe::FixedUpdate),
                                                      void (Component::*)()>;
                          }) {
                hooks |= 1 << FIXED_UPDATE_HOOK;
            }
            if constexpr (!requires {
                              requires std::is_same_v<decltype(&OverrideProbe::Update),
                                                      void (Component::*)()>;
                          }) {
                hooks |= 1 << UPDATE_HOOK;
            }
            if constexpr (!requires {
                              requires std::is_same_v<decltype(&OverrideProbe::LateUpdate),
                                                      void (Component::*)()>;
                          }) {
                hooks |= 1 << LATE_UPDATE_HOOK;
            }
            return hooks;
        }
    };

    friend class ComponentHooks;
    friend class ObjectLifecycle;
    friend class Instantiator;

    GameObject* _gameObject = nullptr;
    const TypeInfo* _typeInfo = nullptr;
    Kind _kind = Kind::Other;
    std::uint64_t _serial = 0; // order of joining the world; finds it in the world's lists
    bool _enabled = true;
    bool _awoken = false;
    bool _isOn = false; // OnEnable ran and OnDisable has not
    bool _started = false;
    bool _startQueued = false;
    bool _destroying = false;
    bool _startedRoutines = false; // lets deactivation skip the routine scan for most components
};

// T's TypeInfo with the hooks it overrides noted, for the world's hook lists.
template <class T>
TypeInfo& ComponentTypeInfo() {
    static TypeInfo& info = []() -> TypeInfo& {
        TypeInfo& made = TypeInfoOf<T>();
        made.frameHooks = Component::OverriddenHooks<T>();
        return made;
    }();
    return info;
}

} // namespace engine
