#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/render/virtual_camera.hpp"
#include "platform/engine/tween/easing.hpp"

namespace engine {

// Sits on the main camera and, after every update of the frame, puts it where the live virtual camera
// wants it: blending over defaultBlendSec of game time when the live camera changes, plus the shakes of
// the impulse sources.
class CameraBrain : public Component {
public:
    float defaultBlendSec = 2.0f;
    Ease defaultBlendEase = Ease::InOutSine;

    // The virtual camera driving the main camera, or nullptr.
    VirtualCamera* ActiveVirtualCamera() const { return _live.get(); }
    bool IsBlending() const { return _blendElapsedSec < _blendDurationSec; }

    static constexpr auto Settings =
        MakeSettings(Setting("defaultBlendSec", &CameraBrain::defaultBlendSec),
                     Setting("defaultBlendEase", &CameraBrain::defaultBlendEase));

protected:
    void LateUpdate() override;

private:
    VirtualCamera* PickLive() const;

    Ref<VirtualCamera> _live;
    CameraPose _output;
    CameraPose _blendFrom;
    float _blendElapsedSec = 0.0f;
    float _blendDurationSec = 0.0f;
};

} // namespace engine
