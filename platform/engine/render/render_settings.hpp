#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/render/material.hpp"

namespace engine {

// The look of the whole scene: the sky and the fog.
class RenderSettings {
public:
    static Material* skybox() { return s_skybox.get(); }
    static void SetSkybox(Material* material) { s_skybox = material; }
    static const Color& fogColor() { return s_fogColor; }
    static void SetFogColor(const Color& color) { s_fogColor = color; }
    static bool fog() { return s_fog; }
    static void SetFog(bool enabled) { s_fog = enabled; }
    // Back to no sky and grey fog, as a new scene starts.
    static void Reset() {
        s_skybox = nullptr;
        s_fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
        s_fog = false;
    }

private:
    static inline Ref<Material> s_skybox;
    static inline Color s_fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline bool s_fog = false;
};

} // namespace engine
