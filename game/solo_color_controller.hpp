#pragma once

#include "game/solo_level_colors.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/render/trail_renderer.hpp"

#include <vector>

namespace bw {

// Cycles the track's shared materials, the fog, the sky's tone and the rider's trail through a palette
// as the solo level index grows (one entry every `changeEveryXLevels` levels, repeating). The World Cup
// screens get the look of entry 0 back.
class SoloColorController : public engine::Component {
public:
    static constexpr float SHADE_AMOUNT = 0.1f;
    static inline const int Hue = engine::Material::PropertyToID("_Hue");
    static inline const int Exposure = engine::Material::PropertyToID("_Exposure");
    static inline const int Contrast = engine::Material::PropertyToID("_Contrast");

    int changeEveryXLevels = 2;
    std::vector<SoloLevelColors> colors = std::vector<SoloLevelColors>(5);
    engine::Ref<engine::Material> sky;
    engine::Ref<engine::Material> floorTop;
    engine::Ref<engine::Material> floorSide;
    engine::Ref<engine::Material> cubeFace;
    engine::Ref<engine::Material> cubeEdge;
    engine::Ref<engine::TrailRenderer> playerTrail;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("changeEveryXLevels", &SoloColorController::changeEveryXLevels),
                             engine::Setting("colors", &SoloColorController::colors),
                             engine::Setting("sky", &SoloColorController::sky),
                             engine::Setting("floorTop", &SoloColorController::floorTop),
                             engine::Setting("floorSide", &SoloColorController::floorSide),
                             engine::Setting("cubeFace", &SoloColorController::cubeFace),
                             engine::Setting("cubeEdge", &SoloColorController::cubeEdge),
                             engine::Setting("playerTrail", &SoloColorController::playerTrail));

    int currentIndex = 0;

    void ChangeSoloColors(bool forceNext);
    // The next palette entry at once (a developer's action).
    void NextSoloColors() { ChangeSoloColors(true); }
    void ResetToInitialColors();
    void OnZarvoPlay();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Everything the palette colours, as one entry puts it on the scene.
    struct Look {
        engine::Color fog;
        engine::Color floorTop;
        engine::Color floorSide;
        engine::Color cubeFace;
        engine::Color cubeEdge;
        engine::Color trailStart;
        engine::Color trailEnd;
        float skyHue = 0.0f;
        float skyExposure = 1.0f;
        float skyContrast = 1.0f;
    };
    static Look LookOf(const SoloLevelColors& entry);

    // A palette the scene left empty or a period that is not positive would divide by zero.
    bool IsUsable() const;
    // Subscribes to (or leaves) the entries into the solo home and the World Cup screens.
    void HearStates(bool hear);
    void Write(const Look& look);

    // The look to restore: entry 0 of the palette with the trail's colours from before.
    Look _initialLevelLook;
    bool _recorded = false;
};

} // namespace bw
