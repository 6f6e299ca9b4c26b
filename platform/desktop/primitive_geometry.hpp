#pragma once

#include "platform/engine/math/math.hpp"
#include "platform/engine/render/mesh_renderer.hpp"

#include <cstdint>
#include <vector>

namespace desktop {

struct MeshVertex {
    engine::Vector3 position;
    engine::Vector3 normal;
    engine::Vector2 uv;
    float secondary = 0.0f; // 1 where the renderer's second material colours the mesh (a tree's trunk)
};

// Triangles wind clockwise seen from their front, as left-handed engines draw them.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The built-in meshes in the engine's units: a unit cube, a 10 x 10 ground plane facing up, a unit quad
// facing -z, a sphere of diameter 1, a capsule and a cylinder of height 2 and diameter 1, and a tree 1.9 tall
// standing on its origin (a trunk drawn with the second material under a round crown).
MeshData BuildPrimitive(engine::PrimitiveMesh mesh);

} // namespace desktop
