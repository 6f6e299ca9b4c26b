/*
 * Plays wallet logins in which a signature of the wallet takes the place of a login page, with the
 * page answered automatically or pressed by the test as the player's browser. The login connects
 * the wallet, asks it for a personal_sign, and then either signs in or raises
 * registrationRequested for Register to complete. The tests count the signature requests in the
 * backend's database, because needless or missing requests would not show in the events alone.
 */
#include "localbackend/sqlite_database.hpp"
#include "localbackend/sqlite_statement.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/sdk/wallet.hpp"
#include "tests/sdk/account/account_fixture.hpp"

namespace bw::test {
namespace {

class WalletSignInTest : public AccountFixture {
protected:
    // The personal_sign requests the wallet app received.
    int SignRequests() {
        // The database is opened anew on each call, so a test can poll this between frames and see
        // rows written since.
        SqliteDatabase db(_folder / "backend.sqlite");
        return db.Transaction([&] {
            SqliteStatement& count =
                db.Prepare("SELECT COUNT(*) FROM wallet_requests WHERE method = 'personal_sign'");
            // COUNT always yields one row, even when no request matches, so the result of Step
            // needs no check.
            count.Step();
            return static_cast<int>(count.Int(0));
        });
    }
    // A failed ASSERT returns from this helper only, and the calling test goes on.
    void SignUpWithTheWallet(const std::string& username) {
        _auth->LoginMetamask();
        ASSERT_TRUE(StepUntil([&] {
            // Matched by its beginning, so the text after the event's name does not matter.
            return std::any_of(_events.begin(), _events.end(),
                               [](const std::string& e) { return e.starts_with("registrationRequested"); });
        })) << Errors();
        _auth->Register(username, username + "@example.com");
        ASSERT_TRUE(SignedInAs(username)) << Errors();
    }
    // Starts a wallet login in a window; the path of the wallet page it opened in the browser.
    std::string OpenTheWalletPageInAWindow() {
        platform_sdk::StandInSettings::Current().answerPagesThemselves = false;
        _auth->LoginMetamask();
        const auto& opened = engine::Application::Backend().openedUrls;
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(StepUntil([&] { return !opened.empty(); }));
        // Ten more frames let a second page, opened by mistake, show up in the count below.
        _flow->test.Step(10);
        EXPECT_EQ(opened.size(), 1u);
        const std::string page =
            opened.empty() ? "" : opened.front().substr(_backend->ServerUrl().size() - 1);
        EXPECT_TRUE(page.starts_with("/wallet/page?session=")) << page;
        return page;
    }
    // The player's browser: waits until the page shows `asked`, then presses its "approve" or "reject".
    void PressOnThePage(const std::string& page, const std::string& asked, const std::string& button) {
        std::string shown;
        // The page is fetched again on each round, since its text changes as the game's requests
        // reach the wallet: first the connection, then the signature.
        StepUntil([&] {
            if (const auto answer = _client->Get(page); answer && answer->status == 200) {
                shown = answer->body;
            }
            return shown.find(asked) != std::string::npos;
        });
        ASSERT_NE(shown.find(asked), std::string::npos) << shown;
        // Everything after the first equals sign: "/wallet/page?session=abc" gives "abc".
        const std::string session = page.substr(page.find('=') + 1);
        const auto pressed = _client->Post("/wallet/" + button + "?session=" + session, "",
                                           "application/x-www-form-urlencoded");
        ASSERT_TRUE(pressed && pressed->status == 303);
    }
};

TEST_F(WalletSignInTest, ANewWalletSignsUpThenSignsInAndTheNextLoginSignsInOnly) {
    SignUpWithTheWallet("wally");
    EXPECT_TRUE(_errors.empty()) << Errors();
    EXPECT_EQ(ZarvoAuth::StoredProvider(), "Metamask");
    const User& user = *ZarvoUser::GetUser();
    EXPECT_EQ(user.Email.value_or(""), "wally@example.com");
    // The wallet is let go once the token is held.
    EXPECT_TRUE(platform_sdk::Wallet::Instance().SelectedAddress().empty());
    // One signature serves both the login and the sign-up that follows it.
    EXPECT_EQ(SignRequests(), 1);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"signedUp", "signedIn"}));
    EXPECT_EQ(platform_sdk::ProductAnalytics::Events()[0].value, "provider=Metamask");

    ZarvoUser::Logout();
    _events.clear();
    _auth->LoginMetamask();
    ASSERT_TRUE(SignedInAs("wally")) << Errors();
    EXPECT_FALSE(Saw("registered"));
    // The second login needs a signature of its own, 1 + 1 = 2, but no registration.
    EXPECT_EQ(SignRequests(), 2);
    EXPECT_EQ(ZarvoUser::GetUser()->Wallet->Address, user.Wallet->Address);
}

