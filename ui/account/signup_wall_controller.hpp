#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/pointer_events.hpp"

#include <vector>

namespace bw {

// The welcome slides shown over the sign-in popup to a signed-out player; past the last slide the image
// goes and the sign-in popup under it is in front.
class SignupWallController : public engine::Component {
public:
    engine::Ref<engine::Image> slide;
    std::vector<engine::SpritePtr> slides;
    engine::Ref<engine::Button> left;
    engine::Ref<engine::Button> right;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("slide", &SignupWallController::slide),
                             engine::Setting("slides", &SignupWallController::slides),
                             engine::Setting("left", &SignupWallController::left),
                             engine::Setting("right", &SignupWallController::right));

    void Show();
    void Hide();
    void Next();
    void Previous();
    int currentSlide() const { return _currentSlide; }

protected:
    void Start() override;
    void OnEnable() override { OnChange(); }
    void OnDestroy() override;

private:
    void OnChange();
    int SlideCount() const { return static_cast<int>(slides.size()); }
    void SetSlideShown(bool shown);

    int _currentSlide = 0;
    bool _subscribed = false;
};

// A swipe on the slides: to the right the previous one, any other way the next; a swipe shorter than a
// fifth of the screen's width is no swipe.
class SignupWallSlidesSwipe : public engine::Component,
                              public engine::IBeginDragHandler,
                              public engine::IDragHandler,
                              public engine::IEndDragHandler {
public:
    static constexpr float MIN_SWIPE_SCREEN_FRACTION = 0.2f;

    engine::Ref<SignupWallController> controller;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("controller", &SignupWallSlidesSwipe::controller));

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override { _current = eventData.position; }
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    engine::Vector2 _start;
    engine::Vector2 _current;
};

} // namespace bw
