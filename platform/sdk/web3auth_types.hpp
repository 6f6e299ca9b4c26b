#pragma once

#include "platform/engine/core/enum_entry.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace platform_sdk {

enum class Provider { GOOGLE = 0, FACEBOOK = 1, APPLE = 5, TWITTER = 10 };
enum class MFALevel { DEFAULT, OPTIONAL, MANDATORY, NONE };
enum class Network { MAINNET, TESTNET, CYAN };

// Scene files name a provider as the SDK writes it.
constexpr std::array<engine::EnumEntry<Provider>, 4> EnumEntries(Provider) {
    return {{{Provider::GOOGLE, "GOOGLE"},
             {Provider::FACEBOOK, "FACEBOOK"},
             {Provider::APPLE, "APPLE"},
             {Provider::TWITTER, "TWITTER"}}};
}

// "GOOGLE", "FACEBOOK", "APPLE", "TWITTER".
std::string_view ProviderName(Provider provider);
// The lower-case form the login page takes ("google").
std::string ProviderQueryName(Provider provider);

struct WhiteLabelData {
    bool dark = false;
    std::string name;
    std::string logoLight;
    std::string logoDark;
};

struct Web3AuthOptions {
    std::string redirectUrl;
    std::string clientId;
    Network network = Network::TESTNET;
    WhiteLabelData whiteLabel;
};

struct LoginParams {
    Provider loginProvider = Provider::GOOGLE;
    MFALevel mfaLevel = MFALevel::DEFAULT;
};

struct UserInfo {
    std::string email;
    std::string name;
    std::string idToken;
};

// What the login event delivers. `error` set (even empty) means the login failed.
struct Web3AuthResponse {
    std::string privKey;
    UserInfo userInfo;
    std::optional<std::string> error;
    std::string sessionId; // the login network's session, for the SDK's restore
};

// The response a redirect link carries in its fragment: "#result=" + Base64url of the identity JSON, or
// "#error=" + the percent-encoded text. A link without either, or one that does not decode, is an error.
Web3AuthResponse ResponseFromLink(std::string_view link);
// The response of the identity JSON {"privateKey", "userInfo", "sessionId"}; an error when it does not
// decode.
Web3AuthResponse ResponseFromIdentity(std::string_view json);

} // namespace platform_sdk
