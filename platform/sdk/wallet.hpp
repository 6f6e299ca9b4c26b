#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/net/json_http_client.hpp"
#include "platform/engine/time/routine.hpp"
#include "platform/engine/time/task.hpp"
#include "platform/sdk/handler_list.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform_sdk {

struct EthereumRequest {
    std::string method;
    std::vector<std::string> parameters;
};

class Wallet;

// The SDK's link to the wallet app: reopening it switches to the app's page for the session.
class WalletTransport {
public:
    explicit WalletTransport(Wallet& wallet) : _wallet(wallet) {}
    void OpenConnectionDeepLink();

private:
    Wallet& _wallet;
};

// The wallet-connection SDK's wallet, one per world: connect through a session with the wallet app, the
// selected address once the player approved it there, and awaitable JSON-RPC requests that the player
// approves there too. In a window the app's page opens in the browser; headless the app approves by
// itself (StandInSettings). Every answer is polled over HTTP on the main thread.
class Wallet : public engine::Component {
public:
    static constexpr float POLL_INTERVAL_SEC = 0.1f;
    static constexpr const char* DAPP_NAME = "BreezeWay";

    // The transport's notifications to the scene's receiver. The stand-in asks for no one-time code, so it
    // never sends Otp.
    enum class TransportEvent { ConnectRequest, Request, Failure, Success, Otp, Disconnected };
    using TransportEventList = HandlerList<TransportEvent>;

    using AccountChangedEvent = HandlerList<>;
    using AccountChangedHandler = AccountChangedEvent::Handler;
    using SubscriptionId = AccountChangedEvent::Id;

    // The world's wallet, made when there is none.
    static Wallet& Instance();

    SubscriptionId AddAccountChangedHandler(AccountChangedHandler handler) {
        return _onAccountChanged.Add(std::move(handler));
    }
    void RemoveAccountChangedHandler(SubscriptionId id) { _onAccountChanged.Remove(id); }
    TransportEventList::Id AddTransportHandler(TransportEventList::Handler handler) {
        return _onTransport.Add(std::move(handler));
    }
    void RemoveTransportHandler(TransportEventList::Id id) { _onTransport.Remove(id); }

    void Connect();
    void Disconnect();
    const std::string& SelectedAddress() const { return _selectedAddress; }
    // The answer as text; fails when the wallet refuses or the app cannot be reached.
    engine::Task<std::string> Request(EthereumRequest request);
    // None before the first Connect.
    WalletTransport* Transport() { return _transport.get(); }
    // The wallet app's page for this session.
    std::string PageUrl() const;

protected:
    void OnDestroy() override;

private:
    friend class WalletTransport;

    engine::Routine ConnectSession(std::string session);
    engine::Routine SendRequest(std::string session, EthereumRequest request,
                                engine::TaskCompletionSource<std::string> answer);
    // The player's part on the app's page: the browser in a window, the app itself headless.
    void AskThePlayer();
    engine::Task<engine::HttpResponse> Post(const std::string& path, const std::string& body);

    std::unique_ptr<engine::JsonHttpClient> _client;
    std::unique_ptr<WalletTransport> _transport;
    std::string _session;
    std::string _selectedAddress;
    bool _sessionKnown = false;      // the app has the session
    bool _openPageWhenKnown = false; // the transport asked for the page before that
    AccountChangedEvent _onAccountChanged;
    TransportEventList _onTransport;
};

} // namespace platform_sdk
