#pragma once

#include "toolbox/game_state_so.hpp"
#include "toolbox/so_var.hpp"

namespace bw {

// The current application state. SetValue takes a transition only when the current state lists the new one;
// a transition runs the old state's exit list, assigns (notifying the change list), then the new state's
// enter list, so exit callbacks still see the old state current.
class GameStateVar : public SOVar<engine::Ref<GameStateSO>> {
public:
    void SetValue(engine::Ref<GameStateSO> newVal) override;
    // The unconditional transition: exit, assign, enter.
    void FinalizeSetValue(engine::Ref<GameStateSO> newVal);
};

} // namespace bw
