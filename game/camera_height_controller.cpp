/*
 * Every late frame the cube count becomes a fraction from 0 to 1, which blends both camera offsets
 * between their configured ends; the live offsets then move part of the way there.
 */
#include "game/camera_height_controller.hpp"

#include "game/breeze_way_shared.hpp"
#include "platform/engine/math/mathf.hpp"
#include "platform/engine/time/time.hpp"

namespace bw {

void CameraHeightController::Start() {
    _camera = GetComponent<engine::VirtualCamera>();
}

void CameraHeightController::LateUpdate() {
    if (!_camera) {
        return;
    }
    // A single cube is the low end: with maxCubes 5, 3 cubes give (3 - 1) / (5 - 1) = 0.5. A
    // maxCubes of 1 would divide by zero.
    const float t = maxCubes == 1 ? 0.0f
                                  : engine::Mathf::Clamp01(static_cast<float>(BreezeWayShared::NbCubes - 1) /
                                                           static_cast<float>(maxCubes - 1));
    followOffsetTarget = followOffsetMin + (followOffsetMax - followOffsetMin) * t;
    aimTarget = aimMin + (aimMax - aimMin) * t;
    // Clamped so that a long frame lands on the target instead of overshooting it.
    const float k = engine::Mathf::Clamp01(engine::Time::deltaTime() * LERP_SPEED);
    engine::Vector3& followOffset = _camera->followStage.followOffset;
    engine::Vector3& aimOffset = _camera->aimStage.trackedObjectOffset;
    followOffset = followOffset + (followOffsetTarget - followOffset) * k;
    aimOffset = aimOffset + (aimTarget - aimOffset) * k;
}

} // namespace bw
