#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/render/material.hpp"

#include <memory>
#include <vector>

namespace engine {

// What draws an object: its shared materials (scene assets, possibly used by many renderers) and, once
// asked for, per-object copies of them that only this renderer uses.
class Renderer : public Component {
public:
    std::vector<Ref<Material>> sharedMaterials;

    Renderer() = default;
    // A copy (Instantiate) gets copies of the original's per-object materials, never the same ones.
    Renderer(const Renderer& other);

    Material* sharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get();
    }
    void SetSharedMaterial(Material* material);
    // Replaces the whole list; per-object copies made before are dropped.
    void SetSharedMaterials(std::vector<Ref<Material>> materials);
    // The per-object materials, copied from the shared ones on first use (named "<name> (Instance)").
    const std::vector<Material*>& materials();
    Material* material();
    bool hasInstancedMaterials() const { return !_instances.empty(); }

    static constexpr auto Settings = MakeSettings(Setting("sharedMaterials", &Renderer::sharedMaterials));

private:
    void Instantiate();

    std::vector<std::unique_ptr<Material>> _instances;
    std::vector<Material*> _instanceViews;
};

} // namespace engine
