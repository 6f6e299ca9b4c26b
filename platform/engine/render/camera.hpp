#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"

namespace engine {

// A perspective camera looking along its transform's forward axis (+z), y up. Screen points are in
// pixels from the bottom-left corner with z the distance in front of the camera along its forward axis;
// viewport points run from 0 to 1 across the screen.
class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The main camera: the first active and enabled one on an object tagged "MainCamera", or nullptr.
    static Camera* main();

    Vector3 WorldToScreenPoint(const Vector3& worldPoint, const Vector2& screenSize) const;
    // On the current screen (Screen::width() x Screen::height()).
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    Vector3 WorldToViewportPoint(const Vector3& worldPoint, const Vector2& screenSize) const;
    static Vector3 ScreenToViewportPoint(const Vector3& screenPoint, const Vector2& screenSize);
    // On the current screen.
    static Vector3 ScreenToViewportPoint(const Vector3& screenPoint);
    static Vector2 CurrentScreenSize();

    static constexpr auto Settings = MakeSettings(Setting("fieldOfView", &Camera::fieldOfView),
                                                  Setting("nearClipPlane", &Camera::nearClipPlane),
                                                  Setting("farClipPlane", &Camera::farClipPlane));

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
