/*
 * Guards changes of the current state: SetValue turns down a repeat or an unlisted successor with
 * a warning, and otherwise hands over to FinalizeSetValue. While no state is current, SetValue
 * refuses every value; FinalizeSetValue makes no such check.
 */
#include "toolbox/game_state_var.hpp"

namespace bw {

namespace {
std::string NameOf(const GameStateSO* state) {
    return state ? state->name : "null";
}
} // namespace

void GameStateVar::SetValue(engine::Ref<GameStateSO> newVal) {
    GameStateSO* current = _value.get();
    if (current == newVal.get()) {
        engine::Log::Warning("Trying to switch from and to the same state " + NameOf(newVal.get()), this);
        return;
    }
    if (current != nullptr && current->AllowsNext(newVal.get())) {
        FinalizeSetValue(newVal);
        return;
    }
    engine::Log::Warning("Game state try to switch from " + NameOf(current) + " to " + NameOf(newVal.get()) +
                             " which is not possible, state not changed !",
                         this);
}

void GameStateVar::FinalizeSetValue(engine::Ref<GameStateSO> newVal) {
    if (GameStateSO* current = _value.get()) {
        current->RaiseOnExit();
    }
    v(std::move(newVal));
    // Read again from _value, because newVal has been moved from.
    if (GameStateSO* entered = _value.get()) {
        entered->RaiseOnEnter();
    }
}

} // namespace bw
