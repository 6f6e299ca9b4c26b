/*
 * Counts button clicks and flips the bool variable when a run is long enough, while each click
 * restarts the delayed call that zeroes the count.
 */
#include "ui/ui_fps_panel_activator.hpp"

#include "platform/engine/tween/tween_shortcuts.hpp"
#include "platform/engine/ui/button.hpp"

namespace bw {

void UIFPSPanelActivator::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener([this] { OnClick(); }, this);
    }
}

void UIFPSPanelActivator::OnDestroy() {
    _reset.Kill();
}

void UIFPSPanelActivator::OnClick() {
    ++_clickCount;
    // Without this, the previous click's timer could zero the count mid-run.
    _reset.Kill();
    _reset = engine::DOVirtual::DelayedCall(TAP_GAP_SEC, [this] { _clickCount = 0; }).SetLink(*this);
    if (_clickCount >= TAPS) {
        _clickCount = 0;
        if (isFPSPanelActive) {
            isFPSPanelActive->SetValue(!isFPSPanelActive->v());
        }
    }
}

} // namespace bw
