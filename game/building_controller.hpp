#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/render/material.hpp"
#include "platform/engine/render/mesh_renderer.hpp"

#include <vector>

namespace bw {

// Decoration: every renderer of a building gets the same material, drawn once from `materials`.
class BuildingController : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
    std::vector<engine::Ref<engine::Material>> materials;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("meshRenderers", &BuildingController::meshRenderers),
                             engine::Setting("materials", &BuildingController::materials));

protected:
    void Start() override;
};

} // namespace bw
