/*
 * Makes the shop button interactable only while a user is signed in, and shows the disabled image
 * otherwise. User updates, log-outs and OnEnable all end in OnUserUpdated, which reads a null user
 * as signed out. OnEnable passes in the current user, so a change missed while nobody listened is
 * caught up.
 */
#include "ui/shop/skin_button_controller.hpp"

#include "platform/engine/core/game_object.hpp"
#include "sdk/account/zarvo_user.hpp"

namespace bw {

void SkinButtonController::Awake() {
    _button = GetComponent<engine::Button>();
}

void SkinButtonController::OnEnable() {
    OnUserUpdated(ZarvoUser::GetUser());
}

void SkinButtonController::Start() {
    ZarvoUser::OnUserUpdated.Add(ActionOf<const User*>::Bind<&SkinButtonController::OnUserUpdated>(this));
    // A log-out drops the cached user without announcing an update.
    ZarvoUser::OnLoggedOut.Add(Action::Bind<&SkinButtonController::OnLoggedOut>(this));
    _subscribed = true;
}

void SkinButtonController::OnDestroy() {
    // Without a Start there is no handler to remove.
    if (_subscribed) {
        ZarvoUser::OnUserUpdated.Remove(
            ActionOf<const User*>::Bind<&SkinButtonController::OnUserUpdated>(this));
        ZarvoUser::OnLoggedOut.Remove(Action::Bind<&SkinButtonController::OnLoggedOut>(this));
    }
}

void SkinButtonController::OnLoggedOut() {
    OnUserUpdated(nullptr);
}

void SkinButtonController::OnUserUpdated(const User* user) {
    const bool signedIn = user != nullptr;
    if (_button != nullptr) {
        _button->interactable = signedIn;
    }
    if (disabledImage) {
        disabledImage->SetActive(!signedIn);
    }
}

} // namespace bw
