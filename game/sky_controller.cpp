/*
 * Applies the skybox and fog colour of the current rarity in Start, then follows rarity changes
 * for as long as the component is enabled.
 */
#include "game/sky_controller.hpp"

#include "platform/engine/render/render_settings.hpp"
#include "sdk/competition/zarvo_rarity_manager.hpp"
#include "sdk/model/mode_value.hpp"

namespace bw {

void SkyController::OnEnable() {
    ZarvoRarityManager::OnRarityChanged.Add(Delegate<void(Rarity)>::Bind<&SkyController::ChangeMode>(this));
}

void SkyController::OnDisable() {
    ZarvoRarityManager::OnRarityChanged.Remove(
        Delegate<void(Rarity)>::Bind<&SkyController::ChangeMode>(this));
}

void SkyController::Start() {
    engine::RenderSettings::SetFog(fog);
    // The event reports changes only, so the rarity already in force has to be asked for.
    ChangeMode(ZarvoRarityManager::CurrentRarity());
}

void SkyController::ChangeMode(Rarity mode) {
    const auto* sky = ForMode(mode, practiceSkyboxMaterial, commonSkyboxMaterial, limitedSkyboxMaterial,
                              epicSkyboxMaterial);
    // A mode without an entry leaves both sky and fog as they were. The fog lookup below relies on
    // this check.
    if (sky == nullptr) {
        return;
    }
    engine::RenderSettings::SetSkybox(sky->get());
    engine::RenderSettings::SetFogColor(
        *ForMode(mode, practiceFogColor, commonFogColor, limitedFogColor, epicFogColor));
}

} // namespace bw
