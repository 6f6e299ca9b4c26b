#pragma once

#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"

namespace bw {

// One entry of the solo palette: the fog, the floor and cube colours and the sky's tone.
struct SoloLevelColors {
    engine::Color fogColor = engine::Color::white();
    engine::Color floorColor = engine::Color::white();
    engine::Color cubeColor = engine::Color::white();
    float skyHue = 0.0f;
    float skyExposure = 1.0f;
    float skyContrast = 1.0f;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("fogColor", &SoloLevelColors::fogColor),
                             engine::Setting("floorColor", &SoloLevelColors::floorColor),
                             engine::Setting("cubeColor", &SoloLevelColors::cubeColor),
                             engine::Setting("skyHue", &SoloLevelColors::skyHue),
                             engine::Setting("skyExposure", &SoloLevelColors::skyExposure),
                             engine::Setting("skyContrast", &SoloLevelColors::skyContrast));
};

} // namespace bw
