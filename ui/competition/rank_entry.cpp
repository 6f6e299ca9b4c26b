/*
 * Fills one list row on top of the shared display data and remembers the player's rank between
 * fillings in EncryptedPrefs. Each filling for the player compares the new rank with the stored
 * one, then overwrites it, so a climb is announced once. Filling a row hides its crown, so
 * SetCrown has to come afterwards.
 */
#include "ui/competition/rank_entry.hpp"

#include "toolbox/encrypted_prefs.hpp"

#include <string>

namespace bw {

namespace {

// The signed form "+3", "-3", "0" of a change of places.
std::string SignedText(int value) {
    return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

} // namespace

void RankEntry::SetColor(Rarity rarity) {
    if (scorePlainColor) {
        scorePlainColor->color = ChosenColor(rarity);
    }
    // The player's row shows the plain colour without the gradient over it.
    SetActive(scoreGradient, !IsPlayer());
}

void RankEntry::UpdateScoreText(int score) {
    SetText(scoreText, std::to_string(score));
}

void RankEntry::SetRankEntry(Rarity rarity, const LevelBase* level, int rank, bool isPlayer) {
    SetData(rarity, level, rank, isPlayer);
    SetText(rankText, std::to_string(rank + 1));
    // A smaller rank is better: with 5 stored and 2 now, the alert reads "+3". The comparison must
    // precede the store below, or it would see equal ranks.
    const bool improved =
        isPlayer && EncryptedPrefs::HasKey(LAST_RANK_KEY) && rank < EncryptedPrefs::GetInt(LAST_RANK_KEY);
    if (improved) {
        ShowNewRankAlert(EncryptedPrefs::GetInt(LAST_RANK_KEY), rank);
    } else {
        SetActive(newRankAlert, false);
    }
    if (isPlayer) {
        EncryptedPrefs::SetInt(LAST_RANK_KEY, rank);
    }
    SetCrownShown(false);
}

void RankEntry::ShowNewRankAlert(int stored, int rank) {
    SetText(newRankAlertText, SignedText(stored - rank));
    SetActive(newRankAlert, showNewRankAlert);
}

void RankEntry::SetOngoingBrawlEntry(Rarity rarity, const LevelBase* level, bool isPlayer) {
    SetRankEntry(rarity, level, 0, isPlayer);
    SetText(rankText, DASH);
    SetText(prizeText, DASH);
}

void RankEntry::SetDefaultBrawlEntry(Rarity rarity) {
    SetDefaultBrawlData(rarity);
    SetColor(rarity);
    SetText(rankText, DASH);
    SetText(scoreText, PLAYING_TEXT);
    SetCrownShown(false);
}

void RankEntry::SetCrown() {
    SetCrownShown(true);
}

void RankEntry::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void RankEntry::SetCrownShown(bool shown) {
    if (crownRankImage) {
        crownRankImage->gameObject().SetActive(shown);
    }
}

} // namespace bw
