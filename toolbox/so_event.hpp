#pragma once

#include "platform/engine/core/data_asset.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "toolbox/referenced_callbacks.hpp"

namespace bw {

// Settings shared by event assets.
class SOEventBase : public engine::DataAsset {
public:
    bool logRaise = false;
    bool logListeners = false;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("logRaise", &SOEventBase::logRaise),
                             engine::Setting("logListeners", &SOEventBase::logListeners));
};

// An event asset without a value: any component can raise it, listeners run in list order.
class SOEvent : public SOEventBase {
public:
    ReferencedCallbacks<> listeners;

    void Add(const ReferencedEvent<SceneEvent<>>& rEvent) { listeners.Add(rEvent); }
    void Remove(const ReferencedEvent<SceneEvent<>>& rEvent) { listeners.Remove(rEvent); }
    // Runtime callbacks, owned by the engine object the callback is bound to.
    void Add(const Action& callback);
    void Remove(const Action& callback);

    void Raise();
    void RemoveNullElements();
};

// Logged and refused: a callback whose owner cannot be told (bound to an object outside the engine).
bool RejectNonEngineOwner(bool boundToNonEngineObject, const engine::Object* context);

// An event asset carrying a value of type T.
template <class T>
class LoadedSOEvent : public SOEventBase {
public:
    T testValue{};
    ReferencedCallbacks<T> listeners;

    static constexpr auto Settings = std::tuple_cat(
        SOEventBase::Settings, engine::MakeSettings(engine::Setting("testValue", &LoadedSOEvent::testValue)));

    void Add(const ReferencedEvent<SceneEvent<T>>& rEvent) { listeners.Add(rEvent); }
    void Remove(const ReferencedEvent<SceneEvent<T>>& rEvent) { listeners.Remove(rEvent); }
    void Add(const ActionOf<T>& action) {
        if (!RejectNonEngineOwner(action.boundToNonEngineObject(), this)) {
            listeners.Add(action, action.owner());
        }
    }
    void Remove(const ActionOf<T>& action) { listeners.Remove(action, action.owner()); }

    void Raise(T value) {
        if (logRaise) {
            engine::Log::Message(TypeAndNameToString(*this) + " has been raise with <color=yellow>" +
                                     ValueText(value) + "</color>",
                                 this);
        }
        listeners.Invoke(this, value, logListeners);
    }
    void RaiseWithTestValue() { Raise(testValue); }
    void RemoveNullElements() {
        listeners.RemoveAll([](const auto& entry) { return entry.reference == nullptr; });
    }
};

class BoolSOEvent : public LoadedSOEvent<bool> {};
class FloatSOEvent : public LoadedSOEvent<float> {};
class IntSOEvent : public LoadedSOEvent<int> {};
class StringSOEvent : public LoadedSOEvent<std::string> {};

} // namespace bw
