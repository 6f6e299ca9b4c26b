/*
 * Logs the player in through the login network and keeps the session for the next start. A login
 * ends in a deep link, whether the browser was redirected to it or SubmitPage passed on the
 * redirect itself, and OnDeepLink turns it into a response, stores the session and raises the
 * login event. Restore takes another way: it opens the sealed session id from the preferences and
 * asks the network for the identity behind it. The log-out counter keeps a late restore from
 * undoing a log-out.
 */
#include "platform/sdk/web3auth.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/net/http_service.hpp"
#include "platform/engine/storage/player_prefs.hpp"
#include "platform/sdk/form_encoding.hpp"
#include "platform/sdk/stand_in_settings.hpp"
#include "platform/sdk/token_vault.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace platform_sdk {

void Web3Auth::Awake() {
    _deepLinkSubscription =
        engine::Application::SubscribeDeepLinkActivated([this](const std::string& url) { OnDeepLink(url); });
    Restore();
}

void Web3Auth::OnDestroy() {
    // The deep link handler holds a plain pointer to this object, so it must not stay subscribed
    // once the object is gone.
    engine::Application::UnsubscribeDeepLinkActivated(_deepLinkSubscription);
    _pageRequest.reset();
    _client.reset();
}

engine::JsonHttpClient& Web3Auth::Client() {
    if (!_client) {
        _client = std::make_unique<engine::JsonHttpClient>(engine::HttpService::Current());
    }
    return *_client;
}

void Web3Auth::Restore() {
    if (!engine::PlayerPrefs::HasKey(SESSION_KEY)) {
        return;
    }
    const std::optional<std::string> sessionId =
        TokenVault::Open(engine::PlayerPrefs::GetString(SESSION_KEY));
    // The stored text does not open when it is damaged or was sealed with another key, for
    // instance one that lived only in an earlier run's memory. It can never be used again, so it
    // is removed.
    if (!sessionId) {
        engine::PlayerPrefs::DeleteKey(SESSION_KEY);
        return;
    }
    const std::string body = nlohmann::json{{"sessionId", *sessionId}}.dump();
    Client()
        .PostJson(StandInSettings::Current().Address("/login-network/session"), body)
        .Then(*this, [this, logouts = _logouts](const engine::Task<engine::HttpResponse>& done) {
            // The callback holds the count from when the request was sent. If that was 0 and
            // logout has since made it 1, the answer is dropped; otherwise it would log the player
            // in again right after leaving.
            if (logouts != _logouts) {
                engine::Log::Message("Web3Auth: the restored login came after a log-out and is dropped");
                return;
            }
            if (done.IsFaulted() || done.IsCancelled() || !done.Result().IsSuccessStatus()) {
                engine::Log::Message("Web3Auth: no earlier login to restore");
                engine::PlayerPrefs::DeleteKey(SESSION_KEY);
                return;
            }
            const Web3AuthResponse response = ResponseFromIdentity(done.Result().body);
            if (!response.error) {
                // Set directly and not through KeepSession, since the preferences already hold a
                // sealed session id.
                _sessionId = response.sessionId;
                _onLogin.Raise(&response);
            }
        });
}

void Web3Auth::KeepSession(const std::string& sessionId) {
    _sessionId = sessionId;
    // An empty id is not written, so the preferences hold no sealed text that would restore
    // nothing.
    if (!sessionId.empty()) {
        engine::PlayerPrefs::SetString(SESSION_KEY, TokenVault::Seal(sessionId));
    }
}

std::string Web3Auth::StartPageUrl(Provider provider) const {
    return StandInSettings::Current().Address("/login-network/start?") +
           FormEncoded({{"redirect", _options.redirectUrl},
                        {"provider", ProviderQueryName(provider)},
                        {"client_id", _options.clientId}});
}

void Web3Auth::login(const LoginParams& params) {
    // Both branches lead to the same login event: the form is submitted here when no browser is
    // used, and otherwise the browser's redirect comes back as a deep link.
    if (StandInSettings::Current().answerPagesThemselves) {
        SubmitPage(params.loginProvider);
    } else {
        engine::Application::OpenURL(StartPageUrl(params.loginProvider));
    }
}

void Web3Auth::logout() {
    // Counted before anything else, so a restore still under way is recognised as outdated when
    // its answer arrives.
    ++_logouts;
    _pageRequest.reset();
    engine::PlayerPrefs::DeleteKey(SESSION_KEY);
    if (!_sessionId.empty()) {
        // The body is built before the id is cleared, as it needs it. The log-out holds locally at
        // once, without waiting for the network's answer, and a second call finds no id and sends
        // nothing.
        const std::string body = nlohmann::json{{"sessionId", _sessionId}}.dump();
        _sessionId.clear();
        Client().PostJson(StandInSettings::Current().Address("/login-network/logout"), body);
    }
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
        // The login's result is carried by the redirect address, so an answer without one is a
        // failure whatever its status. That failure is raised here, as no deep link will follow to
        // report it.
        const std::string location = request.Location();
        const std::string error = request.Error();
        if (location.empty()) {
            Web3AuthResponse failed;
            failed.error = "the login page did not answer: " + error;
            _onLogin.Raise(&failed);
            return;
        }
        engine::Application::ActivateDeepLink(location);
    });
}

void Web3Auth::OnDeepLink(const std::string& url) {
    // Other deep links of the game arrive here too and are ignored. The test for an empty redirect
    // is needed because every text starts with the empty one, so without options any link would
    // pass as a login.
    if (_options.redirectUrl.empty() || !url.starts_with(_options.redirectUrl)) {
        return;
    }
    const Web3AuthResponse response = ResponseFromLink(url);
    if (!response.error) {
        // Stored before the event, so that a handler calling logout removes this new session as
        // well.
        KeepSession(response.sessionId);
    }
    // Failed logins are delivered too, with error set. The response lives only for this call, so a
    // handler must copy what it wants to keep.
    _onLogin.Raise(&response);
}

} // namespace platform_sdk
