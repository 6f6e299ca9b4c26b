#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/text.hpp"
#include "sdk/model/competition_records.hpp"
#include "toolbox/singleton_component.hpp"

namespace bw {

// The details of one brawl type over the lobby: how many players it seats and its three prizes. It lives
// on an object that stays active and shows or hides the popup object it names.
class BrawlDetailsPopup : public SingletonComponent<BrawlDetailsPopup> {
public:
    static constexpr float SHOW_SEC = 0.5f;

    engine::Ref<engine::GameObject> popup;
    engine::Ref<engine::Transform> popupBody;
    engine::Ref<engine::Text> playerCountText;
    engine::Ref<engine::Text> prize1Text;
    engine::Ref<engine::Text> prize2Text;
    engine::Ref<engine::Text> prize3Text;
    engine::Ref<engine::Button> closeButton;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("popup", &BrawlDetailsPopup::popup),
                             engine::Setting("popupBody", &BrawlDetailsPopup::popupBody),
                             engine::Setting("playerCountText", &BrawlDetailsPopup::playerCountText),
                             engine::Setting("prize1Text", &BrawlDetailsPopup::prize1Text),
                             engine::Setting("prize2Text", &BrawlDetailsPopup::prize2Text),
                             engine::Setting("prize3Text", &BrawlDetailsPopup::prize3Text),
                             engine::Setting("closeButton", &BrawlDetailsPopup::closeButton));

    void Show(const BrawlType& brawlType);
    void Hide();

protected:
    void OnAwake() override;
    void OnEnable() override;
};

} // namespace bw
