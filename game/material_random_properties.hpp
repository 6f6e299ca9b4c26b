/*
 * Declares a component that holds lists of shader properties with their candidate values, and the
 * material they are drawn into. The lists are filled from outside, Start picks the material, and
 * Reapply can then be called as often as wanted for new draws.
 */
#pragma once

#include "game/material_property.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/render/material.hpp"

#include <vector>

namespace bw {

// Decoration: draws shader property values for one of its renderer's own materials on its first frame.
class MaterialRandomProperties : public engine::Component {
public:
    static constexpr const char* INIT_ERROR = "Error while initializing material properties.";

    // Zero-based slot in the renderer's material list; an index outside the list stops Start with
    // INIT_ERROR.
    int materialIndex = 0;
    std::vector<MaterialColor> colorProperties;
    std::vector<MaterialInt> intProperties;
    std::vector<MaterialFloat> floatProperties;
    // Left out of `Settings`, so code must fill it; only Reapply draws from it, not Start.
    std::vector<MateriaTexture> textureProperties;
    engine::Ref<engine::Material> currentMaterial;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("materialIndex", &MaterialRandomProperties::materialIndex),
                             engine::Setting("colorProperties", &MaterialRandomProperties::colorProperties),
                             engine::Setting("intProperties", &MaterialRandomProperties::intProperties),
                             engine::Setting("floatProperties", &MaterialRandomProperties::floatProperties));

    // Draws colour, int, float and texture properties again.
    void Reapply();

protected:
    void Start() override;

private:
    void ApplyColors();
    void ApplyInts();
    void ApplyFloats();
    void ApplyTextures();
};

} // namespace bw
