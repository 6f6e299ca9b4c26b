#pragma once

#include "platform/engine/core/settings_table.hpp"
#include "platform/sdk/web3auth_types.hpp"
#include "ui/account/own_button_click.hpp"

namespace bw {

// Signs in with the social login's provider, or with the wallet app when useWeb3Auth is off.
class ZarvoSignInButton : public OwnButtonClick {
public:
    bool useWeb3Auth = true;
    platform_sdk::Provider signInProvider = platform_sdk::Provider::GOOGLE;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("useWeb3Auth", &ZarvoSignInButton::useWeb3Auth),
                             engine::Setting("signInProvider", &ZarvoSignInButton::signInProvider));

    void OnClick() override;
};

class ZarvoLogOutButton : public OwnButtonClick {
public:
    void OnClick() override;
};

// Asks for the account's deletion: the deletion popup opens.
class ZarvoDeleteRequestButton : public OwnButtonClick {
public:
    void OnClick() override;
};

// The deletion popup's confirmation.
class ZarvoDeleteAccountButton : public OwnButtonClick {
public:
    void OnClick() override;
};

} // namespace bw
