/*
 * Generates the built-in meshes as vertex and index lists in the mesh's own space. The builders
 * lay out vertices with outward normals and pass the corners to AddTriangle, directly or through
 * AddQuad and StitchRows. AddTriangle settles the winding from those normals, so builders need not
 * care about corner order. The tree is put together from finished meshes with Append, which shifts
 * their indices.
 */
#include "platform/desktop/primitive_geometry.hpp"

#include <cmath>
#include <numbers>

namespace desktop {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int ROUND_SEGMENTS = 16;
constexpr int SPHERE_RINGS = 10; // even, so the capsule can split at the equator

// Needs the three vertices, normals included, to be in the mesh already. The corners are ordered
// so that the cross product of the edges points the same way as the summed normals, which gives
// all meshes one winding.
void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3& pa = mesh.vertices[a].position;
    const Vector3 facing =
        glm::cross(glm::vec3(mesh.vertices[b].position - pa), glm::vec3(mesh.vertices[c].position - pa));
    // Compared with a small threshold rather than zero, because the cosine at a pole is not
    // exactly zero in floats and leaves a sliver.
    if (facing.sqrMagnitude() < 1e-12f) {
        return; // the pinched rows at a pole
    }
    const Vector3 normal = mesh.vertices[a].normal + mesh.vertices[b].normal + mesh.vertices[c].normal;
    if (Vector3::Dot(facing, normal) >= 0.0f) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    } else {
        mesh.indices.insert(mesh.indices.end(), {a, c, b});
    }
}

// A flat rectangle centred on `center`; `right` and `up` are half its sides as seen from the front.
void AddQuad(MeshData& mesh, const Vector3& center, const Vector3& right, const Vector3& up) {
    // For the cube's face at z = -0.5, up (0, 0.5, 0) crossed with right (0.5, 0, 0) points along
    // -z, out of the cube. Swapping the two arguments would turn the face inward.
    const Vector3 normal = Vector3(glm::cross(glm::vec3(up), glm::vec3(right))).normalized();
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({center - right - up, normal, {0.0f, 0.0f}});
    mesh.vertices.push_back({center + right - up, normal, {1.0f, 0.0f}});
    mesh.vertices.push_back({center + right + up, normal, {1.0f, 1.0f}});
    mesh.vertices.push_back({center - right + up, normal, {0.0f, 1.0f}});
    // In this order the edges' cross product points against the normal, so AddTriangle swaps the
    // last two corners of both triangles.
    AddTriangle(mesh, first, first + 1, first + 2);
    AddTriangle(mesh, first, first + 2, first + 3);
}

// Quads between consecutive rows of `columns + 1` vertices each, appended from `first` on.
void StitchRows(MeshData& mesh, std::uint32_t first, int rows, int columns) {
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // With 16 columns a row holds 17 vertices, so row 1, column 2 starts at first + 19 and
            // its neighbours in the next row are first + 36 and first + 37.
            const std::uint32_t a =
                first + static_cast<std::uint32_t>(row) * stride + static_cast<std::uint32_t>(column);
            AddTriangle(mesh, a, a + 1, a + stride + 1);
            AddTriangle(mesh, a, a + stride + 1, a + stride);
        }
    }
}

// Column 16 comes round to the place of column 0. Callers keep this doubled vertex so that the
// picture's u can end at 1 instead of running back to 0 across the last quad.
Vector3 RingDirection(int column) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(column) / ROUND_SEGMENTS;
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

// A sphere of radius 0.5 whose upper half is raised and lower half lowered by `halfStretch`.
MeshData BuildStretchedSphere(float halfStretch) {
    MeshData mesh;
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    int rows = 0;
    for (int ring = 0; ring <= SPHERE_RINGS; ++ring) {
        // Runs from the lower pole at ring 0, through zero at ring 5, to the upper pole at ring
        // 10.
        const float latitude = std::numbers::pi_v<float> * (static_cast<float>(ring) / SPHERE_RINGS - 0.5f);
        // The equator is laid twice when stretched, once for each half.
        const bool equator = ring == SPHERE_RINGS / 2;
        const int copies = equator && halfStretch > 0.0f ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            // The first equator row belongs to the lower half and the second to the upper. With a
            // stretch of 0.5 they lie at y = -0.5 and y = 0.5, and stitching them makes the
            // capsule's straight wall, for a total height of 2. Unstretched, the single row has no
            // lift either way.
            const bool lowerHalf = ring < SPHERE_RINGS / 2 || (equator && copy == 0);
            const float lift = lowerHalf ? -halfStretch : halfStretch;
            for (int column = 0; column <= ROUND_SEGMENTS; ++column) {
                const Vector3 around = RingDirection(column);
                const Vector3 normal(around.x * std::cos(latitude), std::sin(latitude),
                                     around.z * std::cos(latitude));
                const Vector2 uv(static_cast<float>(column) / ROUND_SEGMENTS,
                                 static_cast<float>(ring) / SPHERE_RINGS);
                mesh.vertices.push_back({normal * 0.5f + Vector3(0.0f, lift, 0.0f), normal, uv});
            }
            ++rows;
        }
    }
    StitchRows(mesh, first, rows, ROUND_SEGMENTS);
    return mesh;
}

