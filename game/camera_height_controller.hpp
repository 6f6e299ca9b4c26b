/*
 * Holds the two ends of each camera offset and the targets blended from them. The ends are exposed
 * by name through the settings table, while the targets and the camera reference are filled in at
 * run time.
 */
#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/render/virtual_camera.hpp"

namespace bw {

// Raises and tilts the gameplay camera as the cube stack grows, easing toward the offsets of the
// current stack height.
class CameraHeightController : public engine::Component {
public:
    // Per second: a frame of 0.02 s closes 0.08 of the remaining gap, and one of 0.25 s or longer
    // closes all of it.
    static constexpr float LERP_SPEED = 4.0f;

    // The cube count at which the Max offsets are reached; further cubes move the camera no more.
    int maxCubes = 1;
    engine::Vector3 followOffsetMin;
    engine::Vector3 followOffsetMax;
    engine::Vector3 aimMin;
    engine::Vector3 aimMax;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("maxCubes", &CameraHeightController::maxCubes),
                             engine::Setting("followOffsetMin", &CameraHeightController::followOffsetMin),
                             engine::Setting("followOffsetMax", &CameraHeightController::followOffsetMax),
                             engine::Setting("aimMin", &CameraHeightController::aimMin),
                             engine::Setting("aimMax", &CameraHeightController::aimMax));

    // Recomputed on every LateUpdate that has a camera, so a value written from outside does not
    // last.
    engine::Vector3 followOffsetTarget;
    engine::Vector3 aimTarget;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::VirtualCamera> _camera;
};

} // namespace bw
