/*
 * Wires the button to the notifications popup and drives the unread dot from the cached list. The
 * update subscription runs from Awake to OnDestroy, not from enable to disable, so the dot also
 * follows updates that come while the component is disabled.
 */
#include "ui/notifications/hud_notification_button.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/ui/button.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "ui/popup_singleton.hpp"

#include <algorithm>

namespace bw {

void HUDNotificationButton::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener([] { PopupSingleton::Show(Popup::Notifications); }, this);
    }
    ZarvoUser::OnNotificationsUpdated.Add(Action::Bind<&HUDNotificationButton::OnNotificationsUpdated>(this));
}

void HUDNotificationButton::OnDestroy() {
    ZarvoUser::OnNotificationsUpdated.Remove(
        Action::Bind<&HUDNotificationButton::OnNotificationsUpdated>(this));
}

void HUDNotificationButton::OnNotificationsUpdated() {
    if (!newDot) {
        return;
    }
    const auto& notifications = ZarvoUser::Notifications();
    // One unread record is enough to light the dot; an empty list turns it off.
    newDot->SetActive(std::ranges::any_of(notifications, [](const Notification& n) { return !n.Read; }));
}

} // namespace bw
