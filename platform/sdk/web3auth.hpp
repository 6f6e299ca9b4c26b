#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/input/device.hpp"
#include "platform/engine/net/http_request.hpp"
#include "platform/engine/net/json_http_client.hpp"
#include "platform/sdk/handler_list.hpp"
#include "platform/sdk/web3auth_types.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform_sdk {

// The social-login SDK: login opens the login network's page in the browser (headless, it submits the
// page's form itself) and the page's redirect to the options' deep link brings the result back, which the
// login event delivers. The private key only ever lives in memory.
class Web3Auth : public engine::Component {
public:
    using LoginEvent = HandlerList<const Web3AuthResponse*>;
    using LoginHandler = LoginEvent::Handler;
    using SubscriptionId = LoginEvent::Id;

    void setOptions(Web3AuthOptions options) { _options = std::move(options); }
    const Web3AuthOptions& options() const { return _options; }
    void login(const LoginParams& params);
    void logout();

    SubscriptionId AddLoginHandler(LoginHandler handler) { return _onLogin.Add(std::move(handler)); }
    void RemoveLoginHandler(SubscriptionId id) { _onLogin.Remove(id); }

    // The page login opens: the login network's start page with the redirect, provider and client id.
    std::string StartPageUrl(Provider provider) const;

    // Where the SDK keeps its session id (sealed), to restore the login at the next start.
    static constexpr const char* SESSION_KEY = "Web3Auth.session";

protected:
    // Restores an earlier login of its own, whose answer the login event delivers.
    void Awake() override;
    void OnDestroy() override;

private:
    void Restore();
    void KeepSession(const std::string& sessionId);
    engine::JsonHttpClient& Client();
    void OnDeepLink(const std::string& url);
    void SubmitPage(Provider provider);

    Web3AuthOptions _options;
    LoginEvent _onLogin;
    engine::Application::SubscriptionId _deepLinkSubscription = 0;
    std::unique_ptr<engine::HttpRequest> _pageRequest;
    std::unique_ptr<engine::JsonHttpClient> _client;
    std::string _sessionId;
    // Counts log-outs: a restore answered after one belongs to the session it ended.
    unsigned _logouts = 0;
};

} // namespace platform_sdk
