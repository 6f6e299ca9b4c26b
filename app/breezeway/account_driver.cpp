#include "app/breezeway/account_driver.hpp"

#include "platform/engine/base/log.hpp"
#include "sdk/account/zarvo_auth.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/competition/string_extensions.hpp"
#include "sdk/competition/zarvo_rarity.hpp"

#include <chrono>
#include <thread>

namespace bw {

namespace {

nlohmann::ordered_json OrNull(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

std::optional<std::string> TextOf(const String& text) {
    return text ? std::optional<std::string>(std::string(*text)) : std::nullopt;
}

} // namespace

nlohmann::ordered_json AccountSummary::ToJson() const {
    nlohmann::ordered_json json;
    json["signedIn"] = signedIn;
    json["provider"] = OrNull(provider);
    json["username"] = OrNull(username);
    json["email"] = OrNull(email);
    json["walletAddress"] = OrNull(walletAddress);
    json["gems"] = gems;
    json["zips"] = zips;
    json["registered"] = registered;
    json["authErrors"] = authErrors;
    json["rarity"] = rarity;
    return json;
}

AccountDriver::AccountDriver(engine::TestWorld& world, AccountOptions options)
    : _world(world), _options(std::move(options)),
      _onAuthError([this](std::string message) { _authErrors.push_back(std::move(message)); }),
      _onRegistrationRequested(
          [this](const std::string&) { ZarvoAuth::Instance().Register(_options.username, _options.email); }),
      _onRegistered([this] { _registered = true; }),
      _onUserUpdated([this](const User* user) { _userLoaded = user != nullptr; }),
      _onLoggedOut([this] { _loggedOut = true; }) {
    ZarvoAuth::OnAuthError.Add(_onAuthError);
    ZarvoAuth::OnRegistrationRequested.Add(_onRegistrationRequested);
    ZarvoAuth::OnRegistered.Add(_onRegistered);
    ZarvoUser::OnUserUpdated.Add(_onUserUpdated);
    ZarvoUser::OnLoggedOut.Add(_onLoggedOut);
    _logSubscription = engine::Log::Subscribe([this](const engine::LogEntry& entry) {
        if (entry.level == engine::LogLevel::Error && entry.contextName == "ZarvoAuth") {
            _attemptFailed = true;
        }
    });
}

AccountDriver::~AccountDriver() {
    ZarvoAuth::OnAuthError.Remove(_onAuthError);
    ZarvoAuth::OnRegistrationRequested.Remove(_onRegistrationRequested);
    ZarvoAuth::OnRegistered.Remove(_onRegistered);
    ZarvoUser::OnUserUpdated.Remove(_onUserUpdated);
    ZarvoUser::OnLoggedOut.Remove(_onLoggedOut);
    engine::Log::Unsubscribe(_logSubscription);
}

bool AccountDriver::ApplySignIn() {
    // A stored token signs in by itself at start; its refresh comes first.
    if (ZarvoAuth::IsLogged() &&
        !StepUntil([this] { return _userLoaded || _loggedOut; }, "the start with a stored token")) {
        return false;
    }
    return !_options.signIn || SignIn();
}

bool AccountDriver::ApplyActions() {
    return (!_options.claimDaily || ClaimDaily()) && (!_options.logOut || LogOut()) &&
           (!_options.deleteAccount || DeleteAccount());
}

bool AccountDriver::SignIn() {
    if (ZarvoAuth::IsLogged()) {
        return true;
    }
    _userLoaded = false;
    _attemptFailed = false;
    const std::size_t errors = _authErrors.size();
    if (!Press(*_options.signIn)) {
        return false;
    }
    return StepUntil([this, errors] { return _userLoaded || _attemptFailed || _authErrors.size() > errors; },
                     "the sign-in");
}

bool AccountDriver::Press(const std::string& provider) {
    ZarvoAuth& auth = ZarvoAuth::Instance();
    if (provider == "google") {
        auth.LoginGoogle();
    } else if (provider == "apple") {
        auth.LoginApple();
    } else if (provider == "twitter") {
        auth.LoginTwitter();
    } else if (provider == "facebook") {
        auth.LoginFacebook();
    } else if (provider == "wallet") {
        auth.LoginMetamask();
    } else {
        engine::Log::Error("Unknown sign-in provider \"" + provider + "\"");
        return false;
    }
    return true;
}

bool AccountDriver::ClaimDaily() {
    if (!ZarvoAuth::IsLogged()) {
        engine::Log::Warning("The daily zips need a signed-in player: not claimed");
        return true;
    }
    bool answered = false;
    _userLoaded = false;
    ZarvoUser::Instance().ClaimZips([&answered](std::optional<User>) { answered = true; });
    return StepUntil([&] { return answered && (_userLoaded || _loggedOut); }, "the daily claim");
}

bool AccountDriver::LogOut() {
    ZarvoUser::Logout();
    return true;
}

bool AccountDriver::DeleteAccount() {
    if (!ZarvoAuth::IsLogged()) {
        engine::Log::Warning("Deleting an account needs a signed-in player: nothing deleted");
        return true;
    }
    _loggedOut = false;
    ZarvoUser::Instance().DeleteAccount();
    return StepUntil([this] { return _loggedOut; }, "the account deletion");
}

bool AccountDriver::StepUntil(const std::function<bool()>& done, const char* action) {
    const auto giveUp =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(ACTION_TIMEOUT_SEC));
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            engine::Log::Error(std::string("The account never finished ") + action);
            return false;
        }
        _world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

AccountSummary AccountSummary::Current() {
    AccountSummary summary;
    summary.signedIn = ZarvoAuth::IsLogged();
    summary.provider = ZarvoAuth::StoredProvider();
    if (const User* user = summary.signedIn ? ZarvoUser::GetUser() : nullptr) {
        summary.username = TextOf(user->Username);
        summary.email = TextOf(user->Email);
        summary.walletAddress = user->Wallet ? TextOf(user->Wallet->Address) : std::nullopt;
        summary.gems = user->Gems;
        summary.zips = user->Zips;
    }
    summary.rarity = StringExtensions::ToJson(ZarvoRarity::Current());
    return summary;
}

AccountSummary AccountDriver::Summary() const {
    AccountSummary summary = AccountSummary::Current();
    summary.registered = _registered;
    summary.authErrors = _authErrors;
    return summary;
}

} // namespace bw
