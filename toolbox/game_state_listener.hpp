#pragma once

#include "platform/engine/core/component.hpp"
#include "toolbox/game_state_so.hpp"

#include <utility>
#include <vector>

namespace bw {

struct GameStateCallbacks {
    SceneEvent<> onEnter;
    SceneEvent<> onLeave;
};

// Wires scene events to the enter and exit of several states. The entries are never removed: they keep
// firing while the component is disabled, and every enabling adds them again.
class GameStateListener : public engine::Component {
public:
    std::vector<std::pair<engine::Ref<GameStateSO>, GameStateCallbacks>> callbacks;

protected:
    void OnEnable() override {
        for (auto& [state, stateCallbacks] : callbacks) {
            if (state) {
                state->AddOnEnter(stateCallbacks.onEnter, this);
                state->AddOnExit(stateCallbacks.onLeave, this);
            }
        }
    }
};

} // namespace bw
