#include "sdk/analytics/analytics_controller.hpp"

#include "platform/sdk/product_analytics.hpp"
#include "sdk/account/zarvo_auth.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/analytics/attribution_events.hpp"
#include "sdk/model/account_records.hpp"
#include "toolbox/encrypted_prefs.hpp"

namespace bw {

namespace {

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

} // namespace

void AttributionWrapper::TrackEvent(std::string_view event) {
    platform_sdk::Attribution::TrackEvent(std::string(event));
}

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

void AnalyticsController::SetAnalyticsCustomUserData(const std::string& username, const std::string& email,
                                                     const std::string& address,
                                                     const std::string& storedProvider) {
    platform_sdk::ProductAnalytics::SetCustomUserDataAttribute("username", username);
    platform_sdk::ProductAnalytics::SetCustomUserDataAttribute("email", email);
    platform_sdk::ProductAnalytics::SetCustomUserDataAttribute("walletAddress", address);
    platform_sdk::ProductAnalytics::SetCustomUserDataAttribute("provider", storedProvider);
}

void AnalyticsController::SetAnalyticsCustomUserData() {
    if (EncryptedPrefs::GetBool(CUSTOM_USER_DATA_SET_KEY)) {
        return;
    }
    const User* user = ZarvoUser::GetUser();
    if (user == nullptr) {
        return;
    }
    const std::string address =
        user->Wallet && user->Wallet->Address ? std::string(*user->Wallet->Address) : "";
    SetAnalyticsCustomUserData(std::string(user->Username.value_or("")),
                               std::string(user->Email.value_or("")), address,
                               ZarvoAuth::StoredProvider().value_or(""));
    EncryptedPrefs::SetBool(CUSTOM_USER_DATA_SET_KEY, true);
}

void AnalyticsController::VisitedPage(const std::string& pageName) {
    NewCustomEvent("visited" + pageName);
}

void AnalyticsController::CopiedWalletAddressEvent() {
    NewCustomEvent("copiedWalletAddress");
}

void AnalyticsController::ClaimDailyRewardEvent() {
    ClaimRewardEvent(ClaimRewardType::ClaimZips, "500", UnitEnum::Zip, "claimedDailyReward");
}

void AnalyticsController::ClaimFirstWorldCupRewardEvent() {
    ClaimRewardEvent(ClaimRewardType::ClaimGems, "50", UnitEnum::Gem, "claimedFirstWorldCupReward");
}

void AnalyticsController::ClaimRewardEvent(ClaimRewardType type, const std::string& amount, UnitEnum unit,
                                           const std::string& eventName) {
    NewCustomEvent(eventName, {{"type", std::string(ClaimRewardTypeName(type))},
                               {"amount", amount},
                               {"unit", std::string(MemberName(unit))}});
}

} // namespace bw
