/*
 * Rebuilds the brawl results each time the screen is enabled. SetRanks wires the button, checks
 * that the current brawl level can be shown and finds the player in its list of levels. The size
 * of that list then chooses between a finished and an ongoing layout, and each layout sets the
 * decorations and the label before it fills the rows. The list is used in the order it comes, so
 * in a finished brawl an index is both the row and the zero-based rank.
 */
#include "ui/competition/brawl_results_controller.hpp"

#include "flow/game_state.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"

#include <algorithm>

namespace bw {

namespace {

// A name absent on either side gives false, so without a username nothing matches, not even an
// entry that has no user.
bool IsUser(const BrawlLevel& level, const std::optional<std::string>& username) {
    return username && level.User && level.User->Username && *level.User->Username == *username;
}

} // namespace

void BrawlResultsController::OnEnable() {
    SetRanks();
}

void BrawlResultsController::SetRanks() {
    if (mainButton) {
        mainButton->gameObject().SetActive(true);
        // The class does not take its listeners off when it is disabled, so they are dropped here
        // before being added again. Otherwise each reopening would add one more handler, and a
        // claim handler from an earlier brawl would still fire.
        mainButton->onClick.RemoveListeners(this);
        // Wired before the checks below, so the early returns that stay on this screen still leave
        // the player a way out.
        mainButton->onClick.AddListener([this] { GoBackToCompeteView(); }, this);
    }
    const Rarity rarity = ZarvoRarity::Current();
    if (rarity == Rarity::Practice || rarity == Rarity::Common) {
        engine::Log::Warning("Practice or common are not supported in brawls, returning to lobby",
                             &gameObject());
        GameState::SetState(GameState::ZarvoPlay());
        return;
    }
    const std::optional<BrawlLevel>& current = ZarvoGames::CurrentBrawlLevel();
    // From here on a missing piece is logged and ends the setup, leaving rows, decorations and
    // label as they were.
    if (!current) {
        engine::Log::Warning("currentBrawlLevel is null", &gameObject());
        return;
    }
    if (!current->Brawl) {
        engine::Log::Warning("currentBrawlLevel.Brawl is null", &gameObject());
        return;
    }
    if (!current->Brawl->Levels) {
        engine::Log::Warning("currentBrawlLevel.Brawl.Levels is null", &gameObject());
        return;
    }
    const std::pmr::vector<BrawlLevel>& levels = *current->Brawl->Levels;
    const std::optional<std::string> username = ZarvoUser::Username();
    const auto player =
        std::ranges::find_if(levels, [&](const BrawlLevel& level) { return IsUser(level, username); });
    // Both layouts need the player's index: the finished one to look up the reward, the ongoing
    // one to fill the last row.
    if (player == levels.end()) {
        engine::Log::Warning("Player not found in the scores list", &gameObject());
        return;
    }
    const int playerIndex = static_cast<int>(player - levels.begin());
    if (levels.size() == ROWS) {
        SetElementsFinished(playerIndex);
        SetRanksFinished(levels, rarity);
    } else {
        SetElementOngoing();
        SetRanksOngoing(levels, playerIndex, rarity);
    }
    // Reached only when the ranks could be drawn; nothing on this screen waits for the refreshed
    // user.
    ZarvoUser::Instance().RefreshLocalUser({});
}

// One click on CLAIM goes back to the lobby and claims: the claim is the button's second handler.
void BrawlResultsController::SetElementsFinished(int playerIndex) {
    if (spacerImage) {
        spacerImage->SetActive(true);
    }
    if (ongoingInfoPanel) {
        ongoingInfoPanel->SetActive(false);
    }
    if (vsImage) {
        vsImage->SetActive(false);
    }
    // The index doubles as the rank, 0 being first place.
    if (!HasPlayerReward(playerIndex)) {
        SetLabel("CONTINUE");
        return;
    }
    SetLabel("CLAIM");
    if (mainButton) {
        // Registered under the same owner as the handler from SetRanks, so the single
        // RemoveListeners there takes off both.
        mainButton->onClick.AddListener([this] { ClaimBrawlReward(); }, this);
    }
}

void BrawlResultsController::SetRanksFinished(const std::pmr::vector<BrawlLevel>& levels, Rarity rarity) {
    const std::optional<std::string> username = ZarvoUser::Username();
    for (std::size_t k = 0; k < levels.size(); ++k) {
        // Row gives null for a row that is not set, and that entry is then simply not shown.
        if (RankEntry* row = Row(k)) {
            row->SetRankEntry(rarity, &levels[k], static_cast<int>(k), IsUser(levels[k], username));
        }
    }
    // Rows 0 to 2 hold the first three places; the crowns go on after SetRankEntry has filled
    // them.
    for (std::size_t k = 0; k < 3; ++k) {
        if (RankEntry* row = Row(k)) {
            row->SetCrown();
        }
    }
}

void BrawlResultsController::SetElementOngoing() {
    if (spacerImage) {
        spacerImage->SetActive(false);
    }
    if (vsImage) {
        vsImage->SetActive(true);
    }
    if (ongoingInfoPanel) {
        ongoingInfoPanel->SetActive(true);
    }
    SetLabel("CONTINUE");
}

// The others fill the rows from the top, "playing..." holds the seats still free, the player is last.
void BrawlResultsController::SetRanksOngoing(const std::pmr::vector<BrawlLevel>& levels, int playerIndex,
                                             Rarity rarity) {
    // These point into `levels`, so they are good only while that list stays unchanged.
    std::vector<const BrawlLevel*> others;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        // Compared by index and not by name, so exactly one entry is left out and the others keep
        // their order. With A, B, the player and C in the list, rows 0 to 2 show A, B and C, rows
        // 3 and 4 the default entry and row 5 the player.
        if (static_cast<int>(k) != playerIndex) {
            others.push_back(&levels[k]);
        }
    }
    for (std::size_t row = 0; row < PLAYER_ROW; ++row) {
        if (RankEntry* entry = Row(row)) {
            if (row < others.size()) {
                entry->SetOngoingBrawlEntry(rarity, others[row], false);
            } else {
                entry->SetDefaultBrawlEntry(rarity);
            }
        }
    }
    if (RankEntry* entry = Row(PLAYER_ROW)) {
        entry->SetOngoingBrawlEntry(rarity, &levels[static_cast<std::size_t>(playerIndex)], true);
    }
}