// Each face has four vertices of its own, so normals and picture coordinates stay sharp at the
// edges.
MeshData BuildCube() {
    MeshData mesh;
    const float h = 0.5f;
    AddQuad(mesh, {0, 0, -h}, {h, 0, 0}, {0, h, 0});
    AddQuad(mesh, {0, 0, h}, {-h, 0, 0}, {0, h, 0});
    AddQuad(mesh, {h, 0, 0}, {0, 0, h}, {0, h, 0});
    AddQuad(mesh, {-h, 0, 0}, {0, 0, -h}, {0, h, 0});
    AddQuad(mesh, {0, h, 0}, {h, 0, 0}, {0, 0, h});
    AddQuad(mesh, {0, -h, 0}, {-h, 0, 0}, {0, 0, h});
    return mesh;
}

MeshData BuildCylinder() {
    MeshData mesh;
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    // The side runs from y = -1 to y = 1 with radius 0.5, so the cylinder is 2 tall and 1 wide.
    for (const float y : {-1.0f, 1.0f}) {
        for (int column = 0; column <= ROUND_SEGMENTS; ++column) {
            const Vector3 around = RingDirection(column);
            mesh.vertices.push_back({around * 0.5f + Vector3(0.0f, y, 0.0f),
                                     around,
                                     {static_cast<float>(column) / ROUND_SEGMENTS, (y + 1.0f) * 0.5f}});
        }
    }
    StitchRows(mesh, first, 2, ROUND_SEGMENTS);
    // The caps get new vertices, since the side's normals point outward and theirs up or down.
    for (const float y : {-1.0f, 1.0f}) {
        const Vector3 normal(0.0f, y, 0.0f);
        const auto center = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({normal, normal, {0.5f, 0.5f}});
        for (int column = 0; column <= ROUND_SEGMENTS; ++column) {
            const Vector3 around = RingDirection(column);
            mesh.vertices.push_back(
                {around * 0.5f + normal, normal, {around.x * 0.5f + 0.5f, around.z * 0.5f + 0.5f}});
        }
        for (std::uint32_t column = 0; column < ROUND_SEGMENTS; ++column) {
            // The ring follows its centre, at center + 1 to center + 17, so the last triangle,
            // column 15, still ends inside it.
            AddTriangle(mesh, center, center + 1 + column, center + 2 + column);
        }
    }
    return mesh;
}

// Appends `part` moved by `offset` after scaling by `scale`, its vertices marked `secondary`.
void Append(MeshData& mesh, const MeshData& part, const Vector3& scale, const Vector3& offset,
            float secondary) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (MeshVertex vertex : part.vertices) {
        // Normals are copied unscaled, which holds for the tree: its crown is scaled evenly, and
        // its trunk equally in x and z. The winding is not checked again, so a mirroring scale
        // would turn the part inside out.
        vertex.position = Vector3::Scale(vertex.position, scale) + offset;
        vertex.secondary = secondary;
        mesh.vertices.push_back(vertex);
    }
    for (const std::uint32_t index : part.indices) {
        // The part's indices count from zero, so they are moved past the vertices already there.
        mesh.indices.push_back(first + index);
    }
}

// The cylinder is 2 tall, so half of 0.9 as scale and as offset sets the trunk from y = 0 to 0.9.
// The crown spans 0.8 to 1.9 and so overlaps the trunk's top by 0.1. Marking the trunk secondary
// gives it the second colour.
MeshData BuildTree() {
    constexpr float TRUNK_HEIGHT = 0.9f;
    constexpr float TRUNK_DIAMETER = 0.24f;
    constexpr float CROWN_DIAMETER = 1.1f;
    MeshData mesh;
    Append(mesh, BuildCylinder(), {TRUNK_DIAMETER, TRUNK_HEIGHT / 2.0f, TRUNK_DIAMETER},
           {0.0f, TRUNK_HEIGHT / 2.0f, 0.0f}, 1.0f);
    Append(mesh, BuildStretchedSphere(0.0f), Vector3::one() * CROWN_DIAMETER,
           {0.0f, 1.9f - CROWN_DIAMETER / 2.0f, 0.0f}, 0.0f);
    return mesh;
}

} // namespace

MeshData BuildPrimitive(engine::PrimitiveMesh mesh) {
    switch (mesh) {
    case engine::PrimitiveMesh::Cube:
        return BuildCube();
    case engine::PrimitiveMesh::Plane: {
        MeshData plane;
        // A square 10 units wide facing up, since z crossed with x gives +y.
        AddQuad(plane, Vector3::zero(), {5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f});
        return plane;
    }
    case engine::PrimitiveMesh::Quad: {
        MeshData quad;
        AddQuad(quad, Vector3::zero(), {0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f});
        return quad;
    }
    case engine::PrimitiveMesh::Sphere:
        return BuildStretchedSphere(0.0f);
    case engine::PrimitiveMesh::Capsule:
        return BuildStretchedSphere(0.5f);
    case engine::PrimitiveMesh::Cylinder:
        return BuildCylinder();
    case engine::PrimitiveMesh::Tree:
        return BuildTree();
    }
    // Reached only by a value that matches none of the cases.
    return BuildCube();
}

} // namespace desktop
