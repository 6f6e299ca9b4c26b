#pragma once

#include "platform/engine/core/component.hpp"
#include "toolbox/so_event.hpp"

namespace bw {

// Binds a scene-authored event to an event asset while the component is enabled.
template <class TEvent, class TCallbacks>
class EventListenerBase : public engine::Component {
public:
    engine::Ref<TEvent> eventSO;
    TCallbacks callbacks;
    using Entry = ReferencedEvent<TCallbacks>;

    // The scene event's targets are wired in code; files name the event asset.
    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("eventSO", &EventListenerBase::eventSO));

protected:
    void OnEnable() override {
        if (eventSO) {
            eventSO->Add(Entry{&callbacks, ListenerRef(this)});
        }
    }
    void OnDisable() override {
        if (eventSO) {
            eventSO->Remove(Entry{&callbacks, ListenerRef(this)});
        }
    }
};

class EventListener : public EventListenerBase<SOEvent, SceneEvent<>> {};

template <class T>
class LoadedEventListener : public EventListenerBase<LoadedSOEvent<T>, SceneEvent<T>> {};

class BoolEventListener : public LoadedEventListener<bool> {};
class FloatEventListener : public LoadedEventListener<float> {};
class IntEventListener : public LoadedEventListener<int> {};
class StringEventListener : public LoadedEventListener<std::string> {};

} // namespace bw
