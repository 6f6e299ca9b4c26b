/*
 * Projects world points to viewport and screen coordinates and keeps the list of enabled cameras
 * from which main() picks. World points go through camera space to the viewport, then are scaled
 * by the screen size. Overloads without a size read the current one from Screen.
 */
#include "platform/engine/render/camera.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/input/input.hpp"

#include <cmath>
#include <vector>

namespace engine {
namespace {

// Active and enabled cameras, in the order they became so.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

// With several tagged cameras, the one enabled earliest wins; disabling and enabling it again
// moves it to the back.
Camera* Camera::main() {
    for (Camera* camera : EnabledCameras()) {
        if (camera->gameObject().CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint, const Vector2& screenSize) const {
    const Vector3 local =
        glm::inverse(glm::quat(transform().rotation())) * glm::vec3(worldPoint - transform().position());
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A screen without height counts as square, which avoids dividing by zero.
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    // A point level with the camera has no projection; it goes to the far edge like a vanishing line.
    const float depth = local.z != 0.0f ? local.z : 1e-6f;
    // With a 90 degree field of view halfHeight is 1, so a point 1 up and 2 ahead has ndcY 0.5 and
    // lands at viewport y 0.75.
    const float ndcX = local.x / (depth * halfHeight * aspect);
    const float ndcY = local.y / (depth * halfHeight);
    // The true depth is returned, not the substitute used for dividing, so a negative z tells
    // callers the point is behind the camera.
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint, const Vector2& screenSize) const {
    const Vector3 viewport = WorldToViewportPoint(worldPoint, screenSize);
    return {viewport.x * screenSize.x, viewport.y * screenSize.y, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    return WorldToScreenPoint(worldPoint, CurrentScreenSize());
}

// A zero screen dimension gives 0 on that axis; z passes through unchanged.
Vector3 Camera::ScreenToViewportPoint(const Vector3& screenPoint, const Vector2& screenSize) {
    return {screenSize.x > 0.0f ? screenPoint.x / screenSize.x : 0.0f,
            screenSize.y > 0.0f ? screenPoint.y / screenSize.y : 0.0f, screenPoint.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screenPoint) {
    return ScreenToViewportPoint(screenPoint, CurrentScreenSize());
}

Vector2 Camera::CurrentScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

} // namespace engine
