#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/render/virtual_camera.hpp"
#include "toolbox/game_state_so.hpp"
#include "ui/competition/rarity_listener.hpp"

#include <vector>

namespace bw {

// Points the virtual camera of its own object at one target per rarity mode. The normal view has a
// target per paid mode (Common, Limited, Epic); the claim view one per mode, Practice first.
class VCamSwitchTarget : public RarityListener {
public:
    std::vector<engine::Ref<engine::Transform>> targets;
    engine::Ref<GameStateSO> state;
    bool isClaimView = false;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("targets", &VCamSwitchTarget::targets),
                             engine::Setting("state", &VCamSwitchTarget::state),
                             engine::Setting("isClaimView", &VCamSwitchTarget::isClaimView));

    void OnEnableListener() override;
    void OnRarityChanged(Rarity rarity) override;
    // The next target of the list, after the one followed now (the first when it follows none of them).
    void SwitchTarget();

private:
    engine::VirtualCamera* Vcam();

    engine::VirtualCamera* _vcam = nullptr;
};

} // namespace bw
