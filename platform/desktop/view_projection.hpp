#pragma once

#include "platform/engine/math/math.hpp"
#include "platform/engine/render/camera.hpp"

namespace desktop {

// The camera's view and projection for OpenGL: the engine's left-handed view (z forward) mirrored into
// OpenGL's right-handed one (z backward), so that points land where Camera::WorldToScreenPoint puts them.
struct ViewProjection {
    engine::Matrix4x4 view{1.0f};
    engine::Matrix4x4 projection{1.0f};
    engine::Vector3 eye;

    engine::Matrix4x4 Combined() const { return projection * view; }
    static ViewProjection Of(const engine::Camera& camera, float aspect);
    // Whether any of a sphere can show (inside or crossing all six sides of the view's frustum).
    bool SeesSphere(const engine::Vector3& center, float radius) const;
};

} // namespace desktop
