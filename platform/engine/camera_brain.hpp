#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/easing.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/settings_table.hpp"
#include "platform/engine/virtual_camera.hpp"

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
