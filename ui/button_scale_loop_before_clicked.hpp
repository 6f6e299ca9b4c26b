#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/tween/sequence.hpp"

namespace bw {

// A button, or a part of one (its caption), that pulses (up to `scale` and back, endlessly) until the
// button is first clicked; the click stops the pulse where it is.
class ButtonScaleLoopBeforeClicked : public engine::Component {
public:
    float scale = 1.1f;
    float duration = 0.5f;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("scale", &ButtonScaleLoopBeforeClicked::scale),
                             engine::Setting("duration", &ButtonScaleLoopBeforeClicked::duration));

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Sequence _sequence;
};

} // namespace bw
