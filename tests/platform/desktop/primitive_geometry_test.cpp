/*
 * Checks the built-in meshes that BuildPrimitive returns. The parameterised tests run on every row
 * of SHAPES, building the mesh afresh and comparing its winding, normals and extents with that
 * row. The two plain tests cover what the table cannot express: which way the flat meshes face,
 * and which vertices of the tree carry the second material.
 */
#include "platform/desktop/primitive_geometry.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using desktop::BuildPrimitive;
using desktop::MeshData;
using engine::PrimitiveMesh;
using engine::Vector3;

struct Shape {
    PrimitiveMesh mesh;
    Vector3 boundsMin;
    Vector3 boundsMax;
    bool closed; // every normal points away from the centre
};

// The extents are in mesh units before any scaling: the plane is 10 x 10, the capsule and cylinder
// are 2 high. The tree starts at y = 0, so the origin is not its centre and the outward check does
// not fit it.
const Shape SHAPES[] = {
    {PrimitiveMesh::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveMesh::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, false},
    {PrimitiveMesh::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, false},
    {PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveMesh::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {PrimitiveMesh::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {PrimitiveMesh::Tree, {-0.55f, 0.0f, -0.55f}, {0.55f, 1.9f, 0.55f}, false},
};

class PrimitiveGeometry : public testing::TestWithParam<Shape> {};

// Back-face culling keeps clockwise triangles, so each triangle's clockwise side must be the side its
// normals face (the engine's frame is left-handed, where that is the standard cross product's side).
TEST_P(PrimitiveGeometry, TrianglesFaceTheirNormalsAndNormalsPointOutward) {
    const Shape& shape = GetParam();
    const MeshData mesh = BuildPrimitive(shape.mesh);
    // An empty mesh would pass the loops below unchecked, and a count that is no multiple of 3
    // would read past the last index.
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices.at(mesh.indices[i]);
        const auto& b = mesh.vertices.at(mesh.indices[i + 1]);
        const auto& c = mesh.vertices.at(mesh.indices[i + 2]);
        // For a = (0,0,0), b = (0,1,0), c = (1,0,0), clockwise seen from -z, this gives (0,0,-1).
        // A triangle without area gives zero and fails the strict comparison below.
        const Vector3 facing =
            glm::cross(glm::vec3(b.position - a.position), glm::vec3(c.position - a.position));
        for (const auto* vertex : {&a, &b, &c}) {
            EXPECT_GT(Vector3::Dot(facing, vertex->normal), 0.0f) << "triangle " << i / 3;
        }
    }
    for (const auto& vertex : mesh.vertices) {
        EXPECT_NEAR(vertex.normal.magnitude(), 1.0f, 1e-4f);
        if (shape.closed) {
            EXPECT_GE(Vector3::Dot(vertex.normal, vertex.position), 0.0f);
        }
    }
}

TEST_P(PrimitiveGeometry, FillsTheEngineSize) {
    const Shape& shape = GetParam();
    const MeshData mesh = BuildPrimitive(shape.mesh);
    // The bounds start inside out, so the first vertex replaces both and a mesh without vertices
    // fails.
    Vector3 low(1e9f, 1e9f, 1e9f);
    Vector3 high(-1e9f, -1e9f, -1e9f);
    for (const auto& vertex : mesh.vertices) {
        low = glm::min(glm::vec3(low), glm::vec3(vertex.position));
        high = glm::max(glm::vec3(high), glm::vec3(vertex.position));
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(low[axis], shape.boundsMin[axis], 1e-3f) << "axis " << axis;
        EXPECT_NEAR(high[axis], shape.boundsMax[axis], 1e-3f) << "axis " << axis;
    }
}

// The mesh's numeric value indexes the enum's entries, so this needs enumerators numbered from 0
// in the order of that list.
INSTANTIATE_TEST_SUITE_P(BuiltInMeshes, PrimitiveGeometry, testing::ValuesIn(SHAPES), [](const auto& info) {
    return std::string(engine::EnumEntries(PrimitiveMesh{})[static_cast<std::size_t>(info.param.mesh)].name);
});

TEST(PrimitiveGeometryFaces, TheQuadAndThePlaneFaceTheirViewers) {
    // A quad faces a camera behind it on -z; the ground plane faces up.
    EXPECT_EQ(BuildPrimitive(PrimitiveMesh::Quad).vertices.front().normal, Vector3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(BuildPrimitive(PrimitiveMesh::Plane).vertices.front().normal, Vector3(0.0f, 1.0f, 0.0f));
}

TEST(PrimitiveGeometryFaces, TheTreeStandsOnItsTrunkDrawnWithTheSecondMaterialUnderItsCrown) {
    const MeshData tree = BuildPrimitive(PrimitiveMesh::Tree);
    int trunk = 0;
    for (const auto& vertex : tree.vertices) {
        if (vertex.secondary > 0.5f) {
            ++trunk;
            // The trunk may reach 0.9 while the crown may begin at 0.8, so they can overlap by
            // 0.1.
            EXPECT_LE(vertex.position.y, 0.9f + 1e-4f) << "the trunk stays under the crown";
            EXPECT_LE(std::hypot(vertex.position.x, vertex.position.z), 0.12f + 1e-4f) << "a thin trunk";
        } else {
            EXPECT_GE(vertex.position.y, 0.8f - 1e-4f) << "the crown sits on the trunk";
        }
    }
    // Without trunk vertices the limits above would never have been tested.
    EXPECT_GT(trunk, 0);
    for (const PrimitiveMesh other : {PrimitiveMesh::Cube, PrimitiveMesh::Sphere}) {
        for (const auto& vertex : BuildPrimitive(other).vertices) {
            EXPECT_EQ(vertex.secondary, 0.0f);
        }
    }
}

} // namespace
