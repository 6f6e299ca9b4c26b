/*
 * Fills the labels, picture and colour that ranking rows and podium panels share. SetData looks up
 * the prize, records whether this is the player, then sets name and picture, and leaves colour and
 * score to the subclass through SetColor and UpdateScoreText. Prizes come from the current game or
 * brawl type held by ZarvoGames, and a lookup that finds nothing gives a dash. Ranks are
 * zero-based here while the reward lists count positions from one.
 */
#include "ui/competition/rank_display_base.hpp"

#include "platform/engine/core/game_object.hpp"
#include "sdk/api/image_downloader.hpp"
#include "sdk/competition/brawl_type_extensions.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "sdk/model/string_extensions.hpp"

#include <algorithm>
#include <string>

namespace bw {

namespace {

// With an amount of "500" this gives "<size=26>", the icon, "</size>" and then "500", so the size
// applies to the icon alone.
std::string PrizeText(std::string_view icon, std::string_view amount) {
    return "<size=" + std::to_string(RankDisplayBase::CURRENCY_SPRITE_SIZE) + ">" + std::string(icon) +
           "</size>" + std::string(amount);
}

// The tournament prize of a zero-based rank in the current mode, "-" when the game lists none.
std::string TournamentPrize(const Game& game, int rank) {
    // Rank 0 looks for position 1, and the reward must also belong to the current mode.
    const Decimal position{rank + 1, 0};
    if (game.Rewards) {
        const Rarity mode = ZarvoRarity::Current();
        const auto reward = std::ranges::find_if(*game.Rewards, [&](const TournamentReward& candidate) {
            return candidate.Position == position && candidate.Rarity == mode;
        });
        // A reward whose amount is absent or empty counts as no prize and falls through to the
        // dash.
        if (reward != game.Rewards->end() && reward->Amount && !reward->Amount->empty()) {
            return PrizeText(StringExtensions::ToSprite(Currency::Hard), *reward->Amount);
        }
    }
    return std::string(RankDisplayBase::DASH);
}

// The prize of a zero-based rank in the brawl being looked at, "-" when its type lists none.
std::string BrawlPrize(const BrawlLevel& current, int rank) {
    if (!ZarvoGames::brawlTypes || !current.BrawlType) {
        return std::string(RankDisplayBase::DASH);
    }
    const auto type = std::ranges::find_if(*ZarvoGames::brawlTypes, [&](const BrawlType& candidate) {
        return candidate.Id == current.BrawlType->Id;
    });
    // With three rewards, ranks 0 to 2 pass and rank 3 gets the dash. The reward is then found by
    // its Position, so the order of the list doesn't matter.
    if (type == ZarvoGames::brawlTypes->end() || !type->Rewards || rank < 0 ||
        rank >= static_cast<int>(type->Rewards->size())) {
        return std::string(RankDisplayBase::DASH);
    }
    const auto reward = std::ranges::find_if(
        *type->Rewards, [&](const BrawlReward& candidate) { return candidate.Position == rank + 1; });
    if (reward == type->Rewards->end()) {
        return std::string(RankDisplayBase::DASH);
    }
    return PrizeText(BrawlTypeExtensions::ToSpriteString(reward->Unit), reward->Amount.value_or(""));
}

} // namespace

void RankDisplayBase::SetData(Rarity rarity, const LevelBase* level, int rank, bool isPlayer) {
    if (level != nullptr) {
        SetPrize(*level, rank);
    }
    // Must come before SetColor, since ChosenColor reads this flag to pick between the player's
    // colour and the rarity's.
    SetIsPlayer(isPlayer);
    const bw::User* user = level != nullptr ? level->User.Get() : nullptr;
    SetText(usernameText, user != nullptr ? user->Username.value_or(UNKNOWN_NAME) : UNKNOWN_NAME);
    LoadPicture(rarity, user != nullptr ? user->ProfilePictureUrl.value_or("") : "");
    SetColor(rarity);
    UpdateScoreText(level != nullptr ? level->Score : 0);
}

void RankDisplayBase::SetPrize(const LevelBase& level, int rank) {
    // A level of another type, or one whose game or brawl isn't loaded, leaves the prize label as
    // it was.
    if (level.Type == LevelType::Tournament && ZarvoGames::game) {
        SetText(prizeText, TournamentPrize(*ZarvoGames::game, rank));
    } else if (level.Type == LevelType::Brawl && ZarvoGames::CurrentBrawlLevel()) {
        SetText(prizeText, BrawlPrize(*ZarvoGames::CurrentBrawlLevel(), rank));
    }
}

void RankDisplayBase::LoadPicture(Rarity rarity, std::string_view url) {
    // A late picture of the level shown before must not land on this one, and until (or unless) this
    // level's picture arrives the row shows the rarity's avatar, never the previous player's picture.
    StopAllCoroutines();
    SetDefaultPP(rarity);
    if (url.empty() || !profilePicture || !gameObject().activeInHierarchy()) {
        return;
    }
    // The coroutine gets its own copy of the address, because the view may point at a temporary
    // string that ends with the SetData call.
    StartCoroutine(ImageDownloader::Instance().SetImageFromURLRoutine(std::string(url), profilePicture));
}

// Sets neither colour nor score, so the caller adds them, as RankEntry::SetDefaultBrawlEntry does.
void RankDisplayBase::SetDefaultBrawlData(Rarity rarity) {
    _isPlayer = false;
    SetText(prizeText, DASH);
    SetText(usernameText, "player");
    StopAllCoroutines();
    SetDefaultPP(rarity);
}

void RankDisplayBase::SetDefaultPP(Rarity rarity) {
    if (!profilePicture) {
        return;
    }
    profilePicture->sprite = rarity == Rarity::Epic      ? defaultEpicAvatar
                             : rarity == Rarity::Limited ? defaultLimitedAvatar
                                                         : defaultCommonAvatar;
}

// Any rarity other than Epic and Limited, Practice included, gets the common colour.
const engine::Color& RankDisplayBase::GetOtherColor(Rarity rarity) const {
    return rarity == Rarity::Epic      ? colorOtherEpic
           : rarity == Rarity::Limited ? colorOtherLimited
                                       : colorOtherCommon;
}

bool RankDisplayBase::IsPlayer() const {
    // The mutex is not recursive, so code already holding Lock must not call IsPlayer or
    // SetIsPlayer, nor ChosenColor, which goes through IsPlayer.
    const std::lock_guard guard(Lock);
    return _isPlayer;
}

void RankDisplayBase::SetIsPlayer(bool isPlayer) {
    const std::lock_guard guard(Lock);
    _isPlayer = isPlayer;
}

void RankDisplayBase::SetText(const engine::Ref<engine::Text>& label, std::string_view text) {
    if (label) {
        label->text = std::string(text);
    }
}

} // namespace bw
