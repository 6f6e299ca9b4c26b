#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"

namespace bw {

// The ground of the 3D avatar view: open grass normally, a stand in the avatar hub.
class AvatarView3DController : public engine::Component {
public:
    engine::Ref<engine::GameObject> grassPlans;
    engine::Ref<engine::GameObject> grassOnStand;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("grassPlans", &AvatarView3DController::grassPlans),
                             engine::Setting("grassOnStand", &AvatarView3DController::grassOnStand));

    void Refresh(bool isAvatarHub);

protected:
    void OnEnable() override;
};

} // namespace bw
