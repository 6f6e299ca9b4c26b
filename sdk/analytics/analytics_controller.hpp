#pragma once

#include "platform/engine/core/component.hpp"
#include "sdk/model/enums.hpp"

#include <map>
#include <string>

namespace bw {

// The product-analytics events of the game; the operations are static, the component hosts the SDK.
class AnalyticsController : public engine::Component {
public:
    enum class ClaimRewardType { ClaimZips = 0, ClaimGems = 1, BrawlReward = 2 };

    // Set once the user attributes were sent after a sign-in; cleared with the whole store at log-out.
    static constexpr std::string_view CUSTOM_USER_DATA_SET_KEY = "isAnalyticsCustomUserDataSet";

    static void NewCustomEvent(const std::string& name);
    static void NewCustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    static void NewCustomEvent(const std::string& name, const std::string& value);

    // The attributes of a sign-up, as entered there.
    static void SetAnalyticsCustomUserData(const std::string& username, const std::string& email,
                                           const std::string& address, const std::string& storedProvider);
    // The cached user's attributes, once until the stored flag is cleared.
    static void SetAnalyticsCustomUserData();

    // "visited" + the page's name.
    static void VisitedPage(const std::string& pageName);
    static void VisitedProfile() { VisitedPage("Profile"); }
    static void CopiedWalletAddressEvent();

    static void ClaimDailyRewardEvent();
    static void ClaimFirstWorldCupRewardEvent();
    static void ClaimRewardEvent(ClaimRewardType type, const std::string& amount, UnitEnum unit,
                                 const std::string& eventName);
};

} // namespace bw
