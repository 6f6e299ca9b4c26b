#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "sdk/model/enums.hpp"

namespace bw {

// Offers a solo level in the lobby while no World Cup runs, to a player in Common.
class CompetePlaySoloButtonEnabler : public engine::Component {
public:
    engine::Ref<engine::GameObject> playSoloButton;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("playSoloButton", &CompetePlaySoloButtonEnabler::playSoloButton));

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRarityChanged(Rarity rarity);
};

} // namespace bw
