/*
 * Keeps the parts, colours and timings of the order message, along with its one pending hide.
 * Callers pass the text and the outcome to Show; the outcome only picks the colour.
 */
#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/text.hpp"
#include "toolbox/singleton_component.hpp"

#include <string>

namespace bw {

// The short note over the shop that tells how an order went; it pops in and shrinks away by itself.
class OrderFeedbackPopup : public SingletonComponent<OrderFeedbackPopup> {
public:
    static constexpr float SCALE_SEC = 0.5f;
    // Includes the pop-in, so the note stands at full size for about 1.5 seconds.
    static constexpr float SHOWN_SEC = 2.0f;

    // Without it Show still sets colour and text but starts no animation.
    engine::Ref<engine::Transform> popup;
    engine::Ref<engine::Image> popupBackground;
    engine::Color colorSuccess = engine::Color(0.2f, 0.7f, 0.3f, 1.0f);
    engine::Color colorFailure = engine::Color(0.8f, 0.2f, 0.2f, 1.0f);
    engine::Ref<engine::Text> text;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("popup", &OrderFeedbackPopup::popup),
                             engine::Setting("popupBackground", &OrderFeedbackPopup::popupBackground),
                             engine::Setting("colorSuccess", &OrderFeedbackPopup::colorSuccess),
                             engine::Setting("colorFailure", &OrderFeedbackPopup::colorFailure),
                             engine::Setting("text", &OrderFeedbackPopup::text));

    void Show(const std::string& message, bool success);

protected:
    void OnEnable() override;

private:
    // The wait before shrinking, not the shrinking itself, which is a tween on the popup's
    // transform.
    engine::Tween _hide;
};

} // namespace bw
