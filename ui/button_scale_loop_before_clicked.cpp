/*
 * Keeps one endless scale sequence running from Awake until a click on the button found at or
 * above this object, or until destruction, kills it.
 */
#include "ui/button_scale_loop_before_clicked.hpp"

#include "platform/engine/core/transform.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "platform/engine/ui/button.hpp"

namespace bw {

void ButtonScaleLoopBeforeClicked::Awake() {
    if (auto* button = GetComponentInParent<engine::Button>()) {
        button->onClick.AddListener([this] { _sequence.Kill(); }, this);
    }
    // By default a cycle lasts 1 second: 0.5 up to 1.1, then 0.5 back.
    _sequence = engine::DOTween::Sequence()
                    .Append(engine::DOScale(transform(), scale, duration))
                    .Append(engine::DOScale(transform(), 1.0f, duration))
                    .SetLoops(-1)
                    .SetLink(*this);
}

void ButtonScaleLoopBeforeClicked::OnDestroy() {
    _sequence.Kill();
}

} // namespace bw
