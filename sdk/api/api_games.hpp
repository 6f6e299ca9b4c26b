#pragma once

#include "platform/engine/base/log.hpp"
#include "sdk/api/api_context.hpp"
#include "sdk/api/api_url.hpp"
#include "sdk/api/web_request.hpp"
#include "sdk/model/competition_records.hpp"
#include "sdk/model/json.hpp"
#include "sdk/model/schema_records.hpp"

#include <vector>

namespace bw {

// Games, game weeks, brawl types and levels. The level operations refuse, without a request, what the
// current rarity mode or game week does not allow; their callbacks then receive none.
class APIGames {
public:
    static engine::Routine GetGames(WebRequest::Callback<std::vector<Game>> onResponse);
    static engine::Routine GetGameWeeks(WebRequest::Callback<std::vector<GameWeek>> onResponse);
    static engine::Routine GetBrawlTypes(WebRequest::Callback<std::vector<BrawlType>> onResponse);
    // All live levels of a rarity in one answer, decoded into one arena.
    static engine::Routine GetLevels(Rarity rarity,
                                     WebRequest::Callback<RecordList<TournamentLevel>> onResponse);
    static engine::Routine PostSoloLevel(WebRequest::Callback<SoloLevel> onResponse);
    static engine::Routine PostTournamentLevel(WebRequest::Callback<TournamentLevel> onResponse);
    static engine::Routine PostBrawlLevel(std::string brawlTypeId,
                                          WebRequest::Callback<BrawlLevel> onResponse);
    // A patch that fails for a reason that may pass is sent again, within the end screen's wait for it. The
    // backend takes one score per level and refuses a second, so a try that did arrive never counts twice.
    static constexpr RetryPolicy PATCH_LEVEL_RETRY{
        .tries = 3, .firstBackoffSec = 0.25f, .tryTimeoutMs = 1200};

    // T is SoloLevel, TournamentLevel or BrawlLevel, as the caller asks.
    template <class T>
    static engine::Routine PatchLevel(std::string levelId, int score, WebRequest::Callback<T> onResponse);
    static engine::Routine ClaimBrawlReward(std::string brawlId, WebRequest::Callback<BrawlReward> onClaimed);

private:
    static std::optional<std::string> EncryptedScoreBody(std::string_view levelId, int score);
};

template <class T>
engine::Routine APIGames::PatchLevel(std::string levelId, int score, WebRequest::Callback<T> onResponse) {
    std::optional<std::string> body = EncryptedScoreBody(levelId, score);
    if (!body) {
        if (onResponse) {
            onResponse(std::nullopt);
        }
        co_return;
    }
    co_await WebRequest::Patch<T>(GameUrl("/levels/" + PathSegment(levelId)), std::move(*body),
                                  std::move(onResponse), true, PATCH_LEVEL_RETRY);
}

} // namespace bw
