/*
 * Builds the geometry of each built-in mesh once, uploads it into a vertex array with two buffers
 * of its own, and frees them together at the end. Construction and destruction both make OpenGL
 * calls, so the context has to be current for each.
 */
#include "platform/desktop/mesh_cache.hpp"

#include "platform/desktop/primitive_geometry.hpp"
#include "platform/desktop/vertex_layout.hpp"

#include <algorithm>
#include <cstddef>

namespace desktop {
namespace {

GpuMesh Upload(const MeshData& data) {
    GpuMesh mesh;
    glGenVertexArrays(1, &mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glGenBuffers(1, &mesh.indexBuffer);
    // Bound before the index buffer, because the vertex array records that binding along with the
    // attributes set below.
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    FloatAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    // Locations 3 to 12 are left free for the per-instance attributes of the mesh shader.
    FloatAttribute(14, 1, sizeof(MeshVertex), offsetof(MeshVertex, secondary));
    glBindVertexArray(0);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    for (const MeshVertex& vertex : data.vertices) {
        // A cube gives about 0.87, its corner's distance; the tree, whose origin is at its foot,
        // gives 1.9.
        mesh.boundingRadius = std::max(mesh.boundingRadius, vertex.position.magnitude());
    }
    return mesh;
}

} // namespace

MeshCache::MeshCache() {
    for (const auto& entry : engine::EnumEntries(engine::PrimitiveMesh{})) {
        // Stored by enum value, as Get looks it up, so the values have to run from zero without
        // gaps.
        _meshes[static_cast<std::size_t>(entry.value)] = Upload(BuildPrimitive(entry.value));
    }
}

MeshCache::~MeshCache() {
    for (GpuMesh& mesh : _meshes) {
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
        glDeleteVertexArrays(1, &mesh.vertexArray);
    }
}

} // namespace desktop
