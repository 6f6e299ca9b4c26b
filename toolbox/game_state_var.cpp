#include "toolbox/game_state_var.hpp"

namespace bw {

namespace {
std::string NameOf(const GameStateSO* state) {
    return state ? state->name : "null";
}
} // namespace

void GameStateVar::SetValue(GameStateSO* newVal) {
    GameStateSO* current = _value;
    if (current == newVal) {
        engine::Log::Warning("Trying to switch from and to the same state " + NameOf(newVal), this);
        return;
    }
    if (current != nullptr && current->AllowsNext(newVal)) {
        FinalizeSetValue(newVal);
        return;
    }
    engine::Log::Warning("Game state try to switch from " + NameOf(current) + " to " + NameOf(newVal) +
                             " which is not possible, state not changed !",
                         this);
}

void GameStateVar::FinalizeSetValue(GameStateSO* newVal) {
    if (_value != nullptr) {
        _value->RaiseOnExit();
    }
    v(newVal);
    if (_value != nullptr) {
        _value->RaiseOnEnter();
    }
}

} // namespace bw
