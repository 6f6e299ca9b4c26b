#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/input/device.hpp"
#include "toolbox/singleton_component.hpp"
#include "ui/popup.hpp"
#include "ui/popup_controller.hpp"

#include <vector>

namespace bw {

// Opens and closes the popups by name. The device's back press closes the popup opened last that is still
// open.
class PopupSingleton : public SingletonComponent<PopupSingleton, SingletonVariant::Sdk> {
public:
    engine::Ref<PopupController> settingPopup;
    engine::Ref<PopupController> signInPopup;
    engine::Ref<PopupController> registerPopup;
    engine::Ref<PopupController> profilePopup;
    engine::Ref<PopupController> deleteAccountPopup;
    engine::Ref<PopupController> notificationsPopup;
    engine::Ref<PopupController> lostConnectionPopup;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("settingPopup", &PopupSingleton::settingPopup),
                             engine::Setting("signInPopup", &PopupSingleton::signInPopup),
                             engine::Setting("registerPopup", &PopupSingleton::registerPopup),
                             engine::Setting("profilePopup", &PopupSingleton::profilePopup),
                             engine::Setting("deleteAccountPopup", &PopupSingleton::deleteAccountPopup),
                             engine::Setting("notificationsPopup", &PopupSingleton::notificationsPopup),
                             engine::Setting("lostConnectionPopup", &PopupSingleton::lostConnectionPopup));

    // A value outside the enum, or a popup the scene does not have, does nothing.
    static void Show(Popup popup);
    static void Hide(Popup popup);
    static bool IsShown(Popup popup);
    // Hides the popup shown most recently that is still open; false when none is.
    static bool HideTopmost();

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    PopupController* ControllerOf(Popup popup) const;

    std::vector<Popup> _shownOrder; // oldest first
    engine::Application::SubscriptionId _backSubscription = 0;
};

} // namespace bw
