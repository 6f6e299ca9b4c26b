#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/material.hpp"
#include "platform/engine/mesh_renderer.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/settings_table.hpp"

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
