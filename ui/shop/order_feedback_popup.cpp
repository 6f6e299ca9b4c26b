/*
 * Pops a coloured message in and shrinks it away after a delay. The waiting hide is kept in _hide,
 * so a new message can cancel the old one's.
 */
#include "ui/shop/order_feedback_popup.hpp"

#include "platform/engine/tween/tween_shortcuts.hpp"

namespace bw {

void OrderFeedbackPopup::OnEnable() {
    if (popup) {
        popup->SetLocalScale(engine::Vector3::zero());
    }
}

void OrderFeedbackPopup::Show(const std::string& message, bool success) {
    if (popupBackground) {
        popupBackground->color = success ? colorSuccess : colorFailure;
    }
    if (text) {
        text->text = message;
    }
    if (!popup) {
        return;
    }
    engine::Transform* shown = popup.get();
    shown->SetLocalScale(engine::Vector3::zero());
    engine::DOKill(*shown);
    // A second note within the two seconds gets the whole time of its own.
    _hide.Kill();
    engine::DOScale(*shown, 1.0f, SCALE_SEC).SetEase(engine::Ease::OutBack).SetUpdate(true);
    // Counted from Show: full size at 0.5 seconds, shrinking from 2, gone at 2.5.
    _hide = engine::DOVirtual::DelayedCall(SHOWN_SEC, [shown] {
        engine::DOScale(*shown, 0.0f, SCALE_SEC).SetEase(engine::Ease::InBack).SetUpdate(true);
    });
    // The callback holds a raw pointer to this transform.
    _hide.SetLink(*shown);
}

} // namespace bw
