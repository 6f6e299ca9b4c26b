/*
 * Opens and closes a popup and fills it from one brawl type. Show restarts the opening scale from
 * zero and then writes the texts; Hide closes at once, without animation, and also runs on enable
 * so that the popup begins closed.
 */
#include "ui/competition/brawl_details_popup.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "sdk/competition/brawl_type_extensions.hpp"

#include <array>
#include <string>

namespace bw {

void BrawlDetailsPopup::OnAwake() {
    if (closeButton) {
        closeButton->onClick.AddListener([this] { Hide(); }, this);
    }
}

void BrawlDetailsPopup::OnEnable() {
    Hide();
}

void BrawlDetailsPopup::Hide() {
    if (popup) {
        popup->SetActive(false);
    }
    if (popupBody) {
        // An opening tween still running would keep scaling the body after the reset below.
        engine::DOKill(*popupBody);
        popupBody->SetLocalScale(engine::Vector3::zero());
    }
}

void BrawlDetailsPopup::Show(const BrawlType& brawlType) {
    if (popup) {
        popup->SetActive(true);
    }
    if (popupBody) {
        engine::DOKill(*popupBody);
        popupBody->SetLocalScale(engine::Vector3::zero());
        engine::DOScale(*popupBody, 1.0f, SHOW_SEC).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    if (playerCountText) {
        playerCountText->text = std::to_string(brawlType.Players);
    }
    const std::string id(brawlType.Id.value_or(""));
    // The popup is already open by now, so a type without rewards still shows its player count.
    if (!brawlType.Rewards) {
        engine::Log::Warning("No rewards found for brawl type " + id, &gameObject());
        return;
    }
    // Three elements are indexed below, so lists of 0 to 2 stop here.
    if (brawlType.Rewards->size() <= 2) {
        engine::Log::Warning("Not enough rewards found for brawl type " + id, &gameObject());
        return;
    }
    const std::array<engine::Text*, 3> prizes{prize1Text.get(), prize2Text.get(), prize3Text.get()};
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        if (prizes[i] != nullptr) {
            // Prizes follow the list's order; Position is not consulted.
            const BrawlReward& reward = (*brawlType.Rewards)[i];
            prizes[i]->text = BrawlTypeExtensions::ToAmountString(reward.Unit, reward.Amount.value_or(""));
        }
    }
}

} // namespace bw
