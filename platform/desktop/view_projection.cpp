/*
 * Builds the matrices that take world points through the camera to OpenGL's clip space, and uses
 * their product to test whether a sphere can be seen.
 */
#include "platform/desktop/view_projection.hpp"

#include "platform/engine/core/game_object.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace desktop {

ViewProjection ViewProjection::Of(const engine::Camera& camera, float aspect) {
    const engine::Transform& transform = camera.transform();
    ViewProjection result;
    result.eye = transform.position();
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), glm::vec3(result.eye)) *
                                    glm::mat4_cast(glm::quat(transform.rotation()));
    // The mirror comes after the inverse, so it acts in camera space: a point 5 units ahead has z
    // = 5 there and ends at -5.
    result.view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
    result.projection = glm::perspective(glm::radians(camera.fieldOfView), aspect > 0.0f ? aspect : 1.0f,
                                         camera.nearClipPlane, camera.farClipPlane);
    return result;
}

bool ViewProjection::SeesSphere(const engine::Vector3& center, float radius) const {
    // The frustum's sides straight from the combined matrix's rows, normals pointing inwards.
    const glm::mat4 rows = glm::transpose(Combined());
    const glm::vec4 point(glm::vec3(center), 1.0f);
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {1.0f, -1.0f}) {
            // Each side is a clip limit such as -w <= x or x <= w. The planes are not normalised,
            // so the radius is scaled by the normal's length instead.
            const glm::vec4 plane = rows[3] + side * rows[axis];
            const float length = glm::length(glm::vec3(plane));
            if (glm::dot(plane, point) < -radius * length) {
                return false;
            }
        }
    }
    return true;
}

} // namespace desktop
