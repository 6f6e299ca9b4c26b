#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/text.hpp"
#include "sdk/model/notification.hpp"

#include <optional>
#include <string>

namespace bw {

// One row of the notifications popup. A tap marks it read and takes the player where it points: a
// brawl's results, the shop or the competition tab.
class NotificationEntry : public engine::Component {
public:
    engine::Ref<engine::GameObject> newDot;
    engine::Ref<engine::Text> body;
    engine::Ref<engine::Text> date;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Button> button;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("newDot", &NotificationEntry::newDot),
        engine::Setting("body", &NotificationEntry::body), engine::Setting("date", &NotificationEntry::date),
        engine::Setting("icon", &NotificationEntry::icon),
        engine::Setting("button", &NotificationEntry::button));

    // "dd/MM/yyyy hh:mm tt" in UTC, the 12-hour clock with AM or PM.
    static std::string DateText(DateTime createdAt);

    void SetNotification(const Notification& notification, engine::SpritePtr sprite);
    void OnButtonClicked();
    const std::optional<Notification>& notification() const { return _notification; }

private:
    // The player's own level of the brawl goes to the results screen; without one nothing changes.
    static void OpenBrawlResults(const Notification& notification);
    void OnPatched(std::optional<Notification> answer);
    void SetDot(bool unread);

    std::optional<Notification> _notification;
};

} // namespace bw
