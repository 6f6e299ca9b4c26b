/*
 * Keeps one material slot of a mesh renderer in step with the current rarity. While enabled, the
 * component listens for rarity changes, and each change goes through ChangeMode, which picks the
 * material, to ChangeMaterial, which writes it into the slot.
 */
#include "game/mode_material_applier.hpp"

#include "platform/engine/base/log.hpp"
#include "sdk/competition/zarvo_rarity_manager.hpp"
#include "sdk/model/mode_value.hpp"

#include <cstddef>

namespace bw {

void ModeMaterialApplier::OnEnable() {
    ZarvoRarityManager::OnRarityChanged.Add(
        Delegate<void(Rarity)>::Bind<&ModeMaterialApplier::ChangeMode>(this));
    // Changes raised while the component was disabled did not reach it, so the current rarity is
    // read again here.
    ChangeMode(ZarvoRarityManager::CurrentRarity());
}

void ModeMaterialApplier::OnDisable() {
    ZarvoRarityManager::OnRarityChanged.Remove(
        Delegate<void(Rarity)>::Bind<&ModeMaterialApplier::ChangeMode>(this));
}

void ModeMaterialApplier::Start() {
    ChangeMode(ZarvoRarityManager::CurrentRarity());
}

void ModeMaterialApplier::ChangeMode(Rarity mode) {
    // A null result means no material was chosen for this mode, and the slot keeps what it has.
    if (const auto* material =
            ForMode(mode, practiceMaterial, commonMaterial, limitedMaterial, epicMaterial)) {
        ChangeMaterial(material->get());
    }
}

void ModeMaterialApplier::ChangeMaterial(engine::Material* material) {
    if (!meshRenderer) {
        meshRenderer = GetComponentInChildren<engine::MeshRenderer>(true);
    }
    if (!meshRenderer) {
        engine::Log::Error("MeshRenderer is not assigned.[" + gameObject().name + "]", this);
        return;
    }
    // This is a copy: the renderer sees the changed slot only when the whole list is set back.
    std::vector<engine::Ref<engine::Material>> materials = meshRenderer->sharedMaterials;
    if (materialIndex < 0 || static_cast<std::size_t>(materialIndex) >= materials.size()) {
        engine::Log::Error("materialIndex is out of range.", this);
        return;
    }
    materials[static_cast<std::size_t>(materialIndex)] = material;
    meshRenderer->SetSharedMaterials(std::move(materials));
}

} // namespace bw
