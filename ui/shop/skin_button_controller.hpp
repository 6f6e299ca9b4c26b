#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/button.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "sdk/model/account_records.hpp"

namespace bw {

// A skin of the shop can be bought only by a signed-in player; signed out it is greyed out.
class SkinButtonController : public engine::Component {
public:
    engine::Ref<engine::GameObject> disabledImage;
    Rarity rarity = Rarity::Common; // which skin it is; the shop's look reads it, this component does not

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("disabledImage", &SkinButtonController::disabledImage),
                             engine::Setting("rarity", &SkinButtonController::rarity));

    void OnUserUpdated(const User* user);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnLoggedOut();

    engine::Button* _button = nullptr;
    bool _subscribed = false;
};

} // namespace bw
