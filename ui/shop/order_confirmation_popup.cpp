/*
 * Thanks the player for an order by name, over a darkening background. Enabling the component puts
 * both parts in the hidden state, so Show has to come after that. Show and Hide stop the running
 * tweens before starting their own, and the end of the background's fade-out switches both parts
 * off.
 */
#include "ui/shop/order_confirmation_popup.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "sdk/shop/zarvo_order_catalog.hpp"

namespace bw {

namespace {

// Naming the image as target lets DOKill find the fade, and the link ties the tween to the image,
// whose raw pointer the lambdas hold. Easing is left to the caller.
engine::Tween FadeTo(engine::Image* image, float alpha) {
    return engine::DOFade([image] { return image->color; },
                          [image](const engine::Color& color) { image->color = color; }, alpha,
                          OrderConfirmationPopup::ANIM_SEC)
        .SetTarget(image)
        .SetLink(*image)
        .SetUpdate(true);
}

} // namespace

void OrderConfirmationPopup::Awake() {
    if (closeButton) {
        closeButton->onClick.AddListener([this] { Hide(); }, this);
    }
}

void OrderConfirmationPopup::OnEnable() {
    if (popup) {
        popup->SetLocalScale(engine::Vector3::zero());
        popup->gameObject().SetActive(false);
    }
    if (bg) {
        bg->gameObject().SetActive(false);
    }
}

void OrderConfirmationPopup::Show(ZarvoOrder order) {
    if (popup) {
        engine::DOKill(*popup);
        popup->SetLocalScale(engine::Vector3::zero());
        popup->gameObject().SetActive(true);
        engine::DOScale(*popup, 1.0f, ANIM_SEC).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    if (bg) {
        // Stops a fade-out still under way, whose completion would switch off the popup that is
        // just being reopened.
        engine::DOKill(bg.get());
        bg->color.a = 0.0f;
        bg->gameObject().SetActive(true);
        FadeTo(bg.get(), BACKGROUND_ALPHA).SetEase(engine::Ease::OutBack);
    }
    if (text) {
        const auto found = ZarvoOrderCatalog::OrderDetails().find(order);
        // An order the catalog does not know still gets the thank-you, with no title after it.
        text->text = std::string(THANK_YOU) +
                     (found != ZarvoOrderCatalog::OrderDetails().end() ? found->second.title : std::string());
    }
}

void OrderConfirmationPopup::Hide() {
    engine::Transform* shown = popup.get();
    if (shown != nullptr) {
        engine::DOKill(*shown);
        engine::DOScale(*shown, 0.0f, ANIM_SEC).SetEase(engine::Ease::InBack).SetUpdate(true);
    }
    if (bg) {
        engine::Image* image = bg.get();
        engine::DOKill(image);
        // Scaling and fading both last ANIM_SEC, so the body has shrunk by the time it is
        // deactivated here.
        FadeTo(image, 0.0f).SetEase(engine::Ease::InBack).OnComplete([this, image] {
            image->gameObject().SetActive(false);
            if (popup) {
                popup->gameObject().SetActive(false);
            }
        });
    }
}

} // namespace bw
