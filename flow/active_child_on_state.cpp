/*
 * Ties the active flag of listed objects to state changes in two passes. The first registers enter
 * and exit callbacks for each object, and the second sets every object to match the state that is
 * current now, since a state entered earlier will not announce itself again.
 */
#include "flow/active_child_on_state.hpp"

#include "flow/game_state.hpp"

#include <algorithm>

namespace bw {

void ActiveChildOnState::OnEnable() {
    for (const StateAndObjects& record : stateAndObjectsArray) {
        if (!record.gameState) {
            continue;
        }
        for (const engine::Ref<engine::GameObject>& object : record.objects) {
            // The lambda copies the reference instead of pointing into the record, and tests it
            // when the state changes, not when it is registered.
            record.gameState->AddOnEnter(Action(
                [object] {
                    if (object) {
                        object->SetActive(true);
                    }
                },
                this, "Activate"));
            record.gameState->AddOnExit(Action(
                [object] {
                    if (object) {
                        object->SetActive(false);
                    }
                },
                this, "Deactivate"));
        }
    }
    for (const StateAndObjects& record : stateAndObjectsArray) {
        for (const engine::Ref<engine::GameObject>& object : record.objects) {
            if (object) {
                // The whole table is consulted, not just this record. An object listed under A and
                // B while B is current gets true in both rounds, so A's record does not hide it.
                object->SetActive(ListedUnderCurrentState(object.get()));
            }
        }
    }
}

bool ActiveChildOnState::ListedUnderCurrentState(const engine::GameObject* object) const {
    const GameStateSO* current = GameState::CurrentState();
    if (current == nullptr) {
        return false;
    }
    return std::any_of(stateAndObjectsArray.begin(), stateAndObjectsArray.end(),
                       [&](const StateAndObjects& record) {
                           return record.gameState == current &&
                                  std::any_of(record.objects.begin(), record.objects.end(),
                                              [&](const engine::Ref<engine::GameObject>& listed) {
                                                  return listed.get() == object;
                                              });
                       });
}

} // namespace bw
