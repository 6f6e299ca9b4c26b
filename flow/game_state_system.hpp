#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "toolbox/game_state_so.hpp"

namespace bw {

// A component that is enabled exactly while its state is current; subclasses add behaviour in the hooks.
class GameStateSystem : public engine::Component {
public:
    engine::Ref<GameStateSO> enabledOnState;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("enabledOnState", &GameStateSystem::enabledOnState));

    void Enable();
    void Disable();

protected:
    void Start() override;

    virtual void OnStart() {}
    virtual void OnEnableSystem() {}
    virtual void OnDisableSystem() {}
};

} // namespace bw
