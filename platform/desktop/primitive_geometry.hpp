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
};

// Triangles wind clockwise seen from their front, as left-handed engines draw them.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// The built-in meshes in the engine's units: a unit cube, a 10 x 10 ground plane facing up, a unit quad
// facing -z, a sphere of diameter 1, and a capsule and a cylinder of height 2 and diameter 1.
MeshData BuildPrimitive(engine::PrimitiveMesh mesh);

} // namespace desktop
