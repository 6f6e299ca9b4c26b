/*
 * Fills one lobby entry from a brawl type and starts a brawl from it. SetBrawlType stores the
 * type, writes the texts and wires the play button if the bet can be paid. A click leads to
 * OnStartBrawl, which disables the button and requests a level from ZarvoGames; the answer reaches
 * OnBrawlLevelStarted, which enables the button again on failure or reports the start to
 * analytics.
 */
#include "ui/competition/brawl_entry.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/input/device.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/analytics/analytics_controller.hpp"
#include "sdk/competition/brawl_type_extensions.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "ui/competition/brawl_details_popup.hpp"
#include "ui/popup_singleton.hpp"

#include <algorithm>
#include <string>

namespace bw {

void BrawlEntry::Awake() {
    if (infoButton) {
        infoButton->onClick.AddListener([this] { OnInfoClick(); }, this);
    }
}

void BrawlEntry::SetBrawlType(const BrawlType* brawlType) {
    // The entry keeps its own copy because the click handlers read it long after this call has
    // returned.
    _brawlType = brawlType != nullptr ? std::optional<BrawlType>(*brawlType) : std::nullopt;
    if (!_brawlType) {
        engine::Log::Warning("brawl type is null", &gameObject());
        return;
    }
    const std::string id(_brawlType->Id.value_or(""));
    if (!_brawlType->Rewards) {
        engine::Log::Warning("No rewards found for brawl type " + id, &gameObject());
        return;
    }
    // Searches by Position, so the list's order does not matter: with positions 2, 1, 3 the second
    // element is shown.
    const auto first = std::ranges::find(*_brawlType->Rewards, 1, &BrawlReward::Position);
    if (first == _brawlType->Rewards->end()) {
        engine::Log::Warning("No reward with position 1 found for brawl type " + id, &gameObject());
        return;
    }
    if (rewardText) {
        rewardText->text = BrawlTypeExtensions::ToAmountString(first->Unit, first->Amount.value_or(""));
    }
    if (betText) {
        betText->text =
            BrawlTypeExtensions::ToAmountString(_brawlType->BetUnit, std::to_string(_brawlType->BetAmount));
    }
    if (!button) {
        return;
    }
    if (!CanAfford(*_brawlType)) {
        button->interactable = false;
        return;
    }
    button->interactable = true;
    // An entry can be filled more than once. Without removing the earlier listener, one tap would
    // call OnStartBrawl twice.
    button->onClick.RemoveListeners(this);
    button->onClick.AddListener([this] { OnStartBrawl(); }, this);
}

// Without a cached user the bet counts as affordable: the backend has the last word.
bool BrawlEntry::CanAfford(const BrawlType& brawlType) {
    const User* user = ZarvoUser::GetUser();
    if (user == nullptr) {
        return true;
    }
    // A balance equal to the bet is enough: 100 Zips cover a bet of 100, 99 do not. Bets in other
    // units are not checked here.
    switch (brawlType.BetUnit) {
    case UnitEnum::Zip:
        return user->Zips >= brawlType.BetAmount;
    case UnitEnum::Gem:
        return user->Gems >= brawlType.BetAmount;
    default:
        return true;
    }
}

void BrawlEntry::OnStartBrawl() {
    if (!_brawlType) {
        return;
    }
    // Comes before the button is disabled, so that the player can tap again once the connection is
    // back.
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        PopupSingleton::Show(Popup::LostConnection);
        return;
    }
    // One start at a time: a second tap while the first is on its way would pay a second bet.
    if (button) {
        button->interactable = false;
    }
    std::optional<std::string> id;
    if (_brawlType->Id) {
        id = std::string(*_brawlType->Id);
    }
    // The answer may come after this entry is gone, so the callback tests alive before it touches
    // the captured this.
    ZarvoGames::StartBrawlLevel(std::move(id),
                                [this, alive = engine::Ref<BrawlEntry>(this)](const LevelBase* level) {
                                    if (alive) {
                                        OnBrawlLevelStarted(level);
                                    }
                                });
}

// A refused start leaves the player in the lobby, free to try again; a started level moves on to the run.
void BrawlEntry::OnBrawlLevelStarted(const LevelBase* level) {
    if (level == nullptr) {
        if (button) {
            button->interactable = true;
        }
        return;
    }
    // The button stays disabled after a successful start; a later SetBrawlType with a payable bet
    // enables it again.
    if (_brawlType) {
        AnalyticsController::StartBrawlLevelEvent(level->Id ? std::optional<std::string>(*level->Id)
                                                            : std::nullopt,
                                                  *_brawlType, ZarvoGames::EventWeek());
    }
}

void BrawlEntry::OnInfoClick() {
    if (_brawlType) {
        BrawlDetailsPopup::Instance().Show(*_brawlType);
    }
}

} // namespace bw
