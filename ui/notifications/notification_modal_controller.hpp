#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/sprite.hpp"
#include "sdk/model/enums.hpp"

#include <vector>

namespace bw {

// The notifications popup's list: one pooled entry per cached notification, newest first, taken when the
// list opens and given back when it closes; a list that arrives while it is open replaces the entries. The
// empty line shows only while there is no entry.
class NotificationModalController : public engine::Component {
public:
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::GameObject> entryTemplate;
    engine::Ref<engine::GameObject> emptyText;
    engine::SpritePtr brawlResultsAreOutSprite;
    engine::SpritePtr dailyZipsAreLiveSprite;
    engine::SpritePtr worldCupStartsSprite;
    engine::SpritePtr worldCupIsAboutToFinishSprite;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("content", &NotificationModalController::content),
        engine::Setting("entryTemplate", &NotificationModalController::entryTemplate),
        engine::Setting("emptyText", &NotificationModalController::emptyText),
        engine::Setting("brawlResultsAreOutSprite", &NotificationModalController::brawlResultsAreOutSprite),
        engine::Setting("dailyZipsAreLiveSprite", &NotificationModalController::dailyZipsAreLiveSprite),
        engine::Setting("worldCupStartsSprite", &NotificationModalController::worldCupStartsSprite),
        engine::Setting("worldCupIsAboutToFinishSprite",
                        &NotificationModalController::worldCupIsAboutToFinishSprite));

    // None for a value outside the enum.
    engine::SpritePtr SpriteFromType(NotificationType type) const;
    const std::vector<engine::Ref<engine::GameObject>>& spawnedEntries() const { return _spawnedEntries; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SpawnEntries();
    void DespawnEntries();
    void OnNotificationsUpdated();

    std::vector<engine::Ref<engine::GameObject>> _spawnedEntries;
};

} // namespace bw
