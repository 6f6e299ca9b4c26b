/*
 * Animates a popup's body and background between hidden and shown. Show and Hide set the open
 * flag, stop the tweens still running on both parts and start new ones, so the latest call wins.
 * The parts are deactivated only when the closing tweens complete, and either part may be absent.
 */
#include "ui/popup_controller.hpp"

#include "platform/engine/core/transform.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "ui/rect_transform_min_max_scaler.hpp"

namespace bw {

using engine::Color;
using engine::Ease;

void PopupController::Awake() {
    if (body) {
        body->SetActive(false);
    }
    if (background) {
        background->gameObject().SetActive(false);
    }
}

// The scale at which the pop-in ends; body must be set. Growing to a plain 1 would undo the fit to
// a narrow screen, where the scaler may answer 0.8.
engine::Vector3 PopupController::BodyScale() const {
    const auto* scaler = body->GetComponent<RectTransformMinMaxScaler>();
    return scaler != nullptr ? scaler->GetScale() : engine::Vector3::one();
}

// The background's fade is found by its image, because Show and Hide name that image as the
// tween's target.
void PopupController::StopAnimations() {
    if (body) {
        engine::DOKill(body->transform());
    }
    if (background) {
        engine::DOKill(background.get());
    }
}

void PopupController::Show() {
    // Comes before the parts are switched on: if this activation runs Awake, Awake hides both of
    // them.
    if (!gameObject().activeSelf()) {
        gameObject().SetActive(true);
    }
    _open = true;
    StopAnimations();
    if (body) {
        body->SetActive(true);
        body->transform().SetLocalScale(engine::Vector3::zero());
        engine::DOScale(body->transform(), BodyScale(), ANIM_SEC).SetEase(Ease::OutBack).SetUpdate(true);
    }
    if (background) {
        engine::Image* image = background.get();
        image->gameObject().SetActive(true);
        image->color = Color(0.0f, 0.0f, 0.0f, 0.0f);
        engine::DOFade([image] { return image->color; },
                       [image](const Color& color) { image->color = color; }, BACKGROUND_ALPHA, ANIM_SEC)
            .SetTarget(image)
            .SetLink(*image)
            .SetUpdate(true);
    }
}

// IsOpen turns false at once, although the popup stays visible for the 0.25 seconds of the closing
// animation.
void PopupController::Hide() {
    _open = false;
    StopAnimations();
    if (body) {
        engine::GameObject* content = body.get();
        engine::DOScale(content->transform(), engine::Vector3::zero(), ANIM_SEC)
            .SetEase(Ease::InBack)
            .SetUpdate(true)
            .OnComplete([content] { content->SetActive(false); });
    }
    if (background) {
        engine::Image* image = background.get();
        engine::DOFade([image] { return image->color; },
                       [image](const Color& color) { image->color = color; }, 0.0f, ANIM_SEC)
            .SetTarget(image)
            .SetLink(*image)
            .SetUpdate(true)
            .OnComplete([image] { image->gameObject().SetActive(false); });
    }
}

} // namespace bw
