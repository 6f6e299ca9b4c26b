/*
 * Drives a login from the first button press to a stored access token. Both the social path
 * (OnWeb3AuthLogin) and the wallet path (RequestSigning) fill the address and credentials, then
 * meet in TrySignIn, which asks the backend whether the account exists. A known account goes to
 * SignIn, an unknown one waits for Register, and a successful sign-up leads back to SignIn. An
 * empty `_idToken` marks the wallet path for the later steps. `_attempt` rises on log-out, so
 * backend answers still on their way to the old attempt are dropped.
 */
#include "sdk/account/zarvo_auth.hpp"

#include "platform/engine/time/waits.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "platform/sdk/token_vault.hpp"
#include "sdk/account/deep_link_helper.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/analytics/analytics_controller.hpp"
#include "sdk/analytics/attribution_events.hpp"
#include "sdk/analytics/attribution_wrapper.hpp"
#include "sdk/api/api_auth.hpp"
#include "sdk/api/web_request.hpp"
#include "sdk/api/zarvo_properties.hpp"
#include "toolbox/encrypted_prefs.hpp"

#include <exception>

namespace bw {

using L2Tools::Registration;

// Logout returns at once when no JWT entry exists, so a first login that fails here reports its
// error and changes nothing in the store.
void LogoutAfterNullResponse(const std::string& message) {
    ZarvoAuth::OnAuthError.Raise(message);
    engine::Log::Error(message);
    ZarvoUser::Logout();
}

// Tests that the entry is present, not that it opens or that the backend still accepts the token.
bool ZarvoAuth::IsLogged() {
    return EncryptedPrefs::HasKey(JWT_KEY);
}

std::optional<std::string> ZarvoAuth::StoredJwt() {
    // The entry is opened while the cache is empty; afterwards the cached token is returned until
    // SetStoredJwt replaces it or OnDestroy resets it.
    if (!s_storedJwt && EncryptedPrefs::HasKey(JWT_KEY)) {
        s_storedJwt = platform_sdk::TokenVault::Open(EncryptedPrefs::GetString(JWT_KEY));
    }
    if (!s_storedJwt) {
        // Without an entry this Logout does nothing. It takes effect when an entry exists but gave
        // no token, and so ends a session that could not make signed requests.
        engine::Log::Warning("stored JWT is null... try login out");
        ZarvoUser::Logout();
    }
    return s_storedJwt;
}

void ZarvoAuth::SetStoredJwt(std::optional<std::string> token) {
    // The branch below tests the member, because a moved-from optional still reports that it holds
    // a value.
    s_storedJwt = std::move(token);
    if (s_storedJwt) {
        EncryptedPrefs::SetString(JWT_KEY, platform_sdk::TokenVault::Seal(*s_storedJwt));
    } else {
        EncryptedPrefs::DeleteKey(JWT_KEY);
    }
}

// Unlike StoredJwt, a missing provider is a normal answer here and logs nobody out.
std::optional<std::string> ZarvoAuth::StoredProvider() {
    if (!s_storedProvider && EncryptedPrefs::HasKey(PROVIDER_KEY)) {
        s_storedProvider = EncryptedPrefs::GetString(PROVIDER_KEY);
    }
    return s_storedProvider;
}

void ZarvoAuth::SetStoredProvider(std::optional<std::string> provider) {
    s_storedProvider = std::move(provider);
    if (s_storedProvider) {
        EncryptedPrefs::SetString(PROVIDER_KEY, *s_storedProvider);
    } else {
        EncryptedPrefs::DeleteKey(PROVIDER_KEY);
    }
}

void ZarvoAuth::OnAwake() {
    _web3Auth = gameObject().GetComponent<platform_sdk::Web3Auth>();
    if (_web3Auth == nullptr) {
        _web3Auth = &gameObject().AddComponent<platform_sdk::Web3Auth>();
    }
    // The handler captures `this`, so the id is kept for OnDestroy to remove it before the
    // component goes away.
    _loginSubscription = _web3Auth->AddLoginHandler(
        [this](const platform_sdk::Web3AuthResponse* response) { OnWeb3AuthLogin(response); });
    ZarvoUser::OnLoggedOut.Add(Action::Bind<&ZarvoAuth::OnLoggedOut>(this));
    // The request code gets a function instead of a token, so it reads whichever token is current
    // when it calls.
    WebRequest::SetStoredJwtSource([] { return StoredJwt(); });
    if (IsLogged()) {
        // A log-out within the delay ends the stored session before it is announced.
        engine::DOVirtual::DelayedCall(SIGNED_IN_DELAY_SEC, [] {
            if (IsLogged()) {
                RaiseSignedIn();
            }
        }).SetLink(*this);
    }
}

void ZarvoAuth::OnDestroy() {
    if (_web3Auth != nullptr) {
        _web3Auth->RemoveLoginHandler(_loginSubscription);
    }
    ZarvoUser::OnLoggedOut.Remove(Action::Bind<&ZarvoAuth::OnLoggedOut>(this));
    // A null wallet has no handler left to remove.
    if (platform_sdk::Wallet* wallet = _wallet.get()) {
        wallet->RemoveAccountChangedHandler(_walletSubscription);
    }
    // These events are static and outlive the component, so handlers added during its life are
    // dropped here.
    OnSignedIn.Clear();
    OnAuthError.Clear();
    OnRegistrationRequested.Clear();
    // The caches belong to this service: a new one reads the store again.
    s_storedJwt.reset();
    s_storedProvider.reset();
    SingletonComponent::OnDestroy();
}

// Starts the social login and returns. The outcome arrives later in OnWeb3AuthLogin through the
// handler that OnAwake added, so OnAwake must have run first.
void ZarvoAuth::Web3AuthLogin(platform_sdk::Provider provider) {
    platform_sdk::Web3AuthOptions options;
    options.redirectUrl = DeepLinkHelper::GetDeepLink();
    options.clientId = ZarvoProperties::Web3ClientId();
    // The configured value is cast without a range check, so it must follow the order of Network:
    // 0 is MAINNET, 1 is TESTNET, 2 is CYAN.
    options.network = static_cast<platform_sdk::Network>(ZarvoProperties::Web3Network());
    options.whiteLabel = {true, "Zarvo", std::string(PRODUCT_LOGO_URL), std::string(PRODUCT_LOGO_URL)};
    // The options go in before login(), as they hold the redirect link that brings the answer back
    // to the game.
    _web3Auth->setOptions(std::move(options));
    _web3Auth->login({provider, platform_sdk::MFALevel::NONE});
    SetStoredProvider(std::string(platform_sdk::ProviderName(provider)));
}

void ZarvoAuth::OnWeb3AuthLogin(const platform_sdk::Web3AuthResponse* response) {
    // `error` is tested for being set, not for having text, since an empty error also means
    // failure. A null response is reported without detail.
    if (response == nullptr || response->error) {
        OnAuthError.Raise("Something went wrong with Web3Auth Login. " +
                          (response != nullptr ? *response->error : std::string()));
        return;
    }
    _privateKey = response->privKey;
    // A non-empty id token makes IsWalletFlow() false, which steers the later sign-up and sign-in
    // to the Web3Auth calls.
    _idToken = response->userInfo.idToken;
    // Building the signer from the delivered key can throw. The catch turns that into an
    // OnAuthError and returns before the address is derived, so no backend call is made with an
    // address left from an earlier login.
    try {
        _registration = std::make_unique<Registration>(ZarvoProperties::ImmutableUrl());
        _ethSigner.emplace(Registration::CreateEthSigner(_privateKey));
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("The login network's key is refused: ") + error.what(), &gameObject());
        OnAuthError.Raise("Something went wrong with Web3Auth Login. " + std::string(error.what()));
        return;
    }
    _address = _ethSigner->Address();
    _publicKeyCompressed = _ethSigner->CompressedPublicKey();
    _email = response->userInfo.email;
    _username = response->userInfo.name;
    TrySignIn();
}

