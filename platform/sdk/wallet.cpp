/*
 * Runs a session with the wallet app as coroutines that post once and then poll for the outcome.
 * Connect draws a session id and starts ConnectSession, which waits for the player's address;
 * Request needs that address and starts SendRequest, which waits for the answer to one call. Both
 * rely on AskThePlayer to bring the player, or the app itself when headless, to the approval.
 * Progress goes out as transport events, and a failed request also reaches its caller through the
 * returned task.
 */
#include "platform/sdk/wallet.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/input/device.hpp"
#include "platform/engine/net/http_service.hpp"
#include "platform/engine/time/waits.hpp"
#include "platform/sdk/form_encoding.hpp"
#include "platform/sdk/random_id.hpp"
#include "platform/sdk/stand_in_settings.hpp"
#include "platform/sdk/world_instance.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace platform_sdk {

namespace {

// The answer's JSON object, or a thrown error naming what failed.
nlohmann::json AnswerOf(const engine::HttpResponse& response, const char* what) {
    if (!response.IsSuccessStatus()) {
        // The transport's own error text is preferred; without one the status is named, as in
        // "HTTP 404".
        throw std::runtime_error(
            std::string("the wallet app refused ") + what + ": " +
            (response.error.empty() ? "HTTP " + std::to_string(response.statusCode) : response.error));
    }
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object. One
    // check therefore covers both malformed text and valid JSON of another kind, such as an array.
    nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    if (!answer.is_object()) {
        throw std::runtime_error(std::string("the wallet app's answer to ") + what + " does not decode");
    }
    return answer;
}

} // namespace

// Headless there is no app to switch to: it answers by itself once the session is known to it. In a
// window the page opens once the app knows the session.
void WalletTransport::OpenConnectionDeepLink() {
    if (StandInSettings::Current().answerPagesThemselves || _wallet._session.empty()) {
        return;
    }
    if (_wallet._sessionKnown) {
        engine::Application::OpenURL(_wallet.PageUrl());
    } else {
        // ConnectSession reads this flag once the app has accepted the session. Opening the page
        // now would show a session the app has not heard of.
        _wallet._openPageWhenKnown = true;
    }
}

Wallet& Wallet::Instance() {
    return WorldInstance<Wallet>("Wallet");
}

void Wallet::OnDestroy() {
    _client.reset();
}

std::string Wallet::PageUrl() const {
    return StandInSettings::Current().Address("/wallet/page?") + FormEncoded({{"session", _session}});
}

engine::Task<engine::HttpResponse> Wallet::Post(const std::string& path, const std::string& body) {
    if (!_client) {
        _client = std::make_unique<engine::JsonHttpClient>(engine::HttpService::Current());
    }
    return _client->PostJson(StandInSettings::Current().Address(path), body);
}

void Wallet::Connect() {
    _session = RandomHexId();
    _sessionKnown = false;
    _openPageWhenKnown = false;
    // The old address goes without an account change event; handlers hear of the next address when
    // it is approved. Until then Request fails as not connected.
    _selectedAddress.clear();
    _transport = std::make_unique<WalletTransport>(*this);
    // The id, the flags and the transport are set before this event, so a handler may call
    // OpenConnectionDeepLink at once. Resetting the flags any later would lose the page it asked
    // for.
    _onTransport.Raise(TransportEvent::ConnectRequest);
    StartCoroutine(ConnectSession(_session));
}

void Wallet::Disconnect() {
    // The polls stop first, so that none of them can bring back an address after it has been
    // cleared.
    StopAllCoroutines();
    if (!_session.empty()) {
        _onTransport.Raise(TransportEvent::Disconnected);
    }
    _session.clear();
    if (!_selectedAddress.empty()) {
        // Cleared before the event, so handlers that read SelectedAddress see that no account is
        // left. Without an approved address there is no change to report.
        _selectedAddress.clear();
        _onAccountChanged.Raise();
    }
}

