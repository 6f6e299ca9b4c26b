#pragma once

#include "platform/desktop/mesh_cache.hpp"
#include "platform/desktop/shader_program.hpp"
#include "platform/desktop/shadow_map.hpp"
#include "platform/desktop/texture_cache.hpp"
#include "platform/desktop/view_projection.hpp"

#include <vector>

namespace engine {
class Material;
}

namespace desktop {

// The mesh renderers drawn as instances: each frame the visible ones are grouped by mesh, picture, facing
// and blending, their transforms and colours go into one buffer, and each group is one instanced draw, so a
// track of thousands of blocks costs a few dozen draw calls. Lit by one sun that casts shadows (one more
// instanced pass into the sun's depth picture), faded into linear fog.
class MeshInstances {
public:
    explicit MeshInstances(TextureCache& textures);
    MeshInstances(const MeshInstances&) = delete;
    MeshInstances& operator=(const MeshInstances&) = delete;
    ~MeshInstances();

    bool ok() const { return _ok; }
    // Gathers the enabled mesh renderers the camera can see or whose shadow it may see.
    void Collect(const ViewProjection& camera);
    // The opaque groups into the sun's depth picture; call after Collect, before the draws below, with the
    // screen's size.
    void DrawShadows(int width, int height);
    // Opaque groups, then (blending, without depth writes) the see-through ones; call in that order.
    void DrawOpaque(const ViewProjection& camera) { Draw(camera, false); }
    void DrawTransparent(const ViewProjection& camera) { Draw(camera, true); }

    static constexpr float FOG_START_UNITS = 60.0f;
    static constexpr float FOG_END_UNITS = 240.0f;

private:
    struct Instance {
        glm::mat4 model;
        glm::mat3 normalMatrix;
        glm::vec4 color;
        glm::vec2 litAndEdge; // 0 for an unlit material; the rim band's width in world units, or 0
        glm::vec4 secondColor;
    };
    struct Key {
        bool transparent;
        engine::PrimitiveMesh mesh;
        GLuint texture;
        bool mirrored;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        Key key;
        Instance instance;
    };
    struct Group {
        Key key;
        std::size_t first;
        std::size_t count;
    };

    void Draw(const ViewProjection& camera, bool transparent);
    void DrawGroup(const Group& group) const;
    void Upload();

    TextureCache& _textures;
    MeshCache _meshes;
    ShaderProgram _shader;
    ShadowMap _shadows;
    GLint _viewProjection = -1;
    GLint _lightMatrix = -1;
    GLint _toSun = -1;
    GLint _eye = -1;
    GLint _fog = -1;
    GLint _fogColor = -1;
    GLint _fogRange = -1;
    GLuint _instanceBuffer = 0;
    std::size_t _capacityBytes = 0;
    // Kept between frames for their capacity.
    std::vector<Entry> _entries;
    std::vector<Instance> _instances;
    std::vector<Group> _groups;
    bool _ok = false;
};

} // namespace desktop
