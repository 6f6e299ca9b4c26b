#pragma once

#include "platform/engine/base/log.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/world.hpp"
#include "toolbox/value_text.hpp"

#include <string>

namespace bw {

// How the two singleton variants differ: which objects Instance may find, and their log texts.
enum class SingletonVariant {
    Toolbox, // finds active instances only; creates silently
    Sdk,     // finds inactive instances too; says when it creates one
};

// One instance per type T, found or created on first access, kept across scene loads; duplicates are
// destroyed (the component, not its object) and the first registered instance wins. Subclasses initialise
// in OnAwake, which runs once per instance, possibly early inside the first Instance() access.
template <class T, SingletonVariant Variant = SingletonVariant::Toolbox>
class SingletonComponent : public engine::Component {
public:
    static T& Instance() {
        if (T* stored = s_instance.get()) {
            return *stored;
        }
        constexpr bool includeInactive = Variant == SingletonVariant::Sdk;
        T* found = engine::FindObjectOfType<T>(includeInactive);
        if (found == nullptr) {
            engine::GameObject& object = engine::GameObject::Create(ClassName());
            found = &object.AddComponent<T>();
            if constexpr (Variant == SingletonVariant::Sdk) {
                engine::Log::Message("Created singleton instance of \"" + ClassName() +
                                         "\" because it was not found.",
                                     &object);
            }
        }
        // Qualified, as a subclass may have a Register of its own.
        static_cast<SingletonComponent*>(found)->Register();
        return *found;
    }

    static bool IsAlive() {
        T* stored = s_instance.get();
        return stored != nullptr && stored->_alive;
    }

protected:
    virtual void OnAwake() {}

    void Awake() override {
        T* existing = s_instance.get();
        if (existing != nullptr && existing != this && existing->_alive) {
            std::string text = "An instance of \"" + ClassName() + "\" already exists";
            if constexpr (Variant == SingletonVariant::Sdk) {
                text += " (" + existing->gameObject().name + ")";
            }
            engine::Log::Warning(text + ". Destroying duplicate one.", &existing->gameObject());
            engine::Destroy(*this);
            return;
        }
        Register();
    }

    void OnDestroy() override {
        if (s_instance.get() == this) {
            _alive = false;
        }
    }

private:
    // The instance handed out counts as registered at once, even one found before its own Awake ran
    // (an inactive object, or one awoken later in the same load): a T created in between is the
    // duplicate, and this one's own Awake later finds itself stored.
    void Register() {
        s_instance = static_cast<T*>(this);
        _alive = true;
        Initialise();
    }

    void Initialise() {
        if (_isAwoken) {
            return;
        }
        _isAwoken = true;
        engine::DontDestroyOnLoad(transform().root().gameObject());
        OnAwake();
    }

    static std::string ClassName() { return WithoutNamespace(FullTypeName(typeid(T))); }

    static inline engine::Ref<T> s_instance;
    bool _alive = false;
    bool _isAwoken = false;
};

} // namespace bw
