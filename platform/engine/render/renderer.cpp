/*
 * Gives each renderer its own material copies on first request and points the shared slots at
 * them. The owning list and the raw pointer list must stay in step, index by index.
 */
#include "platform/engine/render/renderer.hpp"

namespace engine {

Renderer::Renderer(const Renderer& other) : Component(other), sharedMaterials(other.sharedMaterials) {
    for (const auto& instance : other._instances) {
        // Copies the material itself, so changing one renderer's instance leaves the other's
        // alone.
        _instances.push_back(std::make_unique<Material>(*instance));
    }
    for (const auto& instance : _instances) {
        _instanceViews.push_back(instance.get());
    }
    // Shared slots pointing at the original's copies now point at this renderer's own.
    for (std::size_t i = 0; i < sharedMaterials.size() && i < other._instances.size(); ++i) {
        // Slots given another material since the copies were made fail this test and stay as they
        // are.
        if (sharedMaterials[i].get() == other._instances[i].get()) {
            sharedMaterials[i] = _instances[i].get();
        }
    }
}

void Renderer::SetSharedMaterial(Material* material) {
    SetSharedMaterials({Ref<Material>(material)});
}

// Destroys the copies, so pointers obtained earlier from materials() or material() end here. The
// next request copies the new list.
void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
    sharedMaterials = std::move(materials);
    _instances.clear();
    _instanceViews.clear();
}

const std::vector<Material*>& Renderer::materials() {
    if (_instances.empty() && !sharedMaterials.empty()) {
        Instantiate();
    }
    return _instanceViews;
}

Material* Renderer::material() {
    const auto& all = materials();
    return all.empty() ? nullptr : all.front();
}

void Renderer::Instantiate() {
    for (Ref<Material>& shared : sharedMaterials) {
        // An empty slot gets a default material, so instance indices still match slot indices.
        auto copy = shared ? std::make_unique<Material>(*shared) : std::make_unique<Material>();
        copy->name = (shared ? shared->name : std::string("Material")) + " (Instance)";
        _instanceViews.push_back(copy.get());
        // From now on the renderer draws with its own copy.
        shared = copy.get();
        _instances.push_back(std::move(copy));
    }
}

} // namespace engine
