#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "toolbox/game_state_so.hpp"

namespace bw {

// Puts its transform back where it was created when a state is entered or left.
class ResetTransformOnState : public engine::Component {
public:
    engine::Ref<GameStateSO> state;
    EventEnum event = EventEnum::OnEnter;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("state", &ResetTransformOnState::state),
                             engine::Setting("event", &ResetTransformOnState::event));

    void ResetPos();

protected:
    void Awake() override;

private:
    engine::Vector3 _initialPos;
    engine::Vector3 _initialScale;
    engine::Quaternion _initialRot;
};

} // namespace bw
