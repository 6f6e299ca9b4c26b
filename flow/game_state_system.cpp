/*
 * Drives a component's enabled flag from the enter and exit callbacks of one configured state.
 */
#include "flow/game_state_system.hpp"

#include "flow/game_state.hpp"
#include "platform/engine/base/log.hpp"
#include "toolbox/value_text.hpp"

#include <typeinfo>

namespace bw {

void GameStateSystem::Start() {
    if (!enabledOnState) {
        engine::Log::Warning("No state set for " + WithoutNamespace(FullTypeName(typeid(*this))) +
                                 ". Disabling system.",
                             this);
        SetEnabled(false);
        return;
    }
    enabledOnState->AddOnEnter(Action::Bind<&GameStateSystem::Enable>(this));
    enabledOnState->AddOnExit(Action::Bind<&GameStateSystem::Disable>(this));
    // The state may have been entered before these callbacks existed, so the flag is set directly.
    // OnEnableSystem does not run for this first setting; OnStart does, whichever way it went.
    SetEnabled(GameState::CurrentState() == enabledOnState.get());
    OnStart();
}

void GameStateSystem::Enable() {
    SetEnabled(true);
    OnEnableSystem();
}

void GameStateSystem::Disable() {
    SetEnabled(false);
    OnDisableSystem();
}

} // namespace bw
