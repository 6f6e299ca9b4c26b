/*
 * Plays whole social sign-ins through the account fixture's game, from a provider's login call to
 * the sign-up, the sign-in, a restart and a log-out. A test sets the email or name the login page
 * answers with, calls one of the Login methods, steps frames until the wanted entry appears in
 * _events or _errors, and calls Register where the player is new. Entries pile up in _events, so a
 * test that looks at a second login or a restart clears them first, or Saw would match an old one.
 * What the backend holds is read from backend.sqlite in _folder or asked over HTTP through
 * _client.
 */
#include "localbackend/sqlite_database.hpp"
#include "localbackend/sqlite_statement.hpp"
#include "platform/sdk/form_encoding.hpp"
#include "sdk/account/deep_link_helper.hpp"
#include "sdk/analytics/attribution_events.hpp"
#include "tests/sdk/account/account_fixture.hpp"
#include "toolbox/encrypted_prefs.hpp"

namespace bw::test {
namespace {

using platform_sdk::ProductAnalytics;

class SocialSignInTest : public AccountFixture {};

TEST_F(SocialSignInTest, NewPlayerRegistersOnImmutableXSignsUpThenSignsIn) {
    _auth->LoginGoogle();
    // The provider is stored as soon as the login starts: no frame has been stepped yet.
    EXPECT_EQ(ZarvoAuth::StoredProvider(), "GOOGLE");
    ASSERT_TRUE(StepUntil([&] { return Saw("registrationRequested alice@example.com"); })) << Errors();
    // The login network has answered, but the backend has no user until Register, so no one counts
    // as logged in here.
    EXPECT_FALSE(ZarvoAuth::IsLogged());

    _auth->Register("alice", "");
    ASSERT_TRUE(SignedInAs("alice")) << Errors();
    EXPECT_TRUE(_errors.empty()) << Errors();
    const std::vector<std::string> order{"registrationRequested alice@example.com", "registered", "signedIn",
                                         "user alice"};
    // Only the first four entries are compared, so further user updates after the sign-in do not
    // matter.
    EXPECT_EQ(std::vector<std::string>(_events.begin(), _events.begin() + 4), order);

    // The wallet was registered on Immutable X before the sign-up.
    const std::string address(ZarvoUser::GetUser()->Wallet->Address.value_or(""));
    for (const auto& entry : _logs.entries()) {
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
    }
    SqliteDatabase db(_folder / "backend.sqlite");
    const bool registered = db.Transaction([&] {
        // The count must be exactly 1: 0 means the wallet was never registered, 2 that it was
        // registered twice.
        SqliteStatement& statement = db.Prepare("SELECT COUNT(*) FROM imx_users WHERE ether_key = ?");
        statement.Bind(1, address);
        return statement.Step() && statement.Int(0) == 1;
    });
    EXPECT_TRUE(registered);

    EXPECT_EQ(EventNames(), (std::vector<std::string>{"signedUp", "signedIn"}));
    // Event 0 is signedUp, as the line above has just established.
    EXPECT_EQ(ProductAnalytics::Events()[0].value, "provider=GOOGLE");
    EXPECT_EQ(platform_sdk::Attribution::Tracked(),
              std::vector<std::string>{std::string(AttributionEvents::SIGNUP)});
    EXPECT_EQ(ProductAnalytics::UserAttributes().at("username"), "alice");
    EXPECT_EQ(ProductAnalytics::UserAttributes().at("walletAddress"), address);
    EXPECT_EQ(ProductAnalytics::UserAttributes().at("provider"), "GOOGLE");

    // The balances follow the user, and the token is stored sealed, never in the clear.
    const User& user = *ZarvoUser::GetUser();
    EXPECT_EQ(SharedSOs::HardCurrency()->v(), user.Gems);
    EXPECT_EQ(SharedSOs::SoftCurrency()->v(), user.Zips);
    const std::string token = ZarvoAuth::StoredJwt().value_or("");
    // An empty string is found at position 0 of every text, so the searches below only mean
    // something with a real token.
    ASSERT_FALSE(token.empty());
    // Nor do the login network's key and id token reach a file (the backend's database included) or a log
    // line.
    const auto identity =
        _client->Post("/login-network/login", R"({"email": "alice@example.com"})", "application/json");
    // This second login, made directly over HTTP with the same email, is how the test gets hold of
    // the private key and an id token to search for.
    ASSERT_TRUE(identity);
    const nlohmann::json network = nlohmann::json::parse(identity->body);
    const std::string idToken = network["userInfo"]["idToken"];
    // The header every token of the backend starts with: no token at all is kept in the clear.
    const std::string tokenHeader = idToken.substr(0, idToken.find('.'));
    const std::string files = FolderBytes(_folder);
    // The id token of this login need not equal the game's own, so its part before the first dot
    // is searched for instead: of "aaa.bbb.ccc" only "aaa". The stored JWT and the private key are
    // searched for whole.
    for (const std::string& secret : {token, network["privateKey"].get<std::string>(), tokenHeader}) {
        EXPECT_EQ(files.find(secret), std::string::npos);
        for (const auto& entry : _logs.entries()) {
            EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
        }
    }
}

TEST_F(SocialSignInTest, KnownPlayerSignsInWithoutRegistering) {
    SignUpSocially("bob@example.com", "bob");
    ZarvoUser::Logout();
    EXPECT_FALSE(ZarvoAuth::IsLogged());
    _events.clear();
    // A fresh event list under another id, so that the first event seen below belongs to this
    // sign-in and not to the sign-up.
    ProductAnalytics::Reset("analytics-2");

    platform_sdk::StandInSettings::Current().email = "Bob@Example.com";
    _auth->LoginApple();
    ASSERT_TRUE(SignedInAs("bob")) << Errors();
    EXPECT_FALSE(Saw("registered"));
    EXPECT_FALSE(Saw("registrationRequested bob@example.com"));
    EXPECT_EQ(EventNames().front(), "signedIn");
    EXPECT_TRUE(ProductAnalytics::PushNotificationsStarted()) << "a sign-in starts push notifications";
    EXPECT_EQ(ZarvoAuth::StoredProvider(), "APPLE");
}

TEST_F(SocialSignInTest, RegisterWithoutANameKeepsTheLoginNetworksName) {
    platform_sdk::StandInSettings::Current().email = "carl@example.com";
    platform_sdk::StandInSettings::Current().name = "carl";
    _auth->LoginTwitter();
    ASSERT_TRUE(StepUntil([&] { return Saw("registrationRequested carl@example.com"); })) << Errors();
    // With an empty username the name set above, which the login network reports, becomes the
    // player's name.
    _auth->Register("", "");
    EXPECT_TRUE(SignedInAs("carl")) << Errors();
}

TEST_F(SocialSignInTest, ATakenNameOnlyRaisesTheError) {
    SignUpSocially("dan@example.com", "dan");
    ZarvoUser::Logout();
    _events.clear();

    platform_sdk::StandInSettings::Current().email = "other@example.com";
    _auth->LoginFacebook();
    ASSERT_TRUE(StepUntil([&] { return Saw("registrationRequested other@example.com"); }));
    // "Dan" differs from the existing "dan" only in its capital, which is enough to count as
    // taken.
    _auth->Register("Dan", "");
    ASSERT_TRUE(StepUntil([&] { return !_errors.empty(); }));
    // Thirty more frames give a wrongly sent registered or loggedOut, or a second error, time to
    // show up.
    _flow->test.Step(30);
    EXPECT_EQ(_errors, std::vector<std::string>{"This username is already taken."});
    EXPECT_FALSE(Saw("registered"));
    EXPECT_FALSE(Saw("loggedOut"));

    // The refusal keeps the login alive: Register is called again with another name, without a new
    // Login call.
    _auth->Register("dan2", "");
    EXPECT_TRUE(SignedInAs("dan2")) << Errors();
}

TEST_F(SocialSignInTest, ALoginPageRefusalIsAnAuthError) {
    platform_sdk::StandInSettings::Current().email = "no email";
    _auth->LoginGoogle();
    ASSERT_TRUE(StepUntil([&] { return !_errors.empty(); }));
    // The error is a fixed prefix followed by the backend's own message.
    EXPECT_EQ(_errors.front(),
              "Something went wrong with Web3Auth Login. \"email\" must be an email address");
    EXPECT_FALSE(ZarvoAuth::IsLogged());
}

TEST_F(SocialSignInTest, InAWindowTheBrowserShowsThePageAndTheLinkComesBack) {
    // The page is now left to the browser: its address lands in openedUrls and nothing answers it
    // until the test does.
    platform_sdk::StandInSettings::Current().answerPagesThemselves = false;
    _auth->LoginGoogle();
    const auto& opened = engine::Application::Backend().openedUrls;
    ASSERT_EQ(opened.size(), 1u);
    const std::string start = opened.front();
    // The path follows ServerUrl directly, so that URL ends in a slash. The request below cuts one
    // character less than its length to keep this slash at the front of the path.
    ASSERT_TRUE(start.starts_with(_backend->ServerUrl() + "login-network/start?")) << start;
    EXPECT_NE(start.find("client_id=client-test"), std::string::npos);

    // The player's browser: the page, its form sent, and the redirect handed to the game.
    const auto page = _client->Get(start.substr(_backend->ServerUrl().size() - 1));
    ASSERT_TRUE(page && page->status == 200);
    const auto answer = _client->Post("/login-network/authorize",
                                      platform_sdk::FormEncoded({{"redirect", DeepLinkHelper::GetDeepLink()},
                                                                 {"provider", "google"},
                                                                 {"email", "erin@example.com"}}),
                                      "application/x-www-form-urlencoded");
    // The answer is a redirect whose Location is the game's deep link with the login's result, so
    // the client must see the 303 itself.
    ASSERT_TRUE(answer && answer->status == 303);
    engine::Application::ActivateDeepLink(answer->get_header_value("Location"));
    ASSERT_TRUE(StepUntil([&] { return Saw("registrationRequested erin@example.com"); })) << Errors();
}

TEST_F(SocialSignInTest, TheLoginNetworkSdkRestoresItsLoginAtTheNextStartUntilALogOut) {
    SignUpSocially("fred@example.com", "fred");
    RestartGame();
    _events.clear();
    // The stored token signs in at 0.1 s; the SDK's restored login signs in once more, without a page.
    ASSERT_TRUE(StepUntil([&] { return std::count(_events.begin(), _events.end(), "signedIn") == 2; }))
        << Errors();
    EXPECT_FALSE(Saw("registrationRequested fred@example.com"));
    EXPECT_TRUE(engine::Application::Backend().openedUrls.empty());
    EXPECT_TRUE(SignedInAs("fred"));

    ZarvoUser::Logout();
    RestartGame();
    _events.clear();
    _flow->test.Step(30);
    // The condition never holds, so this steps for the full 0.3, well past the 0.1 s at which a
    // stored token would have signed in.
    StepUntil([] { return false; }, 0.3);
    EXPECT_FALSE(Saw("signedIn"));
    EXPECT_FALSE(ZarvoAuth::IsLogged());
}

// A log-out while the SDK's restore is still on its way: the late answer must not sign the player back in.
TEST_F(SocialSignInTest, ALogOutBeforeTheRestoredLoginAnswersStaysLoggedOut) {
    SignUpSocially("gia@example.com", "gia");
    RestartGame();
    _events.clear();
    ZarvoUser::Logout();
    // Waiting for this log line proves that the late answer did arrive; without it the checks
    // below could pass simply because nothing had come yet.
    ASSERT_TRUE(StepUntil([&] {
        return _logs.Count(engine::LogLevel::Message,
                           "Web3Auth: the restored login came after a log-out and is dropped") == 1;
    })) << Errors();
    _flow->test.Step(30);
    EXPECT_FALSE(Saw("signedIn"));
    EXPECT_FALSE(ZarvoAuth::IsLogged());
}

TEST_F(SocialSignInTest, ATokenThatDoesNotOpenReadsAsNoneAndLogsOut) {
    SignUpSocially("gus@example.com", "gus");
    // The game must be closed before the test opens the same store file itself.
    CloseGame();
    {
        engine::KeyValueStore store(StoreFile());
        engine::PlayerPrefs::SetStore(&store);
        EncryptedPrefs::SetString(ZarvoAuth::JWT_KEY, "!!!!");
        // PlayerPrefs holds only a pointer to the local store, so it is detached before the block
        // ends and destroys it.
        engine::PlayerPrefs::SetStore(nullptr);
    }
    OpenGame();
    EXPECT_FALSE(ZarvoAuth::StoredJwt());
    EXPECT_FALSE(ZarvoAuth::IsLogged());
    // The stored user was left intact by the test, so its absence shows that the unreadable token
    // caused a full log-out.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(ZarvoUser::USER_KEY));
}

} // namespace
} // namespace bw::test