TEST_F(WalletSignInTest, AStoredTokenSignsInOnceATenthOfASecondAfterStart) {
    SignUpWithTheWallet("fred");
    RestartGame();
    _events.clear();
    const int requests = SignRequests();
    // The stored user is there before any request.
    ASSERT_NE(ZarvoUser::GetUser(), nullptr);
    EXPECT_EQ(ZarvoUser::GetUser()->Username.value_or(""), "fred");
    // 0.05 s is still short of the tenth of a second; the next step brings the total to 0.15 s,
    // just past it.
    _flow->test.StepRealSeconds(0.05);
    EXPECT_FALSE(Saw("signedIn"));
    _flow->test.StepRealSeconds(0.1);
    EXPECT_EQ(std::count(_events.begin(), _events.end(), "signedIn"), 1);
    EXPECT_TRUE(SignedInAs("fred"));
    // Waits on to catch a second sign-in, then checks that the stored token spared the player any
    // new signature request.
    StepUntil([] { return false; }, 0.3);
    EXPECT_EQ(std::count(_events.begin(), _events.end(), "signedIn"), 1);
    EXPECT_EQ(SignRequests(), requests);
}

TEST_F(WalletSignInTest, AnEmptyFirstSignatureGetsExactlyOneMoreRequestASecondLater) {
    ASSERT_EQ(
        Send("POST", "/wallet/settings", R"({"wallet": "alice-wallet", "emptyFirstSignature": true})").status,
        200);
    // A negative time means that the moment has not come yet.
    double retriedAt = -1.0;
    double secondSentAt = -1.0;
    const auto subscription = engine::Log::Subscribe([&](const engine::LogEntry& entry) {
        if (entry.text == "Error signing MetaMask message, retrying...") {
            retriedAt = engine::Time::realtimeSinceStartup();
        }
    });
    _auth->LoginMetamask();
    ASSERT_TRUE(StepUntil([&] {
        // Only the first frame that finds two requests sets the time; later frames leave it alone.
        if (secondSentAt < 0 && SignRequests() == 2) {
            secondSentAt = engine::Time::realtimeSinceStartup();
        }
        // Nothing follows the space, because a wallet login brings no email.
        return Saw("registrationRequested ");
    })) << Errors();
    engine::Log::Unsubscribe(subscription);
    EXPECT_EQ(_logs.Count(engine::LogLevel::Error, "Error signing MetaMask message, retrying..."), 1);
    ASSERT_GE(retriedAt, 0.0);
    // The two times are taken in different places, one in the log callback and one by polling,
    // hence the slack of 0.02: for a delay of 1 s, 0.98 s passes and 0.97 s fails.
    EXPECT_GE(secondSentAt - retriedAt, ZarvoAuth::SIGN_REQUEST_DELAY_SEC - 0.02);
    EXPECT_EQ(SignRequests(), 2);

    _auth->Register("retry", "");
    EXPECT_TRUE(SignedInAs("retry")) << Errors();
    // Register reuses the signature already given, so no third request goes out.
    EXPECT_EQ(SignRequests(), 2);
}

TEST_F(WalletSignInTest, InAWindowThePlayerApprovesOnTheWalletPage) {
    const std::string page = OpenTheWalletPageInAWindow();
    // The order is fixed: the signature is asked for only after the connection has been approved.
    PressOnThePage(page, "asks to connect", "approve");
    PressOnThePage(page, WELCOME, "approve");
    ASSERT_TRUE(StepUntil([&] { return Saw("registrationRequested "); })) << Errors();
    EXPECT_EQ(engine::Application::Backend().openedUrls.size(),
              2u); // the signature switched to the app again
}

TEST_F(WalletSignInTest, ASignatureRejectedOnTheWalletPageFailsTheRequest) {
    const std::string page = OpenTheWalletPageInAWindow();
    PressOnThePage(page, "asks to connect", "approve");
    PressOnThePage(page, WELCOME, "reject");
    const char* failed = "The wallet's signature failed: the wallet rejected personal_sign";
    ASSERT_TRUE(StepUntil([&] { return _logs.Count(engine::LogLevel::Error, failed) == 1; })) << Errors();
    EXPECT_FALSE(Saw("registrationRequested "));
    // A rejection ends the login, unlike an empty signature, which is asked for once more.
    EXPECT_EQ(SignRequests(), 1);
}

} // namespace
} // namespace bw::test
