#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "toolbox/referenced_callbacks.hpp"
#include "toolbox/scene_event.hpp"
#include "toolbox/typed_vars.hpp"

#include <string>

namespace bw {

// Runs scene-authored `events` with a variable's value on every change, as a persistent entry of the
// variable's change list held while the component is enabled.
template <class T, class TVariable>
class VarListenerBase : public engine::Component {
public:
    engine::Ref<TVariable> variable;
    bool callEventsOnStart = false;
    SceneEvent<T> events;

    // The scene event's targets are wired in code; files name the variable.
    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("variable", &VarListenerBase::variable),
                             engine::Setting("callEventsOnStart", &VarListenerBase::callEventsOnStart));

protected:
    void OnEnable() override {
        if (variable) {
            variable->onChange.Add(Entry());
        }
    }
    void OnDisable() override {
        if (variable) {
            variable->onChange.Remove(Entry());
        }
    }
    void Start() override {
        if (callEventsOnStart && variable) {
            events.Invoke(variable->v());
        }
    }

private:
    ReferencedEvent<SceneEvent<T>> Entry() const { return {&events, ListenerRef(this)}; }
};

class FloatVarListener : public VarListenerBase<float, FloatVar> {};
class IntVarListener : public VarListenerBase<int, IntVar> {};
class StringVarListener : public VarListenerBase<std::string, StringVar> {};
class TransformVarListener : public VarListenerBase<engine::Ref<engine::Transform>, TransformVar> {};

} // namespace bw
