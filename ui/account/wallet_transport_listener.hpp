#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/sdk/wallet.hpp"

namespace bw {

// The scene's receiver of the wallet's transport notifications: it logs each one while enabled.
class WalletTransportListener : public engine::Component {
public:
    static const char* LogLine(platform_sdk::Wallet::TransportEvent event);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<platform_sdk::Wallet> _wallet;
    platform_sdk::Wallet::TransportEventList::Id _subscription = 0;
};

} // namespace bw
