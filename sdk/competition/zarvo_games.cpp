/*
 * Loads games, game weeks and brawl types from the backend and starts levels of three kinds
 * through one shared path. Waking installs hooks in ApiContext, starts the three fetches and
 * subscribes to rarity changes; an accepted answer stores its data and raises its event. An online
 * level start records the level type, requests the level, stores the returned id, tells the caller
 * and then schedules the pregame state. Claiming a brawl reward relies on the brawl level stored
 * by an earlier start.
 */
#include "sdk/competition/zarvo_games.hpp"

#include "flow/game_state.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/analytics/analytics_controller.hpp"
#include "sdk/api/api_context.hpp"
#include "sdk/api/api_games.hpp"
#include "sdk/api/zarvo_properties.hpp"
#include "sdk/competition/score_encryption.hpp"
#include "sdk/competition/zarvo_rarity.hpp"

#include <algorithm>
#include <chrono>

namespace bw {

namespace {

// OnAwake and OnDestroy both build the handler here, so the removal names the same function and
// label as the subscription.
ActionOf<Rarity> SetTournamentIdHandler() {
    return ActionOf<Rarity>::Function(&ZarvoGames::SetTournamentId, "SetTournamentId");
}

// Zip bets before Gem bets (by the unit's value, highest first), then the smallest bet first.
bool ListedBefore(const BrawlType& a, const BrawlType& b) {
    if (a.BetUnit != b.BetUnit) {
        return static_cast<int>(a.BetUnit) > static_cast<int>(b.BetUnit);
    }
    return a.BetAmount < b.BetAmount;
}

// The start event of a level the backend was asked for; a brawl's is its entry's, which knows the brawl type.
void SendStartEvent(LevelType levelType) {
    if (levelType == LevelType::Solo) {
        AnalyticsController::StartSoloLevelEvent(ZarvoGames::CurrentLevelId(), ZarvoRarity::Current(),
                                                 ZarvoGames::EventWeek());
    } else if (levelType == LevelType::Tournament) {
        AnalyticsController::StartTournamentLevelEvent(ZarvoGames::CurrentLevelId(), ZarvoRarity::Current(),
                                                       ZarvoGames::EventWeek());
    }
}

} // namespace

bool ZarvoGames::IsGameWeekLive() {
    return IsGameWeekLiveAt(DateTime::FromSystemTime(std::chrono::system_clock::now()));
}

bool ZarvoGames::IsGameWeekLiveAt(DateTime now) {
    // Both ends count as live, so a time equal to GameStart or GameEnd gives true. Without a
    // loaded week the answer is false.
    return gameWeek && gameWeek->GameStart <= now && now <= gameWeek->GameEnd;
}

void ZarvoGames::SetTournamentId(Rarity rarity) {
    // Cleared first, so a rarity without a matching tournament does not keep the id of the one
    // before.
    tournamentId.reset();
    if (!gameWeek || !gameWeek->Tournaments) {
        return;
    }
    const std::string& gameName = ZarvoProperties::GameName();
    for (const Tournament& tournament : *gameWeek->Tournaments) {
        if (tournament.Rarity == rarity && tournament.Game &&
            tournament.Game->Name.value_or("") == gameName) {
            // The first match wins. A match without an Id stores empty text, which still counts as
            // set; only the lack of a match leaves the id unset.
            tournamentId = std::string(tournament.Id.value_or(""));
            return;
        }
    }
}

void ZarvoGames::StartSoloLevel() {
    Instance().StartLevelInternal(LevelType::Solo, {}, std::nullopt);
}

void ZarvoGames::StartTournamentLevel(LevelCallback callback) {
    Instance().StartLevelInternal(LevelType::Tournament, std::move(callback), std::nullopt);
}

void ZarvoGames::StartBrawlLevel(std::optional<std::string> brawlTypeId, LevelCallback callback) {
    Instance().StartLevelInternal(LevelType::Brawl, std::move(callback), std::move(brawlTypeId));
}

void ZarvoGames::StartOfflineLevel(LevelType levelType) {
    s_currentLevelType = levelType;
    // A null answer clears the level id and, for Solo and Tournament, still schedules the pregame
    // state. No start event is sent, because that happens only in the handler of
    // StartLevelInternal.
    HandleStartLevelResponse(nullptr, {});
}

void ZarvoGames::StartLevelInternal(LevelType levelType, LevelCallback callback,
                                    std::optional<std::string> brawlTypeId) {
    // Set before the request, because HandleStartLevelResponse reads this static when the answer
    // arrives.
    s_currentLevelType = levelType;
    // Every answer is handled as the level base of its record.
    const auto handle = [levelType, callback = std::move(callback)](const auto& answer) {
        HandleStartLevelResponse(answer ? &*answer : nullptr, callback);
        SendStartEvent(levelType);
    };
    switch (levelType) {
    case LevelType::Solo:
        StartCoroutine(APIGames::PostSoloLevel(handle));
        return;
    case LevelType::Tournament:
        StartCoroutine(APIGames::PostTournamentLevel(handle));
        return;
    case LevelType::Brawl:
        // Without an id nothing is requested and the callback is not called.
        if (!brawlTypeId) {
            engine::Log::Error("StartLevel: Brawl - BrawlTypeId must be set when starting a Brawl level.",
                               this);
            return;
        }
        StartCoroutine(
            APIGames::PostBrawlLevel(std::move(*brawlTypeId), [handle](std::optional<BrawlLevel> level) {
                // Stored before the handler runs, so the callback gets a pointer into this static
                // and ClaimBrawlReward can find the brawl later. A failed start stores nothing
                // here and so drops the previous brawl level.
                s_currentBrawlLevel = std::move(level);
                handle(s_currentBrawlLevel);
            }));
        return;
    }
    // Each case above returns, so only a value outside the enum gets here.
    engine::Log::Error("StartLevel: " + std::to_string(static_cast<int>(levelType)) + " is not a level type.",
                       this);
}

void ZarvoGames::HandleStartLevelResponse(const LevelBase* response, const LevelCallback& callback) {
    // No answer, or one without an Id, clears the stored id, so the id of an earlier level is not
    // taken for this one.
    s_currentLevelId =
        response != nullptr && response->Id ? std::optional<std::string>(*response->Id) : std::nullopt;
    ZarvoGames& instance = Instance();
    engine::Log::Message(std::string(MemberName(s_currentLevelType)) + " level created", &instance);
    // The callback runs before the pregame delay starts and also gets a null response, which is
    // how a caller learns that the start failed.
    if (callback) {
        callback(response);
    }
    // A brawl the backend did not open has no run to play: the player stays in the lobby.
    if (response == nullptr && s_currentLevelType == LevelType::Brawl) {
        return;
    }
    // Solo and Tournament come here with a null response too, so a run can begin without the
    // backend.
    engine::DOVirtual::DelayedCall(PREGAME_DELAY_SEC, [] {
        GameState::SetState(GameState::Pregame());
    }).SetLink(instance);
}

void ZarvoGames::ClaimBrawlReward() {
    // The claim uses the brawl level stored by StartBrawlLevel, and that level must carry its
    // Brawl record.
    if (!s_currentBrawlLevel || !s_currentBrawlLevel->Brawl) {
        engine::Log::Error("CurrentBrawlLevel.Brawl is null");
        return;
    }
    ZarvoGames& instance = Instance();
    instance.StartCoroutine(
        APIGames::ClaimBrawlReward(std::string(s_currentBrawlLevel->Brawl->Id.value_or("")),
                                   [&instance](std::optional<BrawlReward> reward) {
                                       // Without a reward the user is not refreshed, no listener
                                       // is told and no analytics event is sent. The brawl level
                                       // stays stored, so the claim can be made again.
                                       if (!reward) {
                                           engine::Log::Error("Brawl claim failed", &instance);
                                           return;
                                       }
                                       ZarvoUser::Instance().RefreshLocalUser({});
                                       OnBrawlRewardClaimed.Raise();
                                       engine::Log::Message("Brawl reward claimed", &instance);
                                       AnalyticsController::ClaimBrawlRewardEvent(
                                           std::string(reward->Amount.value_or("")), reward->Unit);
                                   }));
}

bool ZarvoGames::CanPlayTournament() {
    // A balance equal to the price is enough. With no user loaded the check fails, so Limited and
    // Epic are refused while Common stays open.
    const auto hasZips = [](int price) {
        const User* user = ZarvoUser::GetUser();
        return user != nullptr && user->Zips >= price;
    };
    switch (ZarvoRarity::Current()) {
    case Rarity::Common:
        return true;
    case Rarity::Limited:
        return hasZips(LIMITED_PRICE);
    case Rarity::Epic:
        return hasZips(EPIC_PRICE);
    case Rarity::Practice:
        break;
    }
    return false;
}

// Returns the shared data to its starting values and drops the listeners of the four events, which
// must then subscribe again. The subscription to rarity changes is not touched here; OnDestroy
// ends it.
void ZarvoGames::Reset() {
    game.reset();
    gameWeek.reset();
    brawlTypes.reset();
    tournamentId.reset();
    soloLevelIndex = 0;
    OnGameChanged.Clear();
    OnGameWeekChanged.Clear();
    OnBrawlTypesChanged.Clear();
    OnBrawlRewardClaimed.Clear();
    s_currentLevelType = LevelType::Solo;
    s_currentLevelId.reset();
    s_currentBrawlLevel.reset();
}

void ZarvoGames::OnAwake() {
    ApiContext& context = ApiContext::Current();
    context.isGameWeekLive = &ZarvoGames::IsGameWeekLive;
    // The lambda reads the static on each call, so its caller gets the id as it is then, not as it
    // was on waking.
    context.tournamentId = [] { return tournamentId; };
    ScoreEncryption::Install();
    FetchGames();
    FetchGameWeeks();
    FetchBrawlTypes();
    ZarvoRarity::OnRarityChanged.Add(SetTournamentIdHandler());
    _subscribed = true;
}

// The static event outlives the singleton; a later instance subscribes again.
void ZarvoGames::OnDestroy() {
    SingletonComponent::OnDestroy();
    // The handler is the same static function for every instance. One that never subscribed must
    // not remove it, or it would cut off the instance that did.
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    ZarvoRarity::OnRarityChanged.Remove(SetTournamentIdHandler());
}

void ZarvoGames::FetchGames() {
    StartCoroutine(APIGames::GetGames([this](std::optional<std::vector<Game>> games) {
        if (!games) {
            return;
        }
        // A failed or empty answer keeps the game already held and raises no event. Otherwise the
        // first entry becomes the current game.
        if (games->empty()) {
            engine::Log::Warning("The game catalogue is empty", this);
            return;
        }
        _games = std::move(*games);
        game = _games.front();
        OnGameChanged.Raise(*game);
    }));
}

void ZarvoGames::FetchGameWeeks() {
    StartCoroutine(APIGames::GetGameWeeks([this](std::optional<std::vector<GameWeek>> weeks) {
        // Unlike the other two fetches, a failure here counts as an empty list: it clears the
        // current week and still raises the event, with null.
        _gameWeeks = weeks ? std::move(*weeks) : std::vector<GameWeek>{};
        gameWeek = _gameWeeks.empty() ? std::nullopt : std::optional<GameWeek>(_gameWeeks.front());
        // Must come after gameWeek is assigned, because it searches that week's tournaments, and
        // before the event, so listeners find the matching id.
        SetTournamentId(ZarvoRarity::Current());
        OnGameWeekChanged.Raise(gameWeek ? &*gameWeek : nullptr);
    }));
}

void ZarvoGames::FetchBrawlTypes() {
    StartCoroutine(APIGames::GetBrawlTypes([this](std::optional<std::vector<BrawlType>> types) {
        if (!types) {
            return;
        }
        // The stable sort keeps the backend's order among types with equal unit and amount. An
        // empty list is accepted as well and reaches the listeners.
        std::stable_sort(types->begin(), types->end(), ListedBefore);
        _brawlTypes = std::move(*types);
        brawlTypes = _brawlTypes;
        OnBrawlTypesChanged.Raise(*brawlTypes);
    }));
}

} // namespace bw
