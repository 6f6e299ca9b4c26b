#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "toolbox/game_state_so.hpp"

#include <vector>

namespace bw {

// Objects shown while one state is current.
struct StateAndObjects {
    engine::Ref<GameStateSO> gameState;
    std::vector<engine::Ref<engine::GameObject>> objects;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("gameState", &StateAndObjects::gameState),
                             engine::Setting("objects", &StateAndObjects::objects));
};

// Shows each record's objects on entering its state and hides them on leaving it. The callbacks stay
// registered for the life of the states; enabling again registers them again.
class ActiveChildOnState : public engine::Component {
public:
    std::vector<StateAndObjects> stateAndObjectsArray;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("stateAndObjectsArray", &ActiveChildOnState::stateAndObjectsArray));

protected:
    void OnEnable() override;

private:
    // An object listed under several states is active when any of them is current.
    bool ListedUnderCurrentState(const engine::GameObject* object) const;
};

} // namespace bw
