/*
 * Builds the requests for games, game weeks, brawl types, levels and brawl rewards, and checks
 * some conditions before anything is sent. A refused call logs a warning and answers its callback
 * with nullopt, without a request. Rarity, live state, tournament id and score encryption come
 * from ApiContext, whose unset entries have defaults: with no rarity source the mode is Practice,
 * so tournament and brawl posts are refused.
 */
#include "sdk/api/api_games.hpp"

#include "sdk/model/enums.hpp"

namespace bw {

namespace {

template <class Callback>
void Refuse(std::string_view warning, const Callback& callback) {
    engine::Log::Warning(warning);
    // An empty callback is allowed; the warning is then the only trace.
    if (callback) {
        callback(std::nullopt);
    }
}

// The three level posts share this record and the "/levels" path. They differ in the field they
// set: AvatarRarity for solo, TournamentId for tournament, BrawlTypeId for brawl.
std::string LevelBody(StartLevelDto dto) {
    return ToJson(dto, JsonStyle::Compact);
}

} // namespace

engine::Routine APIGames::GetGames(WebRequest::Callback<std::vector<Game>> onResponse) {
    return WebRequest::Get<std::vector<Game>>(ApiUrl("games/"), std::move(onResponse), false);
}

engine::Routine APIGames::GetGameWeeks(WebRequest::Callback<std::vector<GameWeek>> onResponse) {
    return WebRequest::Get<std::vector<GameWeek>>(ApiUrl("games/game-weeks?live=true"), std::move(onResponse),
                                                  false);
}

engine::Routine APIGames::GetBrawlTypes(WebRequest::Callback<std::vector<BrawlType>> onResponse) {
    return WebRequest::Get<std::vector<BrawlType>>(GameUrl("/brawl-types"), std::move(onResponse), false);
}

engine::Routine APIGames::GetLevels(Rarity rarity,
                                    WebRequest::Callback<RecordList<TournamentLevel>> onResponse) {
    if (rarity == Rarity::Practice) {
        Refuse("APIGames.GetLevels: No scores for Practice.", onResponse);
        co_return;
    }
    // The co_return above makes this function a coroutine, so the request is awaited here instead
    // of returned as in GetGames.
    co_await WebRequest::Get<RecordList<TournamentLevel>>(
        GameUrl("/levels?live=true&tournamentRarity=" + std::string(WireString(rarity))),
        std::move(onResponse), false);
}

engine::Routine APIGames::PostSoloLevel(WebRequest::Callback<SoloLevel> onResponse) {
    StartLevelDto dto;
    dto.AvatarRarity = ApiContext::Current().CurrentRarity();
    co_await WebRequest::Post<SoloLevel>(GameUrl("/levels"), LevelBody(dto), std::move(onResponse), true);
}

engine::Routine APIGames::PostTournamentLevel(WebRequest::Callback<TournamentLevel> onResponse) {
    const ApiContext& context = ApiContext::Current();
    // Rarity is checked before the game week, so practice mode outside a live week gives the
    // practice warning.
    if (context.CurrentRarity() == Rarity::Practice) {
        Refuse("Cannot post level in practice mode.", onResponse);
        co_return;
    }
    if (!context.IsGameWeekLive()) {
        Refuse("Cannot post tournament level because game week is not live.", onResponse);
        co_return;
    }
    StartLevelDto dto;
    // Without a tournament id the field keeps its default and the request is still sent.
    if (std::optional<std::string> id = context.tournamentId ? context.tournamentId() : std::nullopt) {
        dto.TournamentId = String(*id);
    }
    co_await WebRequest::Post<TournamentLevel>(GameUrl("/levels"), LevelBody(dto), std::move(onResponse),
                                               true);
}

engine::Routine APIGames::PostBrawlLevel(std::string brawlTypeId,
                                         WebRequest::Callback<BrawlLevel> onResponse) {
    // Compares the enumerators as numbers, so the position of a new rarity in the enum decides
    // whether it may post brawls.
    if (static_cast<int>(ApiContext::Current().CurrentRarity()) <= static_cast<int>(Rarity::Common)) {
        Refuse("Cannot post brawl level in practice or common mode.", onResponse);
        co_return;
    }
    StartLevelDto dto;
    dto.BrawlTypeId = String(brawlTypeId);
    co_await WebRequest::Post<BrawlLevel>(GameUrl("/levels"), LevelBody(dto), std::move(onResponse), true);
}

engine::Routine APIGames::ClaimBrawlReward(std::string brawlId, WebRequest::Callback<BrawlReward> onClaimed) {
    return WebRequest::Post<BrawlReward>(GameUrl("/brawls/" + PathSegment(brawlId) + "/claim"), std::nullopt,
                                         std::move(onClaimed), true);
}

// Gives none both when no encryption is set in the context and when encryption itself yields
// nothing. The error names the level but not the score.
std::optional<std::string> APIGames::EncryptedScoreBody(std::string_view levelId, int score) {
    const ApiContext& context = ApiContext::Current();
    std::optional<std::string> encrypted =
        context.encryptScore ? context.encryptScore(levelId, score) : std::nullopt;
    if (!encrypted) {
        engine::Log::Error("APIGames.PatchLevel: the score of level " + std::string(levelId) +
                           " could not be encrypted.");
        return std::nullopt;
    }
    EncryptedScoresDto dto;
    dto.EncryptedScore = String(*encrypted);
    return ToJson(dto, JsonStyle::Compact);
}

} // namespace bw
