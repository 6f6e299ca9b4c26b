/*
 * Copies the cached user into the profile labels at each enabling; it follows no event, so a
 * change made while open shows at the next one.
 */
#include "ui/account/zarvo_profile_info_controller.hpp"

#include "sdk/account/zarvo_auth.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/analytics/analytics_controller.hpp"

namespace bw {

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) {
        label->text = text;
    }
}

} // namespace

void ZarvoProfileInfoController::OnEnable() {
    const User* user = ZarvoUser::GetUser();
    if (user == nullptr) {
        // Without a user no visit is counted and the labels keep their former text.
        return;
    }
    AnalyticsController::VisitedProfile();
    const std::string username(user->Username.value_or(""));
    SetText(usernameTitleText, username);
    SetText(usernameInputText, username);
    if (const std::optional<std::string> provider = ZarvoAuth::StoredProvider();
        provider && !provider->empty()) {
        SetText(signedInText, "Signed in with " + *provider + ".");
    }
    // No wallet, or one without an address, clears the label.
    SetText(ethText, user->Wallet ? std::string(user->Wallet->Address.value_or("")) : std::string());
}

} // namespace bw
