#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/tween/tween.hpp"
#include "toolbox/typed_vars.hpp"

namespace bw {

// The hidden gesture that shows the frame counter: six taps, each within a second of the previous one,
// toggle `isFPSPanelActive`.
class UIFPSPanelActivator : public engine::Component {
public:
    static constexpr int TAPS = 6;
    static constexpr float TAP_GAP_SEC = 1.0f;

    engine::Ref<BoolVar> isFPSPanelActive;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("isFPSPanelActive", &UIFPSPanelActivator::isFPSPanelActive));

    void OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int _clickCount = 0;
    engine::Tween _reset;
};

} // namespace bw
