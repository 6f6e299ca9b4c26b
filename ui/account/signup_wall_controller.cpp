/*
 * Runs the welcome slides by one index, from 0 to the slide count, where the count itself means
 * that the last slide has been passed. Buttons and swipes both end in Next or Previous, which keep
 * the index in range and leave it to OnChange to refresh the buttons and the picture. Start picks
 * the first state from the login, and a later log-out calls Show, which sets the index back to 0.
 */
#include "ui/account/signup_wall_controller.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/input/input.hpp"
#include "sdk/account/zarvo_auth.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "ui/popup_singleton.hpp"

#include <cmath>

namespace bw {

void SignupWallController::Start() {
    if (left) {
        left->onClick.AddListener([this] { Previous(); }, this);
    }
    if (right) {
        right->onClick.AddListener([this] { Next(); }, this);
    }
    if (ZarvoAuth::IsLogged()) {
        Hide();
    } else {
        Show();
    }
    ZarvoUser::OnLoggedOut.Add(Action::Bind<&SignupWallController::Show>(this));
    _subscribed = true;
}

void SignupWallController::OnDestroy() {
    if (_subscribed) {
        ZarvoUser::OnLoggedOut.Remove(Action::Bind<&SignupWallController::Show>(this));
    }
    for (const engine::Ref<engine::Button>* button : {&left, &right}) {
        if (*button) {
            (*button)->onClick.RemoveListeners(this);
        }
    }
}

void SignupWallController::SetSlideShown(bool shown) {
    if (slide) {
        slide->gameObject().SetActive(shown);
    }
}

void SignupWallController::Show() {
    SetSlideShown(true);
    PopupSingleton::Show(Popup::SignIn);
    _currentSlide = 0;
    OnChange();
}

void SignupWallController::Hide() {
    SetSlideShown(false);
    PopupSingleton::Hide(Popup::SignIn);
}

void SignupWallController::Next() {
    if (_currentSlide >= SlideCount()) {
        return;
    }
    ++_currentSlide;
    // With three slides, presses move the index 0, 1, 2, 3; at 3 the image is hidden.
    if (_currentSlide >= SlideCount()) {
        SetSlideShown(false);
    }
    OnChange();
}

void SignupWallController::Previous() {
    if (_currentSlide <= 0) {
        return;
    }
    --_currentSlide;
    OnChange();
}

void SignupWallController::OnChange() {
    if (left) {
        left->interactable = _currentSlide > 0;
    }
    if (right) {
        right->interactable = _currentSlide < SlideCount();
    }
    // The index may equal the slide count, as it does at 0 with an empty list, so the bound is
    // checked before indexing.
    if (slide && _currentSlide < SlideCount()) {
        slide->sprite = slides[static_cast<std::size_t>(_currentSlide)];
    }
}

void SignupWallSlidesSwipe::OnBeginDrag(engine::PointerEventData& eventData) {
    _start = eventData.position;
    _current = eventData.position;
}

void SignupWallSlidesSwipe::OnEndDrag(engine::PointerEventData& eventData) {
    _current = eventData.position;
    const float dx = _current.x - _start.x;
    // On a screen 1000 wide the limit is 200: a dx of 150 does nothing, -250 calls Next.
    if (!controller ||
        std::abs(dx) < MIN_SWIPE_SCREEN_FRACTION * static_cast<float>(engine::Screen::width())) {
        return;
    }
    if (dx > 0) {
        controller->Previous();
    } else {
        controller->Next();
    }
}

} // namespace bw