// Looks the account up by address, with the username left empty; Register makes the opposite
// lookup. The answer either continues to SignIn or raises OnRegistrationRequested with the email
// known so far, and then the flow rests until Register is called.
void ZarvoAuth::TrySignIn() {
    StartCoroutine(APIAuth::UserExist(
        _address, "", ForThisAttempt<UserExistResponse>([this](std::optional<UserExistResponse> answer) {
            if (ResponseIsNull(answer, "Something went wrong. (UserExist response is null)")) {
                return;
            }
            if (answer->exist) {
                SignIn();
            } else {
                OnRegistrationRequested.Raise(_email);
            }
        })));
}

void ZarvoAuth::SignIn() {
    if (IsWalletFlow()) {
        MetaMaskSignIn();
    } else {
        Web3AuthSignIn();
    }
}

// Empty arguments keep what the login delivered: with username "ann" and an empty email,
// `_username` becomes "ann" and `_email` stays as it was. The username is then checked before
// anything is signed up.
void ZarvoAuth::Register(const std::string& username, const std::string& email) {
    if (!username.empty()) {
        _username = username;
    }
    if (!email.empty()) {
        _email = email;
    }
    StartCoroutine(APIAuth::UserExist(
        "", _username, ForThisAttempt<UserExistResponse>([this](std::optional<UserExistResponse> answer) {
            OnRegisterUserExist(std::move(answer));
        })));
}

