/*
 * Funnels state changes into one state variable held by the singleton. SetValue follows the
 * states' transition rule, while FinalizeSetValue forces the change. Requests made without a
 * variable log an error and change nothing, whereas CurrentState quietly returns null.
 */
#include "flow/game_state.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"

#include <string>

namespace bw {

void GameState::OnAwake() {
    // The link ties the pending call to this component, whose pointer the lambda captures.
    engine::DOVirtual::DelayedCall(ENTRY_DELAY_SEC, [this] { EnterEntryState(); }).SetLink(*this);
}

void GameState::EnterEntryState() {
    GameStateVar* stateVar = RequireVar("enter the entry state");
    if (stateVar == nullptr) {
        return;
    }
    if (forceState) {
        stateVar->FinalizeSetValue(entryState);
    } else {
        stateVar->SetValue(entryState);
    }
}

GameStateVar* GameState::RequireVar(const char* request) {
    if (!var) {
        engine::Log::Error(std::string("GameState has no state variable, cannot ") + request, this);
    }
    return var.get();
}

void GameState::SetState(GameStateSO* newState) {
    if (GameStateVar* stateVar = Instance().RequireVar("change state")) {
        stateVar->SetValue(newState);
    }
}

void GameState::GotoStateIfNotAlready(GameStateSO* state) {
    GameState& instance = Instance();
    engine::Ref<GameStateSO> target(state);
    engine::DOVirtual::DelayedCall(ENTRY_DELAY_SEC, [&instance, target] {
        GameStateVar* stateVar = instance.RequireVar("force a state");
        // The comparison runs when the delay ends, so a transition to the target made in the
        // meantime is not repeated.
        if (stateVar != nullptr && stateVar->v() != target) {
            stateVar->FinalizeSetValue(target);
        }
    }).SetLink(instance);
}

GameStateSO* GameState::CurrentState() {
    GameStateVar* stateVar = Var();
    return stateVar != nullptr ? stateVar->v().get() : nullptr;
}

} // namespace bw
