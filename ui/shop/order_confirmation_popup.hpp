/*
 * Holds the parts and timings of the purchase message, with the parts set by name through the
 * Settings table. Awake connects the close button, OnEnable hides the parts, and Show and Hide
 * then animate them.
 */
#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/text.hpp"
#include "sdk/shop/zarvo_order.hpp"

namespace bw {

// The thank-you over a dimmed screen after a prize was bought; its close button hides it.
class OrderConfirmationPopup : public engine::Component {
public:
    // Shared by the body's scaling and the background's fade; Hide relies on the two ending
    // together.
    static constexpr float ANIM_SEC = 0.5f;
    static constexpr float BACKGROUND_ALPHA = 0.75f;
    // Ends in a space because the title is appended directly.
    static constexpr std::string_view THANK_YOU = "Thank you for purchasing: ";

    // Each of these references may be unset; the methods test them before use.
    engine::Ref<engine::Transform> popup;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Button> closeButton;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("popup", &OrderConfirmationPopup::popup),
                             engine::Setting("bg", &OrderConfirmationPopup::bg),
                             engine::Setting("text", &OrderConfirmationPopup::text),
                             engine::Setting("closeButton", &OrderConfirmationPopup::closeButton));

    void Show(ZarvoOrder order);
    void Hide();

protected:
    void Awake() override;
    void OnEnable() override;
};

} // namespace bw
