/*
 * Passes popup requests to the scene's controllers and remembers the order in which popups were
 * shown. Show and Hide keep that list free of duplicates, and a back press walks it from the
 * newest entry to the oldest. The static calls all work on the single instance.
 */
#include "ui/popup_singleton.hpp"

#include <algorithm>

namespace bw {

void PopupSingleton::OnAwake() {
    // The handler's answer is true only when a popup was closed.
    _backSubscription = engine::Application::SubscribeBackPressed([] { return HideTopmost(); });
}

void PopupSingleton::OnDestroy() {
    engine::Application::UnsubscribeBackPressed(_backSubscription);
    SingletonComponent::OnDestroy();
}

PopupController* PopupSingleton::ControllerOf(Popup popup) const {
    switch (popup) {
    case Popup::SignIn:
        return signInPopup.get();
    case Popup::Profile:
        return profilePopup.get();
    case Popup::Setting:
        return settingPopup.get();
    case Popup::Register:
        return registerPopup.get();
    case Popup::DeleteAccount:
        return deleteAccountPopup.get();
    case Popup::Notifications:
        return notificationsPopup.get();
    case Popup::LostConnection:
        return lostConnectionPopup.get();
    }
    // Reached by a number cast to Popup that no case names; callers treat it like an unset
    // reference.
    return nullptr;
}

void PopupSingleton::Show(Popup popup) {
    PopupSingleton& self = Instance();
    PopupController* controller = self.ControllerOf(popup);
    if (controller == nullptr) {
        return;
    }
    // Showing a popup again moves it to the end: Profile, Setting, Profile leaves Setting,
    // Profile.
    std::erase(self._shownOrder, popup);
    self._shownOrder.push_back(popup);
    controller->Show();
}

void PopupSingleton::Hide(Popup popup) {
    PopupSingleton& self = Instance();
    PopupController* controller = self.ControllerOf(popup);
    if (controller == nullptr) {
        return;
    }
    std::erase(self._shownOrder, popup);
    controller->Hide();
}

bool PopupSingleton::IsShown(Popup popup) {
    const PopupController* controller = Instance().ControllerOf(popup);
    return controller != nullptr && controller->IsOpen();
}

bool PopupSingleton::HideTopmost() {
    // A copy, since Hide erases from the member list.
    const std::vector<Popup> order = Instance()._shownOrder;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        // A popup closed directly through its controller is still listed, so its open state
        // decides.
        if (IsShown(*it)) {
            Hide(*it);
            return true;
        }
    }
    return false;
}

} // namespace bw
