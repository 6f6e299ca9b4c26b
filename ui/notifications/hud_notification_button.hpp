#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"

namespace bw {

// The HUD's bell: opens the notifications popup; its red dot shows while a cached notification is unread.
// The dot keeps its authored state until the first list update.
class HUDNotificationButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> newDot;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("newDot", &HUDNotificationButton::newDot));

    void OnNotificationsUpdated();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace bw