bool BrawlResultsController::HasPlayerReward(int playerRank) const {
    const std::optional<BrawlLevel>& current = ZarvoGames::CurrentBrawlLevel();
    // A negative rank has to be turned away here, because the casts to size_t below would make it
    // a huge index.
    if (!current || !current->BrawlType || !ZarvoGames::brawlTypes || playerRank < 0) {
        return false;
    }
    const String& typeId = current->BrawlType->Id;
    // The rewards come from the list of brawl types, matched by id, and not from the level's own
    // BrawlType.
    const auto type = std::ranges::find(*ZarvoGames::brawlTypes, typeId, &BrawlType::Id);
    // A rank beyond the rewards earns nothing: with two rewards, ranks 0 and 1 can pay and 2 to 5
    // cannot.
    if (type == ZarvoGames::brawlTypes->end() || !type->Rewards ||
        static_cast<std::size_t>(playerRank) >= type->Rewards->size()) {
        return false;
    }
    const std::string_view amount =
        (*type->Rewards)[static_cast<std::size_t>(playerRank)].Amount.value_or("");
    return !amount.empty() && amount != "0";
}

void BrawlResultsController::ClaimBrawlReward() {
    ZarvoGames::ClaimBrawlReward();
}

void BrawlResultsController::GoBackToCompeteView() {
    GameState::SetState(GameState::ZarvoCompete());
}

// Null stands both for an index past the end and for an entry that is not set, so callers need a
// single check.
RankEntry* BrawlResultsController::Row(std::size_t index) const {
    return index < rankEntries.size() ? rankEntries[index].get() : nullptr;
}

void BrawlResultsController::SetLabel(const char* label) {
    if (mainButtonText) {
        mainButtonText->text = label;
    }
}

} // namespace bw