void ZarvoAuth::OnRegisterUserExist(std::optional<UserExistResponse> answer) {
    if (ResponseIsNull(answer, "Something went wrong on Register UserExist (UserExist response is null)")) {
        return;
    }
    // Here an existing user is the failure case, the reverse of TrySignIn, because the lookup was
    // by the wanted username. The flow stops without a log-out, so Register can be called again
    // with another name.
    if (answer->exist) {
        OnAuthError.Raise("This username is already taken.");
        return;
    }
    const auto onSignUp = ForThisAttempt<SignUpResponse>(
        [this](std::optional<SignUpResponse> signUp) { OnRegisterSignUpResponse(std::move(signUp)); });
    // A wallet player signs up directly with the signature. A social player must first be
    // registered on Immutable X, which takes a coroutine of its own.
    if (IsWalletFlow()) {
        StartCoroutine(APIAuth::MetaMaskSignUp(_metaMaskSignature, _address, _email, _username, onSignUp));
        return;
    }
    StartCoroutine(RegisterOnImmutableXThenSignUp());
}

engine::Routine ZarvoAuth::RegisterOnImmutableXThenSignUp() {
    // Copied before the first suspension, because a log-out during the registration raises
    // `_attempt`.
    const std::uint64_t attempt = _attempt;
    try {
        // The Stark key is generated from the Ethereum signer, so OnWeb3AuthLogin must have filled
        // `_ethSigner` and `_registration`. The signer is a coroutine local and stays alive while
        // the registration is awaited.
        const L2Tools::StarkWallet starkSigner =
            Registration::CreateStarkSigner(Registration::GenerateLegacyStarkPrivateKey(*_ethSigner));
        co_await _registration->RegisterOffchainWorkflow(*_ethSigner, starkSigner);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Immutable X registration failed: ") + error.what(), &gameObject());
        co_return;
    }
    // ForThisAttempt would capture the new count if the sign-up began after a log-out, so the
    // check is made by hand first. If the coroutine started at 2 and a log-out made it 3, it ends
    // here and no account is created.
    if (attempt != _attempt) {
        co_return;
    }
    StartCoroutine(
        APIAuth::Web3AuthSignUp(_idToken, _address, _publicKeyCompressed, _email, _username,
                                ForThisAttempt<SignUpResponse>([this](std::optional<SignUpResponse> signUp) {
                                    OnRegisterSignUpResponse(std::move(signUp));
                                })));
}

void ZarvoAuth::OnRegisterSignUpResponse(std::optional<SignUpResponse> answer) {
    if (ResponseIsNull(answer, "Something went wrong on Register SignUp (SignUp response is null)")) {
        return;
    }
    const std::string provider = StoredProvider().value_or("");
    AttributionWrapper::TrackEvent(AttributionEvents::SIGNUP);
    AnalyticsController::NewCustomEvent("signedUp", "provider=" + provider);
    AnalyticsController::SetAnalyticsCustomUserData(_username, _email, _address, provider);
    OnRegistered.Raise();
    // The sign-up answer is checked only for being there; the access token comes from the sign-in
    // that follows.
    SignIn();
}

void ZarvoAuth::Web3AuthSignIn() {
    StartCoroutine(
        APIAuth::Web3AuthSignIn(_publicKeyCompressed, _idToken,
                                ForThisAttempt<SignInResponse>([this](std::optional<SignInResponse> answer) {
                                    OnSignInResponse(std::move(answer));
                                })));
}

void ZarvoAuth::MetaMaskSignIn() {
    StartCoroutine(
        APIAuth::MetaMaskSignIn(_address, _metaMaskSignature,
                                ForThisAttempt<SignInResponse>([this](std::optional<SignInResponse> answer) {
                                    OnSignInResponse(std::move(answer));
                                })));
}

