/*
 * Moves the player between the account popups by turning four service events into Show and Hide
 * calls. Signing in closes the sign-in and register popups, a registration request swaps the first
 * for the second, and logging out closes the profile and delete popups. The events are static and
 * the handlers are bound to this object, so each Add in Start needs its matching Remove in
 * OnDestroy.
 */
#include "ui/account/zarvo_auth_modals_controller.hpp"

#include "sdk/account/zarvo_auth.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "ui/popup_singleton.hpp"

namespace bw {

void ZarvoAuthModalsController::Start() {
    ZarvoAuth::OnSignedIn.Add(Action::Bind<&ZarvoAuthModalsController::OnSignedIn>(this));
    ZarvoUser::OnLoggedOut.Add(Action::Bind<&ZarvoAuthModalsController::OnLoggedOut>(this));
    ZarvoUser::OnDeleteRequested.Add(Action::Bind<&ZarvoAuthModalsController::OnDeleteRequested>(this));
    ZarvoAuth::OnRegistrationRequested.Add(
        ActionOf<std::string>::Bind<&ZarvoAuthModalsController::OnRegistrationRequested>(this));
    _subscribed = true;
}

void ZarvoAuthModalsController::OnDestroy() {
    if (!_subscribed) {
        return;
    }
    ZarvoAuth::OnSignedIn.Remove(Action::Bind<&ZarvoAuthModalsController::OnSignedIn>(this));
    ZarvoUser::OnLoggedOut.Remove(Action::Bind<&ZarvoAuthModalsController::OnLoggedOut>(this));
    ZarvoUser::OnDeleteRequested.Remove(Action::Bind<&ZarvoAuthModalsController::OnDeleteRequested>(this));
    ZarvoAuth::OnRegistrationRequested.Remove(
        ActionOf<std::string>::Bind<&ZarvoAuthModalsController::OnRegistrationRequested>(this));
}

void ZarvoAuthModalsController::OnSignedIn() {
    // Both are hidden because which one was open isn't tracked here.
    PopupSingleton::Hide(Popup::SignIn);
    PopupSingleton::Hide(Popup::Register);
}

void ZarvoAuthModalsController::OnLoggedOut() {
    PopupSingleton::Hide(Popup::Profile);
    PopupSingleton::Hide(Popup::DeleteAccount);
}

void ZarvoAuthModalsController::OnDeleteRequested() {
    PopupSingleton::Show(Popup::DeleteAccount);
}

void ZarvoAuthModalsController::OnRegistrationRequested(std::string email) {
    PopupSingleton::Hide(Popup::SignIn);
    PopupSingleton::Show(Popup::Register);
    if (registerForm) {
        // An empty email makes the form show its email field; any other hides it.
        registerForm->InitFields(email);
    }
}

} // namespace bw
