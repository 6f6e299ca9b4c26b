#include "ui/notifications/notification_modal_controller.hpp"

#include "platform/engine/core/game_object.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "services/pooling_system.hpp"
#include "ui/notifications/notification_entry.hpp"

namespace bw {

engine::SpritePtr NotificationModalController::SpriteFromType(NotificationType type) const {
    switch (type) {
    case NotificationType::BrawlResultsAreOut:
        return brawlResultsAreOutSprite;
    case NotificationType::DailyZipsAreLive:
        return dailyZipsAreLiveSprite;
    case NotificationType::WorldCupStarts:
        return worldCupStartsSprite;
    case NotificationType::WorldCupIsAboutToFinish:
        return worldCupIsAboutToFinishSprite;
    }
    return nullptr;
}

void NotificationModalController::OnEnable() {
    ZarvoUser::OnNotificationsUpdated.Add(
        Action::Bind<&NotificationModalController::OnNotificationsUpdated>(this));
    SpawnEntries();
}

void NotificationModalController::OnDisable() {
    ZarvoUser::OnNotificationsUpdated.Remove(
        Action::Bind<&NotificationModalController::OnNotificationsUpdated>(this));
    DespawnEntries();
}

// The list opened before the account's notifications came: they show as soon as they do.
void NotificationModalController::OnNotificationsUpdated() {
    DespawnEntries();
    SpawnEntries();
}

void NotificationModalController::SpawnEntries() {
    if (entryTemplate) {
        for (const Notification& notification : ZarvoUser::Notifications()) {
            engine::GameObject& entry = PoolingSystem::Spawn(*entryTemplate, content.get());
            // The pool places it at the world's origin, which a popup growing from nothing cannot express;
            // the row's own placement is the template's, the layout moving it down the list.
            const engine::Transform& placement = entryTemplate->transform();
            entry.transform().SetLocalPositionAndRotation(placement.localPosition(),
                                                          placement.localRotation());
            // Rows are told apart by name, as a path to one of them names it.
            entry.name = "Entry " + std::to_string(_spawnedEntries.size() + 1);
            if (auto* filled = entry.GetComponent<NotificationEntry>()) {
                filled->SetNotification(notification, SpriteFromType(notification.Type));
            }
            _spawnedEntries.emplace_back(&entry);
        }
    }
    if (emptyText) {
        emptyText->SetActive(_spawnedEntries.empty());
    }
}

void NotificationModalController::DespawnEntries() {
    for (const engine::Ref<engine::GameObject>& entry : _spawnedEntries) {
        PoolingSystem::Despawn(entry.get());
    }
    _spawnedEntries.clear();
}

} // namespace bw
