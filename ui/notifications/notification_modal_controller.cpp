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
    if (!entryTemplate) {
        return;
    }
    for (const Notification& notification : ZarvoUser::Notifications()) {
        engine::GameObject& entry = PoolingSystem::Spawn(*entryTemplate, content.get());
        if (auto* filled = entry.GetComponent<NotificationEntry>()) {
            filled->SetNotification(notification, SpriteFromType(notification.Type));
        }
        _spawnedEntries.emplace_back(&entry);
    }
}

void NotificationModalController::OnDisable() {
    for (const engine::Ref<engine::GameObject>& entry : _spawnedEntries) {
        PoolingSystem::Despawn(entry.get());
    }
    _spawnedEntries.clear();
}

} // namespace bw
