#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "sdk/model/enums.hpp"

namespace bw {

// Puts the material of the rarity mode into one slot of a mesh renderer's shared materials.
class ModeMaterialApplier : public engine::Component {
public:
    engine::Ref<engine::Material> practiceMaterial;
    engine::Ref<engine::Material> commonMaterial;
    engine::Ref<engine::Material> limitedMaterial;
    engine::Ref<engine::Material> epicMaterial;
    // When unset, the first mesh renderer of the object or its descendants.
    engine::Ref<engine::MeshRenderer> meshRenderer;
    int materialIndex = 0;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("practiceMaterial", &ModeMaterialApplier::practiceMaterial),
                             engine::Setting("commonMaterial", &ModeMaterialApplier::commonMaterial),
                             engine::Setting("limitedMaterial", &ModeMaterialApplier::limitedMaterial),
                             engine::Setting("epicMaterial", &ModeMaterialApplier::epicMaterial),
                             engine::Setting("meshRenderer", &ModeMaterialApplier::meshRenderer),
                             engine::Setting("materialIndex", &ModeMaterialApplier::materialIndex));

    void ChangeMode(Rarity mode);
    void ChangeMaterial(engine::Material* material);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};

} // namespace bw
