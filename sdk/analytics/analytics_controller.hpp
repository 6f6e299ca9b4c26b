#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/time/routine.hpp"
#include "sdk/model/account_records.hpp"
#include "sdk/model/competition_records.hpp"
#include "sdk/model/enums.hpp"

#include <map>
#include <optional>
#include <string>

namespace bw {

// The game's side of every level event: the live game week (none while it is not loaded) and the solo level
// index, as the game catalogue holds them when the event is sent.
struct GameWeekFields {
    const GameWeek* gameWeek = nullptr;
    int soloLevelIndex = 0;
};

// The product-analytics events of the game; the operations are static, the component hosts the SDK: it
// starts it, hosts the wait of push notifications after a sign-in and reports the shop and prizes visits.
class AnalyticsController : public engine::Component {
public:
    enum class ClaimRewardType { ClaimZips = 0, ClaimGems = 1, BrawlReward = 2 };

    // Set once the user attributes were sent after a sign-in; cleared with the whole store at log-out.
    static constexpr std::string_view CUSTOM_USER_DATA_SET_KEY = "isAnalyticsCustomUserDataSet";

    static void NewCustomEvent(const std::string& name);
    static void NewCustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    static void NewCustomEvent(const std::string& name, const std::string& value);

    // "startedLevel" with the level's parameters; `levelId` is none when the backend did not open the level.
    // Without a game week in `week` nothing is sent.
    static void StartSoloLevelEvent(const std::optional<std::string>& levelId, Rarity rarity,
                                    const GameWeekFields& week);
    static void StartTournamentLevelEvent(const std::optional<std::string>& levelId, Rarity rarity,
                                          const GameWeekFields& week);
    static void StartBrawlLevelEvent(const std::optional<std::string>& levelId, const BrawlType& brawlType,
                                     const GameWeekFields& week);
    static void StartedLevelEvent(const std::string& type, const std::string& rarity,
                                  const std::string& betAmount, const std::string& betCurrency,
                                  const std::optional<std::string>& levelId, const std::string& brawlTypeId,
                                  const GameWeekFields& week);

    // "finishedLevel" with the patch answer's score and id.
    static void FinishSoloLevelEvent(const SoloLevel& level, Rarity rarity, const GameWeekFields& week);
    static void FinishTournamentLevelEvent(const TournamentLevel& level, Rarity rarity,
                                           const GameWeekFields& week);
    static void FinishBrawlLevelEvent(const BrawlLevel& level, Rarity rarity, const GameWeekFields& week);
    static void FinishedLevelEvent(const std::string& type, const std::string& rarity,
                                   const std::string& score, const std::string& zips,
                                   const std::string& levelId, const std::string& brawlTypeId,
                                   const GameWeekFields& week);

    static void ClaimDailyRewardEvent();
    static void ClaimFirstWorldCupRewardEvent();
    static void ClaimBrawlRewardEvent(const std::string& amount, UnitEnum unit);
    static void ClaimRewardEvent(ClaimRewardType type, const std::string& amount, UnitEnum unit,
                                 const std::string& eventName);

    // "purchasedIAP" or "purchasedPrize"; the price is written the same in every language.
    static void PurchasedEvent(OrderType type, int quantity, float price, Currency currency,
                               const std::string& eventName);

    static void Played10Levels() { NewCustomEvent("played10Levels"); }
    static void Played50Levels() { NewCustomEvent("played50Levels"); }
    static void Played100Levels() { NewCustomEvent("played100Levels"); }

    // "visited" + the page's name.
    static void VisitedPage(const std::string& pageName);
    static void VisitedShop() { VisitedPage("Shop"); }
    static void VisitedPrizes() { VisitedPage("Prizes"); }
    static void VisitedProfile() { VisitedPage("Profile"); }
    static void CopiedWalletAddressEvent();

    // The attributes of a sign-up, as entered there.
    static void SetAnalyticsCustomUserData(const std::string& username, const std::string& email,
                                           const std::string& address, const std::string& storedProvider);
    // The cached user's attributes (none: nothing is sent) with the stored login provider, once until the
    // stored flag is cleared.
    static void SetAnalyticsCustomUserData(const User* user, const std::string& storedProvider);

    // After a sign-in: push notifications start once the SDK is initialized; the wait runs on the live
    // component (without one the SDK's own start is all there is to wait for).
    static void StartPushNotifications();
    engine::Routine WaitForAnalyticsInitialization();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline AnalyticsController* s_current = nullptr;
};

} // namespace bw
