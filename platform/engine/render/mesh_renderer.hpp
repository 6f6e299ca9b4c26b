#pragma once

#include "platform/engine/render/renderer.hpp"

#include <array>

namespace engine {

// The built-in meshes a renderer can draw by name.
enum class PrimitiveMesh { Cube, Plane, Quad, Sphere, Capsule, Cylinder, Tree };
constexpr std::array<EnumEntry<PrimitiveMesh>, 7> EnumEntries(PrimitiveMesh) {
    return {{{PrimitiveMesh::Cube, "Cube"},
             {PrimitiveMesh::Plane, "Plane"},
             {PrimitiveMesh::Quad, "Quad"},
             {PrimitiveMesh::Sphere, "Sphere"},
             {PrimitiveMesh::Capsule, "Capsule"},
             {PrimitiveMesh::Cylinder, "Cylinder"},
             {PrimitiveMesh::Tree, "Tree"}}};
}

// Draws one of the built-in meshes with its materials.
class MeshRenderer : public Renderer {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Cube;

    static constexpr auto Settings =
        std::tuple_cat(Renderer::Settings, MakeSettings(Setting("mesh", &MeshRenderer::mesh)));
};

// Draws a mesh bent by a skeleton (the rider models); the mesh is named, the bones hang under rootBone.
class SkinnedMeshRenderer : public Renderer {
public:
    std::string meshName;
    Ref<Transform> rootBone;

    static constexpr auto Settings =
        std::tuple_cat(Renderer::Settings, MakeSettings(Setting("meshName", &SkinnedMeshRenderer::meshName),
                                                        Setting("rootBone", &SkinnedMeshRenderer::rootBone)));
};

} // namespace engine
