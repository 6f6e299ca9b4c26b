/*
 * Logs one fixed line for each wallet transport event, from enabling to disabling, through a
 * handler whose id is kept for its removal.
 */
#include "ui/account/wallet_transport_listener.hpp"

#include "platform/engine/base/log.hpp"

namespace bw {

using TransportEvent = platform_sdk::Wallet::TransportEvent;

const char* WalletTransportListener::LogLine(TransportEvent event) {
    switch (event) {
    case TransportEvent::ConnectRequest:
        return "OnMetaMaskConnectRequest called";
    case TransportEvent::Request:
        return "OnMetaMaskRequest called";
    case TransportEvent::Failure:
        return "OnMetaMaskFailure called";
    case TransportEvent::Success:
        return "OnMetaMaskSuccess called";
    case TransportEvent::Otp:
        return "OnMetaMaskOTP called";
    case TransportEvent::Disconnected:
        return "OnMetaMaskDisconnected called";
    }
    // Reached only by a value outside the named cases.
    return "";
}

void WalletTransportListener::OnEnable() {
    _wallet = &platform_sdk::Wallet::Instance();
    // The lambda needs no capture because LogLine is static.
    _subscription =
        _wallet->AddTransportHandler([](TransportEvent event) { engine::Log::Message(LogLine(event)); });
}

void WalletTransportListener::OnDisable() {
    if (_wallet) {
        _wallet->RemoveTransportHandler(_subscription);
    }
    // Cleared so that a second call finds nothing to remove.
    _wallet = nullptr;
}

} // namespace bw
