/*
 * Gives its renderers one common material, picked at random on start; with no materials listed
 * they keep their own.
 */
#include "game/building_controller.hpp"

#include "toolbox/extensions.hpp"

namespace bw {

void BuildingController::Start() {
    if (materials.empty()) {
        return;
    }
    const engine::Ref<engine::Material>& chosen = Extensions::GetRandom(materials);
    for (const auto& renderer : meshRenderers) {
        if (renderer != nullptr) {
            renderer->SetSharedMaterials({chosen});
        }
    }
}

} // namespace bw
