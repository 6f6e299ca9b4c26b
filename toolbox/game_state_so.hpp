#pragma once

#include "platform/engine/core/data_asset.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "toolbox/referenced_callbacks.hpp"

#include <array>
#include <vector>

namespace bw {

enum class EventEnum { OnEnter = 0, OnExit = 1 };

constexpr std::array<engine::EnumEntry<EventEnum>, 2> EnumEntries(EventEnum) {
    return {{{EventEnum::OnEnter, "OnEnter"}, {EventEnum::OnExit, "OnExit"}}};
}

// One state of the application: its enter and exit lists and the states it may be left for.
class GameStateSO : public engine::DataAsset {
public:
    std::vector<engine::Ref<GameStateSO>> validNextStates;
    bool logOnEnterCallbacks = false;
    bool logOnExitCallbacks = false;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("validNextStates", &GameStateSO::validNextStates),
                             engine::Setting("logOnEnterCallbacks", &GameStateSO::logOnEnterCallbacks),
                             engine::Setting("logOnExitCallbacks", &GameStateSO::logOnExitCallbacks));

    const ReferencedCallbacks<>& OnEnter() const { return _onEnter; }
    const ReferencedCallbacks<>& OnExit() const { return _onExit; }

    // Runtime callbacks, owned by the engine object the callback is bound to.
    void AddOnEnter(const Action& callback);
    void AddOnExit(const Action& callback);
    void RemoveOnEnter(const Action& callback);
    void RemoveOnExit(const Action& callback);
    // Scene events registered by `listener` (persistent entries).
    void AddOnEnter(const SceneEvent<>& uEvent, const engine::Object* listener);
    void AddOnExit(const SceneEvent<>& uEvent, const engine::Object* listener);
    void RemoveOnEnter(const SceneEvent<>& uEvent, const engine::Object* listener);
    void RemoveOnExit(const SceneEvent<>& uEvent, const engine::Object* listener);
    // Throws std::out_of_range for a value outside EventEnum.
    void Add(EventEnum eventEnum, const Action& callback);

    void RaiseOnEnter();
    void RaiseOnExit();
    void RemoveNullOnEnter();
    void RemoveNullOnExit();

    bool AllowsNext(const GameStateSO* next) const;

private:
    ReferencedCallbacks<> _onEnter;
    ReferencedCallbacks<> _onExit;
};

} // namespace bw
