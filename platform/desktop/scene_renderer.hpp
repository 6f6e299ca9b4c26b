#pragma once

#include "platform/desktop/color_batch.hpp"
#include "platform/desktop/mesh_cache.hpp"
#include "platform/desktop/shader_program.hpp"
#include "platform/desktop/texture_cache.hpp"
#include "platform/desktop/view_projection.hpp"

#include <unordered_map>

namespace engine {
class MeshRenderer;
class Material;
class ParticleSystem;
} // namespace engine

namespace desktop {

// Draws the 3D world through the main camera: the sky, the mesh renderers with their materials, lit by one
// sun and faded into the fog, then the trails and the particles.
class SceneRenderer {
public:
    // Linear fog between these distances from the camera.
    static constexpr float FOG_START_UNITS = 60.0f;
    static constexpr float FOG_END_UNITS = 240.0f;

    SceneRenderer(TextureCache& textures, ColorBatch& batch);
    bool ok() const { return _ok; }
    void Render(int width, int height);

private:
    struct Uniforms {
        GLint model = -1;
        GLint normalMatrix = -1;
        GLint viewProjection = -1;
        GLint color = -1;
        GLint eye = -1;
        GLint lit = -1;
        GLint fog = -1;
        GLint fogColor = -1;
        GLint fogRange = -1;
    };

    void DrawSky(const ViewProjection& camera);
    void DrawMeshes(const ViewProjection& camera, bool transparent);
    void DrawMesh(engine::MeshRenderer& renderer, const engine::Material* material);
    void DrawTrails(const ViewProjection& camera);
    void DrawParticles(const ViewProjection& camera);

    TextureCache& _textures;
    ColorBatch& _batch;
    MeshCache _meshes;
    ShaderProgram _lit;
    ShaderProgram _sky;
    Uniforms _uniforms;
    GLint _skyInverse = -1;
    GLint _skyTop = -1;
    GLint _skyBottom = -1;
    GLuint _skyVertexArray = 0;
    // When each playing particle system was first seen playing, on the game clock.
    std::unordered_map<const engine::ParticleSystem*, double> _particleStarts;
    bool _ok = false;
};

} // namespace desktop
