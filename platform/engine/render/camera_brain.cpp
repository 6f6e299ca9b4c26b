/*
 * Turns the registered virtual cameras into one pose per frame: a winner is picked, its pose
 * computed, and the output either blends towards it or copies it. The output survives between
 * frames, because a change of live camera starts its blend from there.
 */
#include "platform/engine/render/camera_brain.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/impulse.hpp"
#include "platform/engine/time/time.hpp"

namespace engine {

VirtualCamera* CameraBrain::PickLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : World::Current().Extension<LiveVirtualCameras>().cameras()) {
        // Equal priorities go to the camera enabled last, since activation orders grow with each
        // enable.
        if (best == nullptr || candidate->priority > best->priority ||
            (candidate->priority == best->priority &&
             candidate->activationOrder() > best->activationOrder())) {
            best = candidate;
        }
    }
    return best;
}

void CameraBrain::LateUpdate() {
    VirtualCamera* live = PickLive();
    if (live == nullptr) {
        return;
    }
    if (live != _live.get()) {
        // The first live camera cuts in; later ones blend from wherever the camera is.
        _blendDurationSec = _live ? defaultBlendSec : 0.0f;
        _blendElapsedSec = 0.0f;
        _blendFrom = _output;
        _live = live;
    } else {
        _blendElapsedSec += Time::deltaTime();
    }
    const CameraPose target = live->Pose();
    if (IsBlending()) {
        // IsBlending() guarantees a duration above zero here. At 0.5 s of a 2 s blend the ease
        // gets 0.25; the target is reread each frame, so it may move meanwhile.
        const float t = Evaluate(defaultBlendEase, _blendElapsedSec / _blendDurationSec);
        _output.position = Vector3::LerpUnclamped(_blendFrom.position, target.position, t);
        _output.rotation = Quaternion::Slerp(_blendFrom.rotation, target.rotation, t);
        _output.fieldOfView = _blendFrom.fieldOfView + (target.fieldOfView - _blendFrom.fieldOfView) * t;
    } else {
        _output = target;
    }
    live->transform().SetPositionAndRotation(target.position, target.rotation);
    const Vector3 shake = World::Current().Extension<Impulses>().DisplacementAt(Time::time());
    // The shake goes on the transform only; kept in _output it would leak into the next blend's
    // start.
    transform().SetPositionAndRotation(_output.position + shake, _output.rotation);
    if (auto* camera = GetComponent<Camera>()) {
        camera->fieldOfView = _output.fieldOfView;
    }
}

} // namespace engine
