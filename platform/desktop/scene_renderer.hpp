#pragma once

#include "platform/desktop/color_batch.hpp"
#include "platform/desktop/mesh_instances.hpp"
#include "platform/desktop/shader_program.hpp"
#include "platform/desktop/texture_cache.hpp"
#include "platform/desktop/view_projection.hpp"

#include <unordered_map>

namespace engine {
class ParticleSystem;
}

namespace desktop {

// Draws the 3D world through the main camera: the sky, the mesh renderers with their materials, then the
// trails and the particles.
class SceneRenderer {
public:
    SceneRenderer(TextureCache& textures, ColorBatch& batch);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();
    bool ok() const { return _ok; }
    void Render(int width, int height);

private:
    void DrawSky(const ViewProjection& camera);
    void DrawTrails(const ViewProjection& camera);
    void DrawParticles(const ViewProjection& camera);

    TextureCache& _textures;
    ColorBatch& _batch;
    MeshInstances _meshes;
    ShaderProgram _sky;
    GLint _skyInverse = -1;
    GLint _skyTop = -1;
    GLint _skyBottom = -1;
    GLuint _skyVertexArray = 0;
    GLuint _particleTexture = 0; // a soft round spot
    // When each playing particle system was first seen playing, on the game clock.
    std::unordered_map<const engine::ParticleSystem*, double> _particleStarts;
    bool _ok = false;
};

} // namespace desktop
