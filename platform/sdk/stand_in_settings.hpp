#pragma once

#include <string>
#include <string_view>

namespace platform_sdk {

// Where the stand-ins find the services they talk to, and how a run without a player answers their pages.
struct StandInSettings {
    // Root address of the login network's and the wallet app's pages (the local backend's server).
    std::string serviceUrl;
    // Headless: the stand-ins fill in and approve their pages themselves instead of opening a browser.
    bool answerPagesThemselves = false;
    std::string email;                   // typed into the login page
    std::string name;                    // typed into the login page's optional name field
    std::string walletName;              // the wallet app's account
    std::string storeAccount = "player"; // the player's login on the phone's app store

    // serviceUrl joined with `path` ("/login-network/start").
    std::string Address(std::string_view path) const {
        std::string_view root = serviceUrl;
        if (root.ends_with('/')) {
            root.remove_suffix(1);
        }
        return std::string(root) + std::string(path);
    }

    static StandInSettings& Current() {
        static StandInSettings settings;
        return settings;
    }
};

} // namespace platform_sdk
