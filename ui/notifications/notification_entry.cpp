/*
 * Fills a pooled row from a notification and handles the tap on it. A tap first moves the game to
 * the matching state, then closes the popup, marks the record read locally and sends it to the
 * backend. The answer, if it still concerns the notification in this row, replaces the row's
 * record and redraws the dot.
 */
#include "ui/notifications/notification_entry.hpp"

#include "flow/game_state.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/ui/text_format.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "ui/popup_singleton.hpp"

#include <chrono>

namespace bw {

std::string NotificationEntry::DateText(DateTime createdAt) {
    using namespace std::chrono;
    // From the ticks, not the system clock's nanoseconds, which cannot hold the minimum date.
    const duration<std::int64_t, std::ratio<1, DateTime::TICKS_PER_SECOND>> sinceYearOne(createdAt.ticks);
    // Ticks count from 1 January of year 1, so zero ticks give midnight of that day; parts of a
    // second are floored away.
    return engine::FormatDateTime(sys_days{year{1} / January / 1} + floor<seconds>(sinceYearOne));
}

void NotificationEntry::SetNotification(const Notification& notification, engine::SpritePtr sprite) {
    // The row works on its own copy, which the tap changes and sends, since it may be used long
    // after this call.
    _notification = notification;
    if (body) {
        body->text = std::string(notification.Body.value_or(""));
    }
    if (date) {
        date->text = DateText(notification.CreatedAt);
    }
    if (icon) {
        icon->sprite = std::move(sprite);
    }
    if (button) {
        // Rows are reused, so without this a tap would run the handler once for each earlier
        // filling.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { OnButtonClicked(); }, this);
    }
    SetDot(!notification.Read);
}

void NotificationEntry::OpenBrawlResults(const Notification& notification) {
    const std::optional<std::string> username = ZarvoUser::Username();
    if (!notification.Brawl || !notification.Brawl->Levels || !username) {
        return;
    }
    const Brawl& brawl = *notification.Brawl;
    for (const BrawlLevel& candidate : *brawl.Levels) {
        if (!candidate.User || candidate.User->Username.value_or("") != *username) {
            continue;
        }
        // A copy is completed with its parent brawl and, if it has none, the brawl's type, leaving
        // the notification's record as it was.
        BrawlLevel level = candidate;
        level.Brawl = brawl;
        if (!level.BrawlType) {
            level.BrawlType = brawl.Type;
        }
        // The brawl's own type decides first, then the level's; with neither, the rarity is
        // Practice.
        const Rarity rarity =
            brawl.Type ? brawl.Type->Rarity : (level.BrawlType ? level.BrawlType->Rarity : Rarity::Practice);
        // Level and rarity are set before the state changes, so both are in place when the results
        // state is entered.
        ZarvoGames::SetCurrentBrawlLevel(std::move(level));
        ZarvoRarity::SetRarity(rarity);
        GameState::SetState(GameState::ZarvoBrawlResults());
        return;
    }
}

void NotificationEntry::OnButtonClicked() {
    if (!_notification) {
        return;
    }
    switch (_notification->Type) {
    case NotificationType::BrawlResultsAreOut:
        OpenBrawlResults(*_notification);
        break;
    case NotificationType::DailyZipsAreLive:
        GameState::SetState(GameState::ZarvoShop());
        break;
    case NotificationType::WorldCupStarts:
    case NotificationType::WorldCupIsAboutToFinish:
        GameState::SetState(GameState::ZarvoCompete());
        break;
    // An unknown type returns early: the popup stays open and the notification stays unread.
    default:
        engine::Log::Error("Notification type out of range: " +
                               std::to_string(static_cast<int>(_notification->Type)),
                           &gameObject());
        return;
    }
    PopupSingleton::Hide(Popup::Notifications);
    // Set before the patch below, so the record sent already says read.
    _notification->Read = true;
    const std::string id(_notification->Id.value_or(""));
    ZarvoUser::MarkNotificationRead(id);
    // The row goes back to the pool with the popup; by the answer it may show another notification.
    ZarvoUser::Instance().PatchNotification(*_notification, [alive = engine::Ref<NotificationEntry>(this),
                                                             id](std::optional<Notification> answer) {
        if (alive && alive->_notification && alive->_notification->Id.value_or("") == id) {
            alive->OnPatched(std::move(answer));
        }
    });
}

// A failed patch (no answer) keeps the record as read here; the backend's list says otherwise at the next
// fetch.
void NotificationEntry::OnPatched(std::optional<Notification> answer) {
    if (!answer) {
        return;
    }
    engine::Log::Message("Notification " + std::string(_notification->Id.value_or("")) +
                         " successfully patched");
    _notification = std::move(answer);
    // The dot follows the Read flag of the answer, not the one set at the tap.
    SetDot(!_notification->Read);
}

void NotificationEntry::SetDot(bool unread) {
    if (newDot) {
        newDot->SetActive(unread);
    }
}

} // namespace bw
