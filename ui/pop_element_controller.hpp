#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/tween/tween.hpp"

namespace bw {

// An element that pops in at level start (and, with showOnEnable, when enabled) through its animator's
// "isShowing", optionally hiding itself again after a while of real time. Without an animator it scales
// itself in and out.
class PopElementController : public engine::Component {
public:
    static constexpr float SCALE_SEC = 0.25f;

    bool showOnEnable = true;
    bool autoHide = false;
    float durationBeforeAutoHide = 0.0f;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("showOnEnable", &PopElementController::showOnEnable),
        engine::Setting("autoHide", &PopElementController::autoHide),
        engine::Setting("durationBeforeAutoHide", &PopElementController::durationBeforeAutoHide));

    void TryShow();
    void ShowFor(float seconds);
    void Show();
    void Hide();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetShowing(bool showing);

    engine::Tween _currentTween;
};

} // namespace bw
