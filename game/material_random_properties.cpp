/*
 * Draws a random value for each configured shader property and writes it into one material of the
 * object's renderer. Start finds the renderer and the material slot and keeps the material in
 * `currentMaterial`. The Apply methods write to that material without a null check, so they may
 * run only once it is set. Reapply repeats the draws on the same material and does nothing while
 * there is none.
 */
#include "game/material_random_properties.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/math/random.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "toolbox/extensions.hpp"

namespace bw {

void MaterialRandomProperties::Start() {
    engine::Renderer* renderer = GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        renderer = GetComponent<engine::SkinnedMeshRenderer>();
    }
    // Valid slots run from 0 to size - 1. On failure `currentMaterial` is not assigned and nothing
    // is drawn.
    if (renderer == nullptr || materialIndex < 0 ||
        static_cast<std::size_t>(materialIndex) >= renderer->materials().size()) {
        engine::Log::Error(INIT_ERROR, this);
        return;
    }
    currentMaterial = renderer->materials()[static_cast<std::size_t>(materialIndex)];
    ApplyColors();
    ApplyInts();
    ApplyFloats();
}

void MaterialRandomProperties::Reapply() {
    if (currentMaterial == nullptr) {
        return;
    }
    ApplyColors();
    ApplyInts();
    ApplyFloats();
    ApplyTextures();
}

void MaterialRandomProperties::ApplyColors() {
    for (const MaterialColor& property : colorProperties) {
        // The flag wins over a filled `values` list; each channel gets its own draw.
        if (property.fullRandom) {
            const float r = engine::Random::value();
            const float g = engine::Random::value();
            const float b = engine::Random::value();
            currentMaterial->SetColor(property.name, {r, g, b, 1.0f});
        } else if (!property.values.empty()) {
            currentMaterial->SetColor(property.name, Extensions::GetRandom(property.values));
        }
    }
}

void MaterialRandomProperties::ApplyInts() {
    for (const MaterialInt& property : intProperties) {
        // An entry without candidates leaves the material's present value alone, as there is
        // nothing to draw from.
        if (!property.values.empty()) {
            currentMaterial->SetInt(property.name, Extensions::GetRandom(property.values));
        }
    }
}

void MaterialRandomProperties::ApplyFloats() {
    for (const MaterialFloat& property : floatProperties) {
        if (!property.values.empty()) {
            currentMaterial->SetFloat(property.name, Extensions::GetRandom(property.values));
        }
    }
}

void MaterialRandomProperties::ApplyTextures() {
    for (const MateriaTexture& property : textureProperties) {
        if (!property.values.empty()) {
            currentMaterial->SetTexture(property.name, Extensions::GetRandom(property.values));
        }
    }
}

} // namespace bw