void ZarvoAuth::OnSignInResponse(std::optional<SignInResponse> answer) {
    if (ResponseIsNull(answer, "Something went wrong on SignIn. (SignIn response is null)")) {
        return;
    }
    // The wallet served to give the address and the signature, both already copied into members,
    // so its connection can be closed before the session is announced.
    if (platform_sdk::Wallet* wallet = _wallet.get(); IsWalletFlow() && wallet != nullptr) {
        wallet->Disconnect();
    }
    OnSignedInInternal(*answer);
}

void ZarvoAuth::OnSignedInInternal(const SignInResponse& answer) {
    // The token must be stored before RaiseSignedIn, because ZarvoUser's handler checks IsLogged()
    // and would otherwise clear the user instead of fetching it.
    SetStoredJwt(answer.accessToken ? std::optional<std::string>(std::string(*answer.accessToken))
                                    : std::nullopt);
    AnalyticsController::NewCustomEvent("signedIn");
    RaiseSignedIn();
}

// Push notifications follow every sign-in, the stored one of a start included.
void ZarvoAuth::RaiseSignedIn() {
    AnalyticsController::StartPushNotifications();
    OnSignedIn.Raise();
}

void ZarvoAuth::OnLoggedOut() {
    // Ends the running attempt: callbacks made by ForThisAttempt hold the old count and no longer
    // match.
    ++_attempt;
    // Clears the cached token as well as the entry. StoredJwt prefers the cache, so it would
    // otherwise go on handing out the old token.
    SetStoredJwt(std::nullopt);
    SetStoredProvider(std::nullopt);
    _hasRequestedMetaMaskSign = false;
    if (_web3Auth != nullptr) {
        _web3Auth->logout();
    }
}

void ZarvoAuth::MetamaskLogin() {
    SetStoredProvider(std::string(METAMASK_PROVIDER));
    // A second wallet login would otherwise leave two handlers behind, with the id of the first
    // one lost.
    if (platform_sdk::Wallet* held = _wallet.get()) {
        held->RemoveAccountChangedHandler(_walletSubscription);
    }
    platform_sdk::Wallet& wallet = platform_sdk::Wallet::Instance();
    _wallet = &wallet;
    // Subscribed before Connect(), so an account change raised while connecting is not missed.
    _walletSubscription = wallet.AddAccountChangedHandler([this] { OnMetaMaskAccountChanged(); });
    wallet.Connect();
    if (platform_sdk::WalletTransport* transport = wallet.Transport()) {
        transport->OpenConnectionDeepLink();
    } else {
        engine::Log::Warning("The wallet has no transport: the wallet app's deep link is not opened",
                             &gameObject());
    }
}

void ZarvoAuth::OnMetaMaskAccountChanged() {
    platform_sdk::Wallet* wallet = _wallet.get();
    // An empty address means that no account is selected, so there is nothing to sign with.
    if (wallet != nullptr && !wallet->SelectedAddress().empty()) {
        StartCoroutine(RequestSigning());
    }
}

engine::Routine ZarvoAuth::RequestSigning() {
    if (_hasRequestedMetaMaskSign) {
        co_return;
    }
    // Set before the first wait, so further account changes in that time do not open a second
    // signature request. OnLoggedOut clears it.
    _hasRequestedMetaMaskSign = true;
    _address = _wallet->SelectedAddress();
    const platform_sdk::EthereumRequest request{"personal_sign", {_address, std::string(WELCOME_MESSAGE)}};
    try {
        co_await engine::WaitForSecondsRealtime{SIGN_REQUEST_DELAY_SEC};
        std::string signature = co_await _wallet->Request(request);
        // An empty signature is asked for once more after another pause, so the second request
        // goes out at least 2 seconds after the start: 1 before each request.
        if (signature.empty()) {
            engine::Log::Error("Error signing MetaMask message, retrying...");
            co_await engine::WaitForSecondsRealtime{SIGN_REQUEST_DELAY_SEC};
            signature = co_await _wallet->Request(request);
        }
        _metaMaskSignature = std::move(signature);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("The wallet's signature failed: ") + error.what(), &gameObject());
        co_return;
    }
    // Drops the id token of an earlier social login. This must come before TrySignIn, or SignIn
    // would take the Web3Auth path.
    _idToken.clear();
    TrySignIn();
}

} // namespace bw
