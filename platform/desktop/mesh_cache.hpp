#pragma once

#include "platform/engine/render/mesh_renderer.hpp"

#include <array>
#include <epoxy/gl.h>

namespace desktop {

// One built-in mesh in video memory.
struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    float boundingRadius = 0.0f; // around the mesh's origin
};

// Every built-in mesh, uploaded once when the renderer starts, so that new chunks of track cost no uploads.
class MeshCache {
public:
    MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();

    const GpuMesh& Get(engine::PrimitiveMesh mesh) const { return _meshes[static_cast<std::size_t>(mesh)]; }

private:
    std::array<GpuMesh, engine::EnumEntries(engine::PrimitiveMesh{}).size()> _meshes;
};

} // namespace desktop
