/*
 * Registers the three notification components, each under a string name equal to its class name.
 */
#include "ui/notifications/register_notifications_ui_types.hpp"

#include "platform/engine/core/settings_table.hpp"
#include "ui/notifications/hud_notification_button.hpp"
#include "ui/notifications/notification_entry.hpp"
#include "ui/notifications/notification_modal_controller.hpp"

namespace bw {

void RegisterNotificationsUiTypes() {
    // The string is separate from the type, so renaming a class does not change the name it is
    // registered under.
    engine::RegisterComponent<HUDNotificationButton>("HUDNotificationButton");
    engine::RegisterComponent<NotificationModalController>("NotificationModalController");
    engine::RegisterComponent<NotificationEntry>("NotificationEntry");
}

} // namespace bw
