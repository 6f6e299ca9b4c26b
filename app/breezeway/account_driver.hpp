#pragma once

#include "platform/engine/base/log.hpp"
#include "platform/headless/test_world.hpp"
#include "platform/headless/ui_driver.hpp"
#include "sdk/model/account_records.hpp"
#include "sdk/model/enums.hpp"
#include "toolbox/delegate.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace bw {

// What a headless run does with the account before it plays, in this order.
struct AccountOptions {
    std::optional<std::string> signIn; // google, apple, twitter, facebook or wallet
    std::string email;                 // typed into the login page (and the wallet's account name)
    std::string username;              // for the registration form when the account is new
    bool claimDaily = false;
    bool logOut = false;
    bool deleteAccount = false;

    bool Any() const { return signIn || claimDaily || logOut || deleteAccount; }
    // The email a run uses when none was given.
    static std::string DefaultEmail(std::uint32_t seed) {
        return "player-" + std::to_string(seed) + "@example.com";
    }
    // The user name a run registers when none was given: the email's local part, without the characters a
    // user name may not hold, at most 15 characters.
    static std::string DefaultUsername(const std::string& email);
};

// The account as the client holds it after a run.
struct AccountSummary {
    bool signedIn = false;
    std::optional<std::string> provider;
    std::optional<std::string> username;
    std::optional<std::string> email;
    std::optional<std::string> walletAddress;
    int gems = 0;
    int zips = 0;
    bool registered = false;
    std::vector<std::string> authErrors;
    std::string rarity; // "practice", "common", "limited" or "epic"

    // What the account services hold now; `registered` and `authErrors` are the driver's to fill.
    static AccountSummary Current();
    nlohmann::ordered_json ToJson() const;
};

// Presses the account screens' buttons and types into the registration form as a player does, through the
// event system, and steps the game until each action has its answer.
class AccountDriver {
public:
    // Long enough for a sign-up's six requests on a loaded machine; only a broken exchange takes it.
    static constexpr double ACTION_TIMEOUT_SEC = 60.0;

    AccountDriver(engine::TestWorld& world, AccountOptions options);
    ~AccountDriver();
    AccountDriver(const AccountDriver&) = delete;
    AccountDriver& operator=(const AccountDriver&) = delete;

    // False (after an error line) when an action never got its answer or a screen would not let the player
    // do it. The sign-in (after the start's own with a stored token) comes first, the profile's actions after
    // whatever the run does between.
    bool ApplySignIn();
    bool ApplyActions();
    // On the home state: a signed-in player chooses the mode with the compete tab's arrows and, with
    // `backHome`, comes back home (whose play button then sets the mode of a solo level); Practice, and any
    // mode of a signed-out player (whose arrows and tabs are locked), is set the way the guarded change sets
    // it.
    bool ChooseMode(Rarity mode, bool backHome = true);
    // Before the level: a signed-out player goes past the welcome slides and closes the sign-in popup (and
    // a registration left open) with the back press, to play signed out.
    bool CloseSignInWall();
    AccountSummary Summary() const;

private:
    bool SignIn();
    // Through the welcome slides to the sign-in popup under them.
    bool PassWelcome(const std::string& button);
    void PressRightThroughSlides();
    bool Register(std::size_t errorsBefore);
    bool ClaimDaily();
    bool LogOut();
    bool DeleteAccount();
    bool OpenProfile();
    // Presses once the element can be reached (a popup may still be coming in).
    bool PressWhenReady(std::string_view path);
    // Steps frames, letting loopback answers arrive, until `done`; false after the error line.
    bool StepUntil(const std::function<bool()>& done, const char* action);

    engine::UiDriver _ui;
    AccountOptions _options;
    bool _registrationAsked = false;
    bool _registered = false;
    bool _userLoaded = false;
    bool _loggedOut = false;
    // The sign-in service logged an error that ends the attempt without an event (a failed wallet request
    // or Immutable X registration).
    bool _attemptFailed = false;
    engine::Log::SubscriptionId _logSubscription = 0;
    std::vector<std::string> _authErrors;
    ActionOf<std::string> _onAuthError;
    ActionOf<std::string> _onRegistrationRequested;
    Action _onRegistered;
    ActionOf<const User*> _onUserUpdated;
    Action _onLoggedOut;
};

} // namespace bw
