#pragma once

#include "flow/static_event.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/sdk/wallet.hpp"
#include "platform/sdk/web3auth.hpp"
#include "sdk/api/web_request.hpp"
#include "sdk/l2/registration.hpp"
#include "sdk/model/auth_records.hpp"
#include "toolbox/singleton_component.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// Turns a social login or a wallet signature into the backend's access token: checks the account, signs
// up a new player first (a social player's wallet is registered on Immutable X before), signs in, and keeps
// the token (sealed) under "JWT" and the provider under "LoginProvider".
class ZarvoAuth : public SingletonComponent<ZarvoAuth, SingletonVariant::Sdk> {
public:
    static constexpr std::string_view JWT_KEY = "JWT";
    static constexpr std::string_view PROVIDER_KEY = "LoginProvider";
    static constexpr std::string_view METAMASK_PROVIDER = "Metamask";
    static constexpr std::string_view WELCOME_MESSAGE =
        "Welcome to Zarvo. Sign this message to confirm your wallet ownership and login.";
    static constexpr float SIGNED_IN_DELAY_SEC = 0.1f;
    static constexpr float SIGN_REQUEST_DELAY_SEC = 1.0f;
    static constexpr std::string_view PRODUCT_LOGO_URL = "https://zarvo.io/logo.png";

    static inline StaticEvent<> OnSignedIn;
    static inline StaticEvent<std::string> OnAuthError;
    static inline StaticEvent<std::string> OnRegistrationRequested;
    static inline StaticEvent<> OnRegistered;

    static bool IsLogged();
    // The access token: cached, else the opened "JWT" entry; none (after logging out) when there is none.
    static std::optional<std::string> StoredJwt();
    // Caches and stores the token sealed; none deletes the entry.
    static void SetStoredJwt(std::optional<std::string> token);
    static std::optional<std::string> StoredProvider();
    static void SetStoredProvider(std::optional<std::string> provider);

    // When `response` is none: raises OnAuthError(message), logs it, logs out, and answers true.
    template <class T>
    static bool ResponseIsNull(const std::optional<T>& response, const std::string& message);

    // The sign-in buttons and the registration form.
    void Web3AuthLogin(platform_sdk::Provider provider);
    void MetamaskLogin();
    void LoginGoogle() { Web3AuthLogin(platform_sdk::Provider::GOOGLE); }
    void LoginApple() { Web3AuthLogin(platform_sdk::Provider::APPLE); }
    void LoginTwitter() { Web3AuthLogin(platform_sdk::Provider::TWITTER); }
    void LoginFacebook() { Web3AuthLogin(platform_sdk::Provider::FACEBOOK); }
    void LoginMetamask() { MetamaskLogin(); }
    void Register(const std::string& username, const std::string& email);

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void OnWeb3AuthLogin(const platform_sdk::Web3AuthResponse* response);
    void OnLoggedOut();
    void OnMetaMaskAccountChanged();
    engine::Routine RequestSigning();
    void TrySignIn();
    void SignIn();
    void Web3AuthSignIn();
    void MetaMaskSignIn();
    void OnSignInResponse(std::optional<SignInResponse> answer);
    void OnRegisterUserExist(std::optional<UserExistResponse> answer);
    engine::Routine RegisterOnImmutableXThenSignUp();
    void OnRegisterSignUpResponse(std::optional<SignUpResponse> answer);
    void OnSignedInInternal(const SignInResponse& answer);
    static void RaiseSignedIn();
    bool IsWalletFlow() const { return _idToken.empty(); }
    // The answers of an attempt that a log-out ended are dropped, so it cannot sign the player back in.
    template <class T>
    WebRequest::Callback<T> ForThisAttempt(WebRequest::Callback<T> handle) {
        return [this, attempt = _attempt, handle = std::move(handle)](ResponseValue<T> answer) {
            if (attempt == _attempt) {
                handle(std::move(answer));
            }
        };
    }

    static inline std::optional<std::string> s_storedJwt;
    static inline std::optional<std::string> s_storedProvider;

    std::string _address;
    std::string _email;
    std::string _idToken;
    std::string _privateKey;
    std::string _publicKeyCompressed;
    std::string _metaMaskSignature;
    std::string _username;
    bool _hasRequestedMetaMaskSign = false;
    std::uint64_t _attempt = 0; // counts the log-outs
    std::optional<L2Tools::EthSigner> _ethSigner;
    std::unique_ptr<L2Tools::Registration> _registration;
    platform_sdk::Web3Auth* _web3Auth = nullptr;
    platform_sdk::Web3Auth::SubscriptionId _loginSubscription = 0;
    engine::Ref<platform_sdk::Wallet> _wallet;
    platform_sdk::Wallet::SubscriptionId _walletSubscription = 0;
};

void LogoutAfterNullResponse(const std::string& message);

template <class T>
bool ZarvoAuth::ResponseIsNull(const std::optional<T>& response, const std::string& message) {
    if (response) {
        return false;
    }
    LogoutAfterNullResponse(message);
    return true;
}

} // namespace bw
