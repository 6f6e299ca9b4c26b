/*
 * Turns game happenings into product-analytics events: typed values become text, a parameter map
 * is built, and a NewCustomEvent overload hands the result to the SDK wrapper. Level events take a
 * longer path, in which the per-mode start and finish helpers converge on StartedLevelEvent and
 * FinishedLevelEvent, and these send nothing without a game week. The component half starts the
 * SDK, keeps the visit events registered on the shop and prizes states while it is enabled, and
 * through s_current lends static code an instance to run a coroutine on. Awake therefore has to
 * run before StartPushNotifications can wait for the SDK.
 */
#include "sdk/analytics/analytics_controller.hpp"

#include "flow/game_state.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/time/waits.hpp"
#include "platform/sdk/product_analytics.hpp"
#include "sdk/model/string_extensions.hpp"
#include "toolbox/encrypted_prefs.hpp"

#include <charconv>

namespace bw {

namespace {

// The switch has no default label, so a compiler that checks enum switches can report a newly
// added enumerator. A value outside the enumerators, such as one cast from 7, falls through to
// "ClaimZips".
std::string_view ClaimRewardTypeName(AnalyticsController::ClaimRewardType type) {
    switch (type) {
    case AnalyticsController::ClaimRewardType::ClaimZips:
        return "ClaimZips";
    case AnalyticsController::ClaimRewardType::ClaimGems:
        return "ClaimGems";
    case AnalyticsController::ClaimRewardType::BrawlReward:
        return "BrawlReward";
    }
    return "ClaimZips";
}

// Same pattern as ClaimRewardTypeName: a value that matches no case is reported as "Hard".
std::string_view CurrencyName(Currency currency) {
    switch (currency) {
    case Currency::Hard:
        return "Hard";
    case Currency::Soft:
        return "Soft";
    case Currency::Real:
        return "Real";
    }
    return "Hard";
}

// The shortest decimal text that reads back as the same float, with a point whatever the locale.
std::string InvariantText(float value) {
    // The shortest form of a float needs well under 32 characters even with sign and exponent, so
    // the conversion cannot run out of room and its error code is not read.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the string is built from the range that ends at
    // written.ptr. 4.99f gives "4.99" and 5.0f gives "5".
    return {text, written.ptr};
}

// The game week's and solo index's parameters every level event carries; none without a game week.
std::optional<std::map<std::string, std::string>> LevelEventParameters(std::string_view eventName,
                                                                       const GameWeekFields& week) {
    // Tested before the first dereference; eventName serves the warning alone and does not enter
    // the parameters.
    if (week.gameWeek == nullptr) {
        engine::Log::Warning(std::string(eventName) + " is not sent: the game week is missing");
        return std::nullopt;
    }
    // A week without Id or Name still gets both keys, with empty text. The index is sent exactly
    // as held, so index 0 goes out as "0".
    return std::map<std::string, std::string>{{"gameWeekId", std::string(week.gameWeek->Id.value_or(""))},
                                              {"gameWeekName", std::string(week.gameWeek->Name.value_or(""))},
                                              {"soloLevelIndex", std::to_string(week.soloLevelIndex)}};
}

// Both the started and the finished events get their rarity text here, which keeps the spelling
// equal between the two.
std::string RarityText(Rarity rarity) {
    return std::string(StringExtensions::ToJson(rarity));
}

// A template because the three level records are separate types; each needs Score, Type and Id
// members. The mode's name is taken from the record's own Type, not from the function that was
// called.
template <class Level>
void FinishLevelEvent(const Level& level, Rarity rarity, const std::string& brawlTypeId,
                      const GameWeekFields& week) {
    // One text fills both the score and the zips parameter: a Score of 1200 is sent as "1200" in
    // each.
    const std::string score = std::to_string(level.Score);
    AnalyticsController::FinishedLevelEvent(std::string(WireString(level.Type)), RarityText(rarity), score,
                                            score, std::string(level.Id.value_or("")), brawlTypeId, week);
}

// Adds or removes the shop's and the prizes' visits on entering their states.
void ChangeVisits(void (GameStateSO::*change)(const Action&)) {
    // The states are reached through GameState, so once it is gone there is nothing to add to or
    // remove from.
    if (!GameState::IsAlive()) {
        return;
    }
    // The same table serves adding and removing. Removal passes a freshly built Action, not the
    // stored one, so function and name have to stay identical in both directions; building the
    // table here once ensures that.
    const std::pair<GameStateSO*, Action> visits[] = {
        {GameState::ZarvoShop(), Action::Function(&AnalyticsController::VisitedShop, "VisitedShop")},
        {GameState::ZarvoPrizes(), Action::Function(&AnalyticsController::VisitedPrizes, "VisitedPrizes")}};
    for (const auto& [state, visit] : visits) {
        // Each state is checked on its own, so a missing shop state does not keep the prizes visit
        // from being registered.
        if (state != nullptr) {
            (state->*change)(visit);
        }
    }
}

} // namespace

// The events of this class leave through these three overloads; the user attributes go to the SDK
// wrapper directly.
void AnalyticsController::NewCustomEvent(const std::string& name) {
    platform_sdk::ProductAnalytics::NewCustomEvent(name);
}

void AnalyticsController::NewCustomEvent(const std::string& name,
                                         const std::map<std::string, std::string>& parameters) {
    platform_sdk::ProductAnalytics::NewCustomEvent(name, parameters);
}

void AnalyticsController::NewCustomEvent(const std::string& name, const std::string& value) {
    platform_sdk::ProductAnalytics::NewCustomEvent(name, value);
}

// A solo level has no bet and no brawl type; those parameters are sent as empty text rather than
// left out, so the event keeps the same keys in every mode.
void AnalyticsController::StartSoloLevelEvent(const std::optional<std::string>& levelId, Rarity rarity,
                                              const GameWeekFields& week) {
    StartedLevelEvent(std::string(WireString(LevelType::Solo)), RarityText(rarity), "", "", levelId, "",
                      week);
}

void AnalyticsController::StartTournamentLevelEvent(const std::optional<std::string>& levelId, Rarity rarity,
                                                    const GameWeekFields& week) {
    StartedLevelEvent(std::string(WireString(LevelType::Tournament)), RarityText(rarity), "", "", levelId, "",
                      week);
}

// The only start helper with a bet: rarity, amount, currency and brawl type id are all taken from
// the brawl type, not from the player's current rarity.
void AnalyticsController::StartBrawlLevelEvent(const std::optional<std::string>& levelId,
                                               const BrawlType& brawlType, const GameWeekFields& week) {
    StartedLevelEvent(std::string(WireString(LevelType::Brawl)), RarityText(brawlType.Rarity),
                      std::to_string(brawlType.BetAmount), std::string(MemberName(brawlType.BetUnit)),
                      levelId, std::string(brawlType.Id.value_or("")), week);
}

void AnalyticsController::StartedLevelEvent(const std::string& type, const std::string& rarity,
                                            const std::string& betAmount, const std::string& betCurrency,
                                            const std::optional<std::string>& levelId,
                                            const std::string& brawlTypeId, const GameWeekFields& week) {
    auto parameters = LevelEventParameters("startedLevel", week);
    if (!parameters) {
        return;
    }
    // insert keeps an existing entry, so a key added here under the name gameWeekId, gameWeekName
    // or soloLevelIndex would be dropped silently.
    parameters->insert({{"type", type},
                        {"rarity", rarity},
                        {"betAmount", betAmount},
                        {"betCurrency", betCurrency},
                        {"brawlTypeId", brawlTypeId}});
    // Without a level id the "id" key is absent. The finished event differs: there a missing id
    // arrives as empty text under the same key.
    if (levelId) {
        parameters->emplace("id", *levelId);
    }
    NewCustomEvent("startedLevel", *parameters);
}

void AnalyticsController::FinishSoloLevelEvent(const SoloLevel& level, Rarity rarity,
                                               const GameWeekFields& week) {
    FinishLevelEvent(level, rarity, "", week);
}

void AnalyticsController::FinishTournamentLevelEvent(const TournamentLevel& level, Rarity rarity,
                                                     const GameWeekFields& week) {
    FinishLevelEvent(level, rarity, "", week);
}

void AnalyticsController::FinishBrawlLevelEvent(const BrawlLevel& level, Rarity rarity,
                                                const GameWeekFields& week) {
    // Both the brawl type and its Id may be missing; either case yields an empty brawlTypeId and
    // the event is still sent.
    FinishLevelEvent(level, rarity, level.BrawlType ? std::string(level.BrawlType->Id.value_or("")) : "",
                     week);
}

void AnalyticsController::FinishedLevelEvent(const std::string& type, const std::string& rarity,
                                             const std::string& score, const std::string& zips,
                                             const std::string& levelId, const std::string& brawlTypeId,
                                             const GameWeekFields& week) {
    // Gives none after logging the warning, so the caller gets no sign that the event was dropped.
    auto parameters = LevelEventParameters("finishedLevel", week);
    if (!parameters) {
        return;
    }
    parameters->insert({{"type", type},
                        {"rarity", rarity},
                        {"score", score},
                        {"zips", zips},
                        {"id", levelId},
                        {"brawlTypeId", brawlTypeId}});
    NewCustomEvent("finishedLevel", *parameters);
}

// The amount is literal text, not read from the reward that was granted, so it does not follow a
// change of that reward.
void AnalyticsController::ClaimDailyRewardEvent() {
    ClaimRewardEvent(ClaimRewardType::ClaimZips, "500", UnitEnum::Zip, "claimedDailyReward");
}

// As with the daily reward, the 50 gems are fixed text here.
void AnalyticsController::ClaimFirstWorldCupRewardEvent() {
    ClaimRewardEvent(ClaimRewardType::ClaimGems, "50", UnitEnum::Gem, "claimedFirstWorldCupReward");
}

void AnalyticsController::ClaimBrawlRewardEvent(const std::string& amount, UnitEnum unit) {
    ClaimRewardEvent(ClaimRewardType::BrawlReward, amount, unit, "claimedBrawlReward");
}

// The common end of the three claims: type, amount and unit have the same keys in each, and only
// the event name tells the claims apart for certain. The amount is passed on as the caller wrote
// it, without parsing.
void AnalyticsController::ClaimRewardEvent(ClaimRewardType type, const std::string& amount, UnitEnum unit,
                                           const std::string& eventName) {
    NewCustomEvent(eventName, {{"type", std::string(ClaimRewardTypeName(type))},
                               {"amount", amount},
                               {"unit", std::string(MemberName(unit))}});
}

void AnalyticsController::PurchasedEvent(OrderType type, int quantity, float price, Currency currency,
                                         const std::string& eventName) {
    // The price goes through InvariantText so that a device with a decimal comma still reports
    // "4.99".
    NewCustomEvent(eventName, {{"type", std::string(MemberName(type))},
                               {"quantity", std::to_string(quantity)},
                               {"price", InvariantText(price)},
                               {"currency", std::string(CurrencyName(currency))}});
}

// The name is appended as given, so it needs its capital: "Shop" makes "visitedShop".
void AnalyticsController::VisitedPage(const std::string& pageName) {
    NewCustomEvent("visited" + pageName);
}

void AnalyticsController::CopiedWalletAddressEvent() {
    NewCustomEvent("copiedWalletAddress");
}

// Sends unconditionally and neither reads nor sets the stored flag; the once-only rule belongs to
// the overload that takes a User.
void AnalyticsController::SetAnalyticsCustomUserData(const std::string& username, const std::string& email,
                                                     const std::string& address,
                                                     const std::string& storedProvider) {
    platform_sdk::ProductAnalytics::SetCustomUserDataAttribute("username", username);
    platform_sdk::ProductAnalytics::SetCustomUserDataAttribute("email", email);
    platform_sdk::ProductAnalytics::SetCustomUserDataAttribute("walletAddress", address);
    platform_sdk::ProductAnalytics::SetCustomUserDataAttribute("provider", storedProvider);
}

void AnalyticsController::SetAnalyticsCustomUserData(const User* user, const std::string& storedProvider) {
    // A null user returns without setting the flag, so a later call with a cached user can still
    // send.
    if (EncryptedPrefs::GetBool(CUSTOM_USER_DATA_SET_KEY) || user == nullptr) {
        return;
    }
    // The wallet and its address are each optional; without either one the attribute is sent as
    // empty text.
    const std::string address =
        user->Wallet && user->Wallet->Address ? std::string(*user->Wallet->Address) : "";
    SetAnalyticsCustomUserData(std::string(user->Username.value_or("")),
                               std::string(user->Email.value_or("")), address, storedProvider);
    // Set only after the attributes were handed over. From then on this overload does nothing
    // until the flag is cleared.
    EncryptedPrefs::SetBool(CUSTOM_USER_DATA_SET_KEY, true);
}

// Takes one of three paths: start at once if the SDK is ready, wait in a coroutine on the live
// component, or, without a component, check a single time after asking the SDK to start.
void AnalyticsController::StartPushNotifications() {
    if (platform_sdk::ProductAnalytics::IsByteBrewInitialized()) {
        platform_sdk::ProductAnalytics::StartPushNotifications();
        return;
    }
    platform_sdk::ProductAnalytics::InitializeByteBrew();
    if (s_current != nullptr) {
        // A static function cannot host a coroutine, so the wait is tied to the instance that
        // Awake recorded.
        s_current->StartCoroutine(s_current->WaitForAnalyticsInitialization());
    } else if (platform_sdk::ProductAnalytics::IsByteBrewInitialized()) {
        platform_sdk::ProductAnalytics::StartPushNotifications();
    }
}

engine::Routine AnalyticsController::WaitForAnalyticsInitialization() {
    // The SDK's start may finish within the frame; it is checked at the end of each one.
    do {
        // Waiting comes before the first check, so push notifications start at the end of the
        // current frame at the earliest. The loop has no time limit and ends when the SDK reports
        // ready.
        co_await engine::EndOfFrame{};
    } while (!platform_sdk::ProductAnalytics::IsByteBrewInitialized());
    platform_sdk::ProductAnalytics::StartPushNotifications();
}

void AnalyticsController::Awake() {
    // The latest instance to wake takes over the static pointer.
    s_current = this;
}

void AnalyticsController::OnDestroy() {
    // If A wakes, then B, s_current is B; the destruction of A must not clear it, or B would stop
    // hosting the wait.
    if (s_current == this) {
        s_current = nullptr;
    }
}

void AnalyticsController::OnEnable() {
    ChangeVisits(&GameStateSO::AddOnEnter);
}

// Enabled again, the component adds its visits once more: the old entries go first.
void AnalyticsController::OnDisable() {
    ChangeVisits(&GameStateSO::RemoveOnEnter);
}

void AnalyticsController::Start() {
    // StartPushNotifications asks for the same start if it is called while the SDK is not yet
    // ready.
    platform_sdk::ProductAnalytics::InitializeByteBrew();
}

} // namespace bw
