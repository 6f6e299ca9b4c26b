#include "platform/sdk/web3auth.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/net/http_service.hpp"
#include "platform/sdk/form_encoding.hpp"
#include "platform/sdk/stand_in_settings.hpp"

#include <algorithm>

namespace platform_sdk {

void Web3Auth::Awake() {
    _deepLinkSubscription =
        engine::Application::SubscribeDeepLinkActivated([this](const std::string& url) { OnDeepLink(url); });
}

void Web3Auth::OnDestroy() {
    engine::Application::UnsubscribeDeepLinkActivated(_deepLinkSubscription);
    _pageRequest.reset();
}

std::string Web3Auth::StartPageUrl(Provider provider) const {
    return StandInSettings::Current().Address("/login-network/start?") +
           FormEncoded({{"redirect", _options.redirectUrl},
                        {"provider", ProviderQueryName(provider)},
                        {"client_id", _options.clientId}});
}

void Web3Auth::login(const LoginParams& params) {
    if (StandInSettings::Current().answerPagesThemselves) {
        SubmitPage(params.loginProvider);
    } else {
        engine::Application::OpenURL(StartPageUrl(params.loginProvider));
    }
}

void Web3Auth::logout() {
    _pageRequest.reset();
}

// What the player would do on the page: type the email (and the name) and press the button.
void Web3Auth::SubmitPage(Provider provider) {
    const StandInSettings& settings = StandInSettings::Current();
    _pageRequest =
        std::make_unique<engine::HttpRequest>("POST", settings.Address("/login-network/authorize"));
    _pageRequest->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    _pageRequest->SetUploadBody(FormEncoded({{"redirect", _options.redirectUrl},
                                             {"provider", ProviderQueryName(provider)},
                                             {"client_id", _options.clientId},
                                             {"email", settings.email},
                                             {"name", settings.name}}));
    _pageRequest->Send(engine::HttpService::Current(), [this](engine::HttpRequest& request) {
        const std::string location = request.Location();
        const std::string error = request.Error();
        if (location.empty()) {
            const Web3AuthResponse failed{{}, {}, "the login page did not answer: " + error};
            _onLogin.Raise(&failed);
            return;
        }
        engine::Application::ActivateDeepLink(location);
    });
}

void Web3Auth::OnDeepLink(const std::string& url) {
    if (_options.redirectUrl.empty() || !url.starts_with(_options.redirectUrl)) {
        return;
    }
    const Web3AuthResponse response = ResponseFromLink(url);
    _onLogin.Raise(&response);
}

} // namespace platform_sdk
