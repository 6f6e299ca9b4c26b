/*
 * Stores a skybox material and a fog colour for each of four rarity modes, along with the table
 * that names them as settings. ChangeMode picks one pair and writes it to the global render
 * settings.
 */
#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/render/material.hpp"
#include "sdk/model/enums.hpp"

namespace bw {

// The scene's sky and fog colour, one pair per rarity mode.
class SkyController : public engine::Component {
public:
    // Another mode would need a material here, a fog colour below, a settings entry for each and a
    // place in both ForMode calls.
    engine::Ref<engine::Material> practiceSkyboxMaterial;
    engine::Ref<engine::Material> commonSkyboxMaterial;
    engine::Ref<engine::Material> limitedSkyboxMaterial;
    engine::Ref<engine::Material> epicSkyboxMaterial;
    // The colours go to ForMode in the same order as the materials; reordering one call alone
    // would pair a sky with another mode's fog.
    engine::Color practiceFogColor;
    engine::Color commonFogColor;
    engine::Color limitedFogColor;
    engine::Color epicFogColor;
    // The scene's fog switch: scenes have no render-settings file of their own, so the sky carries it.
    bool fog = true;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("practiceSkyboxMaterial", &SkyController::practiceSkyboxMaterial),
        engine::Setting("commonSkyboxMaterial", &SkyController::commonSkyboxMaterial),
        engine::Setting("limitedSkyboxMaterial", &SkyController::limitedSkyboxMaterial),
        engine::Setting("epicSkyboxMaterial", &SkyController::epicSkyboxMaterial),
        engine::Setting("practiceFogColor", &SkyController::practiceFogColor),
        engine::Setting("commonFogColor", &SkyController::commonFogColor),
        engine::Setting("limitedFogColor", &SkyController::limitedFogColor),
        engine::Setting("epicFogColor", &SkyController::epicFogColor),
        engine::Setting("fog", &SkyController::fog));

    // SoloColorController sets the same global fog colour, so the later of the two writes is the
    // one that stays.
    void ChangeMode(Rarity mode);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};

} // namespace bw