// The session is taken by value because the coroutine outlives the call that started it and needs
// its own copy across every wait.
engine::Routine Wallet::ConnectSession(std::string session) {
    const StandInSettings& settings = StandInSettings::Current();
    // Each answer is awaited on its own line: the compiler mishandles literals beside a co_await.
    try {
        const std::string connect =
            nlohmann::json{{"session", session}, {"wallet", settings.walletName}, {"dapp", DAPP_NAME}}.dump();
        const engine::HttpResponse connected = co_await Post("/wallet/connect", connect);
        AnswerOf(connected, "the connection");
        _sessionKnown = true;
        // In a window the page opens here only if the transport asked for it too early; otherwise
        // it waits for OpenConnectionDeepLink. Headless nobody would ask, so the approval is
        // always sent.
        if (settings.answerPagesThemselves || _openPageWhenKnown) {
            AskThePlayer();
        }
        const std::string ask = nlohmann::json{{"session", session}}.dump();
        for (;;) {
            const engine::HttpResponse polled = co_await Post("/wallet/status", ask);
            const nlohmann::json status = AnswerOf(polled, "the status");
            // A missing or null address means the player has not approved yet, and polling goes
            // on. The contains test must come first, as reading an absent key of a const JSON
            // object is undefined.
            if (status.contains("address") && status["address"].is_string()) {
                // Set before both events, so their handlers can already read the address and send
                // requests.
                _selectedAddress = status["address"].get<std::string>();
                _onTransport.Raise(TransportEvent::Success);
                _onAccountChanged.Raise();
                co_return;
            }
            co_await engine::WaitForSecondsRealtime{POLL_INTERVAL_SEC};
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Wallet: ") + error.what(), &gameObject());
        _onTransport.Raise(TransportEvent::Failure);
    }
}

engine::Task<std::string> Wallet::Request(EthereumRequest request) {
    engine::TaskCompletionSource<std::string> answer;
    if (_session.empty() || _selectedAddress.empty()) {
        // The error travels in the task instead of being thrown here, so callers handle it in the
        // same place as a refusal by the wallet.
        answer.SetException(std::make_exception_ptr(std::logic_error("the wallet is not connected")));
        return answer.task();
    }
    // The coroutine's copy of the source completes the very task returned below.
    StartCoroutine(SendRequest(_session, std::move(request), answer));
    return answer.task();
}

engine::Routine Wallet::SendRequest(std::string session, EthereumRequest request,
                                    engine::TaskCompletionSource<std::string> answer) {
    _onTransport.Raise(TransportEvent::Request);
    try {
        const std::string body =
            nlohmann::json{{"session", session}, {"method", request.method}, {"params", request.parameters}}
                .dump();
        const engine::HttpResponse sentResponse = co_await Post("/wallet/request", body);
        const nlohmann::json sent = AnswerOf(sentResponse, "the request");
        const std::string ask = nlohmann::json{{"request", sent.value("request", "")}}.dump();
        // The request must have reached the app before the player is asked, since the approval
        // covers what is waiting on the page by then.
        AskThePlayer();
        for (;;) {
            const engine::HttpResponse polled = co_await Post("/wallet/answer", ask);
            const nlohmann::json state = AnswerOf(polled, "the answer");
            const std::string status = state.value("state", "");
            if (status == "answered") {
                _onTransport.Raise(TransportEvent::Success);
                // A result that is not a string, such as a number or null, is delivered as an
                // empty text.
                answer.SetResult(state["result"].is_string() ? state["result"].get<std::string>()
                                                             : std::string());
                co_return;
            }
            // Only "pending" keeps the loop going. Any other state ends the request as rejected,
            // and so does an answer without a state, which reads as empty.
            if (status != "pending") {
                throw std::runtime_error("the wallet rejected " + request.method);
            }
            co_await engine::WaitForSecondsRealtime{POLL_INTERVAL_SEC};
        }
    } catch (...) {
        // Whatever was thrown above, from an HTTP refusal to a rejection, ends up in the task, so
        // whoever awaits it gets the original exception.
        _onTransport.Raise(TransportEvent::Failure);
        answer.SetException(std::current_exception());
    }
}

void Wallet::AskThePlayer() {
    if (_session.empty()) {
        return;
    }
    if (!StandInSettings::Current().answerPagesThemselves) {
        engine::Application::OpenURL(PageUrl());
        return;
    }
    // Headless the app approves what waits on its page, as the player would press its button.
    const std::string approve = "/wallet/approve?" + FormEncoded({{"session", _session}});
    Post(approve, "{}").Then(*this, [](const engine::Task<engine::HttpResponse>& done) {
        // The page's button answers with a redirect, 303, so even a plain 200 counts as not
        // approved. This only logs; the outcome itself is left to the polling coroutines.
        if (done.IsFaulted() || done.Result().statusCode != 303) {
            engine::Log::Warning("Wallet: the app did not approve");
        }
    });
}

} // namespace platform_sdk
