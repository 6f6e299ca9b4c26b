/*
 * Keeps the enter and exit callback lists of a state and tells which states may follow it. Both
 * lists take two kinds of entry: runtime actions, stored with their owner, and scene events,
 * stored with the listener that registered them. A removal has to name the same pair as the
 * addition did. Raising just runs a list; checking the transition and running exit before enter is
 * up to the caller.
 */
#include "toolbox/game_state_so.hpp"

#include "toolbox/so_event.hpp"

#include <algorithm>
#include <stdexcept>

namespace bw {

void GameStateSO::AddOnEnter(const Action& callback) {
    // A true result means the callback was refused, so it is not added.
    if (!RejectNonEngineOwner(callback.boundToNonEngineObject(), this)) {
        _onEnter.Add(callback, callback.owner());
    }
}

void GameStateSO::AddOnExit(const Action& callback) {
    if (!RejectNonEngineOwner(callback.boundToNonEngineObject(), this)) {
        _onExit.Add(callback, callback.owner());
    }
}

void GameStateSO::RemoveOnEnter(const Action& callback) {
    _onEnter.Remove(callback, callback.owner());
}
void GameStateSO::RemoveOnExit(const Action& callback) {
    _onExit.Remove(callback, callback.owner());
}

void GameStateSO::AddOnEnter(const SceneEvent<>& uEvent, const engine::Object* listener) {
    _onEnter.Add(uEvent, listener);
}
void GameStateSO::AddOnExit(const SceneEvent<>& uEvent, const engine::Object* listener) {
    _onExit.Add(uEvent, listener);
}
void GameStateSO::RemoveOnEnter(const SceneEvent<>& uEvent, const engine::Object* listener) {
    _onEnter.Remove(uEvent, listener);
}
void GameStateSO::RemoveOnExit(const SceneEvent<>& uEvent, const engine::Object* listener) {
    _onExit.Remove(uEvent, listener);
}

void GameStateSO::Add(EventEnum eventEnum, const Action& callback) {
    switch (eventEnum) {
    case EventEnum::OnEnter:
        AddOnEnter(callback);
        return;
    case EventEnum::OnExit:
        AddOnExit(callback);
        return;
    }
    throw std::out_of_range("eventEnum");
}

void GameStateSO::RaiseOnEnter() {
    _onEnter.Invoke(this, logOnEnterCallbacks);
}
void GameStateSO::RaiseOnExit() {
    _onExit.Invoke(this, logOnExitCallbacks);
}

void GameStateSO::RemoveNullOnEnter() {
    _onEnter.RemoveNullPersistent();
}
void GameStateSO::RemoveNullOnExit() {
    _onExit.RemoveNullPersistent();
}

// Compares by identity, not by name. An empty list allows no successor, and a null next matches
// only an empty reference in the list.
bool GameStateSO::AllowsNext(const GameStateSO* next) const {
    return std::any_of(validNextStates.begin(), validNextStates.end(),
                       [next](const engine::Ref<GameStateSO>& state) { return state.get() == next; });
}

} // namespace bw
