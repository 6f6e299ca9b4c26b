/*
 * Works the account screens of a headless run by pressing UI elements and then waiting for an
 * event or log line that tells how the action ended. The constructor's subscriptions set flags and
 * collect errors; an action clears the flags it waits on, presses, and steps frames until one of
 * them is set. ApplySignIn belongs before ApplyActions, as claiming, logging out and deleting only
 * warn when nobody is signed in. A refusal the game itself may give, such as a rejected user name
 * or a claim that is not due, still returns true, while a screen or answer that does not come
 * returns false.
 */
#include "app/breezeway/account_driver.hpp"

#include "app/breezeway/game_app.hpp"
#include "app/breezeway/level_buttons.hpp"
#include "flow/game_state.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/input/device.hpp"
#include "sdk/account/zarvo_auth.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "sdk/model/string_extensions.hpp"
#include "ui/account/zarvo_register_form.hpp"
#include "ui/popup_singleton.hpp"

#include <cctype>

namespace bw {

namespace {

constexpr const char* WELCOME_RIGHT = "UI/Popups/Welcome/Right";
constexpr const char* SIGN_IN_BODY = "UI/Popups/Sign In/Body/";
constexpr const char* USERNAME_FIELD = "UI/Popups/Register/Body/Username Field";
constexpr const char* EMAIL_FIELD = "UI/Popups/Register/Body/Email Field";
constexpr const char* REGISTER_BUTTON = "UI/Popups/Register/Body/Register Button";
constexpr const char* CLAIM_BUTTON = "UI/Home/Daily Reward/Claim Button";
constexpr const char* CLAIM_WAIT_TEXT = "UI/Home/Daily Reward/Wait Text";
constexpr const char* PROFILE_BUTTON = "UI/HUD/Profile Button";
constexpr const char* LOG_OUT_BUTTON = "UI/Popups/Profile/Body/Log Out Button";
constexpr const char* DELETE_REQUEST_BUTTON = "UI/Popups/Profile/Body/Delete Button";
constexpr const char* DELETE_BUTTON = "UI/Popups/Delete Account/Body/Delete Button";
constexpr const char* PLAY_TAB = "UI/Tab Bar/Play Tab";
// The welcome slides end after a few pictures; more presses than this mean the slides never end.
constexpr int MAX_SLIDES = 10;

// The sign-in popup's button of a provider of the command line.
std::optional<std::string> ProviderButton(const std::string& provider) {
    // The comparison is exact, case included: "google" gives "UI/Popups/Sign In/Body/Google
    // Button", "Google" gives none.
    for (const auto& [name, button] :
         {std::pair{"google", "Google Button"}, std::pair{"apple", "Apple Button"},
          std::pair{"twitter", "Twitter Button"}, std::pair{"facebook", "Facebook Button"},
          std::pair{"wallet", "Wallet Button"}}) {
        if (provider == name) {
            return std::string(SIGN_IN_BODY) + button;
        }
    }
    return std::nullopt;
}

// A path that finds nothing counts as not shown. An element can be shown and still be out of
// reach, so this does not replace CanReach before a press.
bool IsShown(std::string_view path) {
    const engine::GameObject* element = engine::UiDriver::Find(path);
    return element != nullptr && element->activeInHierarchy();
}

// An absent value becomes an explicit JSON null, so its key stays in the output.
nlohmann::ordered_json OrNull(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

std::optional<std::string> TextOf(const String& text) {
    return text ? std::optional<std::string>(std::string(*text)) : std::nullopt;
}

} // namespace

std::string AccountOptions::DefaultUsername(const std::string& email) {
    constexpr std::size_t MAX_USERNAME = 15;
    constexpr std::string_view PREFIX = "player_";
    std::string name;
    // Without an '@', find gives npos and the whole text is taken as the local part.
    for (const char c : email.substr(0, email.find('@'))) {
        // The cast matters: isalnum is undefined for a negative char, which a byte of a non-ASCII
        // letter can be.
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-') {
            name += c;
        }
    }
    // A local part that makes no user name on its own (too short, no letter) gets a prefix that does.
    if (!ZarvoRegisterForm::IsValidUsername(name.substr(0, MAX_USERNAME))) {
        name.insert(0, PREFIX);
    }
    return name.substr(0, MAX_USERNAME);
}

nlohmann::ordered_json AccountSummary::ToJson() const {
    // An ordered_json keeps its keys in the order they are set, so moving these lines changes the
    // output.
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

// The callbacks capture `this`, which is why the driver can't be copied. They are members so that
// the destructor can hand the same objects to Remove.
AccountDriver::AccountDriver(engine::TestWorld& world, AccountOptions options)
    : _ui(world), _options(std::move(options)),
      _onAuthError([this](std::string message) { _authErrors.push_back(std::move(message)); }),
      _onRegistrationRequested([this](const std::string&) { _registrationAsked = true; }),
      _onRegistered([this] { _registered = true; }),
      _onUserUpdated([this](const User* user) { _userLoaded = user != nullptr; }),
      _onLoggedOut([this] { _loggedOut = true; }) {
    ZarvoAuth::OnAuthError.Add(_onAuthError);
    ZarvoAuth::OnRegistrationRequested.Add(_onRegistrationRequested);
    ZarvoAuth::OnRegistered.Add(_onRegistered);
    ZarvoUser::OnUserUpdated.Add(_onUserUpdated);
    ZarvoUser::OnLoggedOut.Add(_onLoggedOut);
    _logSubscription = engine::Log::Subscribe([this](const engine::LogEntry& entry) {
        // An error line of this context ends the attempt whatever its text says, so a new error
        // logged there also ends a running sign-in or registration wait.
        if (entry.level == engine::LogLevel::Error && entry.contextName == "ZarvoAuth") {
            _attemptFailed = true;
        }
    });
}

// A subscription left behind would write into a destroyed driver, so each one made in the
// constructor is undone here.
AccountDriver::~AccountDriver() {
    ZarvoAuth::OnAuthError.Remove(_onAuthError);
    ZarvoAuth::OnRegistrationRequested.Remove(_onRegistrationRequested);
    ZarvoAuth::OnRegistered.Remove(_onRegistered);
    ZarvoUser::OnUserUpdated.Remove(_onUserUpdated);
    ZarvoUser::OnLoggedOut.Remove(_onLoggedOut);
    engine::Log::Unsubscribe(_logSubscription);
}

// A log-out ends the first wait as well as a loaded user does: SignIn then asks IsLogged again and
// signs in afresh if the token did not hold. The flags are not cleared here, so an answer that
// came after the constructor counts.
bool AccountDriver::ApplySignIn() {
    // A stored token signs in by itself at start; its refresh comes first.
    if (ZarvoAuth::IsLogged() &&
        !StepUntil([this] { return _userLoaded || _loggedOut; }, "the start with a stored token")) {
        return false;
    }
    return !_options.signIn || SignIn();
}

// Each pair reads "not asked for, or done". The first failure stops the chain, so an account is
// not logged out or deleted after a claim that got no answer.
bool AccountDriver::ApplyActions() {
    return (!_options.claimDaily || ClaimDaily()) && (!_options.logOut || LogOut()) &&
           (!_options.deleteAccount || DeleteAccount());
}

// Needs a value in _options.signIn, which ApplySignIn checks before calling. A player who is
// already signed in stays so, whichever provider was asked for.
bool AccountDriver::SignIn() {
    if (ZarvoAuth::IsLogged()) {
        return true;
    }
    const std::optional<std::string> button = ProviderButton(*_options.signIn);
    if (!button) {
        engine::Log::Error("Unknown sign-in provider \"" + *_options.signIn + "\"");
        return false;
    }
    // Cleared before the press, or a flag left from the start with a stored token would end the
    // wait at once.
    _userLoaded = false;
    _attemptFailed = false;
    _registrationAsked = false;
    // The errors are kept for the summary, so the wait compares their count instead of clearing
    // them: with two errors before, the third one ends it.
    const std::size_t errors = _authErrors.size();
    if (!PassWelcome(*button) || !PressWhenReady(*button) ||
        !StepUntil(
            [this, errors] {
                return _userLoaded || _attemptFailed || _authErrors.size() > errors || _registrationAsked;
            },
            "the sign-in")) {
        return false;
    }
    // A failed attempt returns true as well, since it had its answer. The form is filled in only
    // if a registration was asked for and neither a user nor a failure has come since.
    return !_registrationAsked || _userLoaded || _attemptFailed || Register(errors);
}

// Waits for either screen because the slides need not appear; if only the sign-in popup is there,
// the presses below do nothing.
bool AccountDriver::PassWelcome(const std::string& button) {
    if (!_ui.WaitUntil(
            [&button] {
                return engine::UiDriver::CanReach(WELCOME_RIGHT) || engine::UiDriver::CanReach(button);
            },
            "the welcome slides or the sign-in popup")) {
        return false;
    }
    PressRightThroughSlides();
    return true;
}

// Reach is tested again before each press, so the loop ends with the last slide. It reports
// nothing, because both callers look for the next screen themselves.
void AccountDriver::PressRightThroughSlides() {
    for (int slide = 0; slide < MAX_SLIDES && engine::UiDriver::CanReach(WELCOME_RIGHT); ++slide) {
        _ui.Press(WELCOME_RIGHT);
    }
}

bool AccountDriver::CloseSignInWall() {
    if (ZarvoAuth::IsLogged()) {
        return true;
    }
    PressRightThroughSlides();
    // A registration that went nowhere lies over the sign-in popup; the back press closes each.
    for (const Popup popup : {Popup::Register, Popup::SignIn}) {
        // No back press is sent for a popup that is not open.
        if (PopupSingleton::IsShown(popup)) {
            engine::Application::BackPressed();
            // The next back press must wait until this popup is gone, or it could meet the one
            // still closing.
            if (!_ui.WaitUntil([popup] { return !PopupSingleton::IsShown(popup); }, "the popup to close")) {
                return false;
            }
        }
    }
    return true;
}

bool AccountDriver::Register(std::size_t errorsBefore) {
    // The email field shows only when the login network gave none.
    if (!_ui.WaitReachable(USERNAME_FIELD) || !_ui.Type(USERNAME_FIELD, _options.username) ||
        (IsShown(EMAIL_FIELD) && !_ui.Type(EMAIL_FIELD, _options.email))) {
        return false;
    }
    // Asked once, without waiting: the fields are filled by now, so a button out of reach is taken
    // as the form's answer.
    if (!engine::UiDriver::CanReach(REGISTER_BUTTON)) {
        // The form refuses the name or the email: the player stays signed out.
        engine::Log::Warning("The registration form does not take the user name \"" + _options.username +
                             "\" with the email \"" + _options.email + "\": not registered");
        return true;
    }
    // No flag is cleared here, as this is still the attempt that SignIn began. errorsBefore is the
    // count from before the sign-in press, so an error since then also ends this wait.
    return _ui.Press(REGISTER_BUTTON) && StepUntil(
                                             [this, errorsBefore] {
                                                 return _userLoaded || _attemptFailed ||
                                                        _authErrors.size() > errorsBefore;
                                             },
                                             "the registration");
}

bool AccountDriver::ChooseMode(Rarity mode, bool backHome) {
    if (mode == Rarity::Practice || !ZarvoAuth::IsLogged()) {
        GameApp::ChooseMode(mode);
        return true;
    }
    // The arrows belong to the compete state, so the tab is pressed only when the game is not
    // there yet.
    if (GameState::CurrentState() != GameState::ZarvoCompete() &&
        !PressWhenReady(LevelButtons::COMPETE_TAB)) {
        return false;
    }
    // The mode is read again before each press, so a mode that is already current takes none; the
    // count of three keeps the loop finite.
    for (int press = 0; press < 3 && ZarvoRarity::Current() != mode; ++press) {
        if (!PressWhenReady(LevelButtons::RIGHT_ARROW)) {
            return false;
        }
    }
    // The press alone is not enough: the caller may rely on the home state, so the change is
    // waited for. Without backHome the player is left on the compete state.
    return !backHome || (PressWhenReady(PLAY_TAB) &&
                         _ui.WaitUntil([] { return GameState::CurrentState() == GameState::ZarvoPlay(); },
                                       "the home state"));
}

bool AccountDriver::ClaimDaily() {
    if (!ZarvoAuth::IsLogged()) {
        engine::Log::Warning("The daily zips need a signed-in player: not claimed");
        return true;
    }
    // For the signed-in player the reward shows its button when the zips are due, else only the time until
    // they are.
    if (!_ui.WaitUntil(
            [] {
                // The wait text counts only while the button is hidden. A button that is shown but
                // not yet in reach keeps the wait going, rather than passing for a claim that is
                // not due.
                return engine::UiDriver::CanReach(CLAIM_BUTTON) ||
                       (!IsShown(CLAIM_BUTTON) && IsShown(CLAIM_WAIT_TEXT));
            },
            "the daily reward")) {
        return false;
    }
    if (!engine::UiDriver::CanReach(CLAIM_BUTTON)) {
        engine::Log::Warning("The daily zips are not due yet: not claimed");
        return true;
    }
    // Cleared just before the press so that the user update of the sign-in does not pass for the
    // claim's answer.
    _userLoaded = false;
    return _ui.Press(CLAIM_BUTTON) &&
           StepUntil([this] { return _userLoaded || _loggedOut; }, "the daily claim");
}

bool AccountDriver::OpenProfile() {
    return PressWhenReady(PROFILE_BUTTON);
}

bool AccountDriver::LogOut() {
    if (!ZarvoAuth::IsLogged()) {
        engine::Log::Warning("Logging out needs a signed-in player: nothing to do");
        return true;
    }
    // An earlier log-out, such as that of a stored token, would otherwise end the wait below at
    // once.
    _loggedOut = false;
    return OpenProfile() && PressWhenReady(LOG_OUT_BUTTON) &&
           StepUntil([this] { return _loggedOut; }, "the log-out");
}

bool AccountDriver::DeleteAccount() {
    if (!ZarvoAuth::IsLogged()) {
        engine::Log::Warning("Deleting an account needs a signed-in player: nothing deleted");
        return true;
    }
    _loggedOut = false;
    // Two presses are needed, one on the profile popup and one on the popup that deletes. The
    // deletion counts as done when the log-out event arrives.
    return OpenProfile() && PressWhenReady(DELETE_REQUEST_BUTTON) && PressWhenReady(DELETE_BUTTON) &&
           StepUntil([this] { return _loggedOut; }, "the account deletion");
}

bool AccountDriver::PressWhenReady(std::string_view path) {
    return _ui.WaitReachable(path) && _ui.Press(path);
}

bool AccountDriver::StepUntil(const std::function<bool()>& done, const char* action) {
    // The action completes the phrase handed to the wait: "the log-out" gives "the account to
    // finish the log-out".
    return _ui.WaitForAnswer(done, std::string("the account to finish ") + action, ACTION_TIMEOUT_SEC);
}

AccountSummary AccountSummary::Current() {
    AccountSummary summary;
    summary.signedIn = ZarvoAuth::IsLogged();
    summary.provider = ZarvoAuth::StoredProvider();
    // The user is asked for only when signed in. With no user, the texts stay empty and both
    // balances stay 0, while the provider and the rarity are filled in regardless.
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
    // Both cover the driver's whole life, as neither is cleared between actions.
    summary.registered = _registered;
    summary.authErrors = _authErrors;
    return summary;
}

} // namespace bw
