/*
 * Runs the account routes of the local backend over HTTP: sign-up and sign-in by wallet or social
 * login, user name rules, timed and one-time rewards, and access to a player's own record. A test
 * usually makes a wallet from a seed, signs up to get a token, and passes that token with later
 * requests. Balances build on the amounts given at sign-up, so the expected totals depend on which
 * claims succeeded before. The fixture's clock can be moved forward, which lets cooldowns be
 * tested without waiting.
 */
#include "tests/localbackend/backend_fixture.hpp"

#include <thread>

namespace bw::test {
namespace {

class AccountTest : public BackendFixture {};

TEST_F(AccountTest, WalletSignUpChecksTheWelcomeSignature) {
    const TestWallet wallet(4);
    const TestWallet other(5);
    // A reply without the field counts as "exists", so the first check below can't pass on a
    // malformed answer.
    const auto exists = [&](const nlohmann::json& body) {
        return Send("POST", "/api/users/exist", body.dump()).Json().value("exist", true);
    };
    EXPECT_FALSE(exists({{"address", wallet.Address()}}));

    // The signature comes from wallet 5 but the address is that of wallet 4, so the signer doesn't
    // match and the sign-up gets 401. The name stays free, as the real sign-up with it succeeds
    // next.
    const nlohmann::json forged{
        {"signature", other.SignWelcome()}, {"address", wallet.Address()}, {"username", "alice"}};
    EXPECT_EQ(Send("POST", "/api/auth/signup", forged.dump()).status, 401);

    const std::string token = SignUpWallet(wallet, "alice");
    EXPECT_TRUE(exists({{"address", wallet.Address()}}));
    // Names are compared without regard to case, though the spelling given at sign-up is what the
    // profile returns.
    EXPECT_TRUE(exists({{"username", "ALICE"}}));
    const User me = Me(token);
    EXPECT_EQ(std::string(me.Username.value_or("")), "alice");
    // These starting amounts are the base for the totals in the reward tests further down.
    EXPECT_EQ(me.Zips, 5000);
    EXPECT_EQ(me.Gems, 100);
    ASSERT_TRUE(me.Wallet);
    EXPECT_EQ(std::string(me.Wallet->Address.value_or("")), wallet.Address());

    // Signature and address belong together this time, so the name, differing from the taken one
    // by case alone, is the sole reason for the 409.
    const nlohmann::json sameName{
        {"signature", other.SignWelcome()}, {"address", other.Address()}, {"username", "Alice"}};
    EXPECT_EQ(Send("POST", "/api/auth/signup", sameName.dump()).status, 409);
    const nlohmann::json wrongSignIn{{"signature", other.SignWelcome()}, {"address", wallet.Address()}};
    EXPECT_EQ(Send("POST", "/api/auth/signin-wallet", wrongSignIn.dump()).status, 401);
}

TEST_F(AccountTest, SignUpKeepsToTheUserNameRule) {
    struct Case {
        std::string username;
        bool accepted;
    };
    // The accepted names have 3 to 15 characters from ASCII letters, digits, underscore and
    // hyphen, with at least one letter. "Run-Fast_15char" has exactly 15 and passes,
    // "sixteen_letters_" has 16 and fails, and "123" and "_-_" fail for want of a letter.
    const std::vector<Case> cases{
        {"zed_9", true},
        {"abc", true},
        {"Run-Fast_15char", true},
        {"1a2", true},
        {"ab", false},
        {"123", false},
        {"_-_", false},
        {"sixteen_letters_", false},
        {"bob b", false},
        {"bob?", false},
        {"bob#1", false},
        {"bob%20", false},
        {"bob/x", false},
        {"bob\n", false},
        {"caf\xc3\xa9", false},
        {"", false},
    };
    // A new seed per case gives each name its own wallet, so no case can fail because its address
    // is already registered.
    std::uint8_t seed = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.username);
        const TestWallet wallet(seed++);
        const nlohmann::json body{
            {"signature", wallet.SignWelcome()}, {"address", wallet.Address()}, {"username", c.username}};
        const auto reply = Send("POST", "/api/auth/signup", body.dump());
        if (!c.accepted) {
            EXPECT_EQ(reply.status, 400);
            EXPECT_EQ(reply.Json().value("statusCode", 0), 400) << reply.body;
            continue;
        }
        // The steps after this need an account, so a refusal ends the test here.
        ASSERT_EQ(reply.status, 200) << reply.body;
        // The name is usable as it stands in the player's own path.
        const std::string token = SignInWallet(wallet);
        EXPECT_EQ(Send("PATCH", "/api/users/" + c.username, R"({"claimZips": true})", token).status, 200);
        EXPECT_EQ(Send("DELETE", "/api/users/" + c.username, {}, token).status, 200);
    }
}

TEST_F(AccountTest, SocialLoginIdentityIsStableAndSignsUpAndIn) {
    httplib::Client login("127.0.0.1", _backend->Port());
    // The two logins differ in the case of the address and in the name field. Equal private keys
    // show that the identity depends on the address with its case ignored.
    const auto first = login.Post("/login-network/login", R"({"email": "Bob@Example.com", "name": "Bob B"})",
                                  "application/json");
    const auto again =
        login.Post("/login-network/login", R"({"email": "bob@example.com"})", "application/json");
    ASSERT_TRUE(first && again);
    const auto identity = nlohmann::json::parse(first->body);
    EXPECT_EQ(identity["privateKey"], nlohmann::json::parse(again->body)["privateKey"]);

    // The key arrives as hex text and must be decoded to bytes before a signer can be made. Its
    // public key and address then go into the sign-up.
    const auto signer =
        L2Tools::EthSigner(L2Tools::HexText::Decode(identity["privateKey"].get<std::string>()));
    const std::string idToken = identity["userInfo"]["idToken"];
    const nlohmann::json signUp{{"idToken", idToken},
                                {"appPubKey", signer.CompressedPublicKey()},
                                {"address", signer.Address()},
                                {"username", "BobB"}};
    // The token is genuine but the public key belongs to another wallet, so the two must be
    // checked against each other. The unchanged body succeeds right after, so the refused attempt
    // registered nothing.
    auto wrongKey = signUp;
    wrongKey["appPubKey"] = TestWallet(6).signer->CompressedPublicKey();
    EXPECT_EQ(Send("POST", "/api/auth/signup", wrongKey.dump()).status, 401);
    const auto created = Send("POST", "/api/auth/signup", signUp.dump());
    ASSERT_EQ(created.status, 200) << created.body;
    EXPECT_EQ(Decode<SignUpResponse>(created).email.value_or(""), "bob@example.com");

    const std::string body = nlohmann::json{{"appPubKey", signer.CompressedPublicKey()}}.dump();
    // The body is the valid one, so the 401 comes from the token alone.
    EXPECT_EQ(Send("POST", "/api/auth/signin-social-login", body, "forged.id.token").status, 401);
    const auto signedIn = Send("POST", "/api/auth/signin-social-login", body, idToken);
    ASSERT_EQ(signedIn.status, 200);
    EXPECT_EQ(std::string(Me(signedIn.Json()["accessToken"]).Username.value_or("")), "BobB");
}

TEST_F(AccountTest, DailyZipsHaveATwentyFourHourCooldown) {
    const TestWallet wallet(7);
    std::string token = SignUpWallet(wallet, "daily");
    const std::string claim = R"({"claimZips": true })";
    const User claimed = Decode<User>(Send("PATCH", "/api/users/daily", claim, token));
    // The sign-up amount of 5000 plus one daily claim of 500 gives 5500.
    EXPECT_EQ(claimed.Zips, 5500);
    EXPECT_FALSE(claimed.NextZipsClaim.IsMin());
    EXPECT_EQ(Send("PATCH", "/api/users/daily", claim, token).status, 409);
    Advance(std::chrono::hours(23));
    EXPECT_EQ(Send("PATCH", "/api/users/daily", claim, token).status, 409);
    // This brings the total to 25 hours, past the cooldown, where 23 was still refused. Signing in
    // again keeps the claim from depending on how long the first token lasts.
    Advance(std::chrono::hours(2));
    token = SignInWallet(wallet);
    EXPECT_EQ(Decode<User>(Send("PATCH", "/api/users/daily", claim, token)).Zips, 6000);
}

TEST_F(AccountTest, ClaimsSentAtOnceArePaidOnce) {
    const TestWallet wallet(9);
    SignUpWallet(wallet, "rusher");
    constexpr int CLAIMS = 8;
    const httplib::Headers key{{"X-API-KEY", ApiKey()}};
    const std::string signIn =
        nlohmann::json{{"signature", wallet.SignWelcome()}, {"address", wallet.Address()}}.dump();
    // Each thread writes its own slot, so no lock is needed, and the slots are read after all
    // threads have joined. A slot left at 0 marks a failed sign-in or request and makes the counts
    // below come out wrong.
    std::vector<int> statuses(CLAIMS);
    std::vector<std::thread> claimers;
    // The index is captured by value because the loop changes it while threads run. The other
    // captures are references to locals that outlive the joins.
    for (int i = 0; i < CLAIMS; ++i) {
        // Each signs in on its own connection, then claims both rewards.
        claimers.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", _backend->Port());
            const auto token = client.Post("/api/auth/signin-wallet", key, signIn, "application/json");
            if (!token || token->status != 200) {
                return;
            }
            auto headers = key;
            headers.emplace("Authorization",
                            "Bearer " + nlohmann::json::parse(token->body).value("accessToken", ""));
            const auto claim =
                client.Patch("/api/users/rusher", headers,
                             R"({"claimZips": true, "claimFirstWorldCupReward": true})", "application/json");
            statuses[static_cast<std::size_t>(i)] = claim ? claim->status : 0;
        });
    }
    for (auto& claimer : claimers) {
        claimer.join();
    }
    // Of eight claims one gets 200 and seven get 409. The balances confirm a single payment of
    // both rewards: 5000 + 500 zips and 100 + 50 gems.
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 1);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 409), CLAIMS - 1);
    const User me = Me(SignInWallet(wallet));
    EXPECT_EQ(me.Zips, 5500);
    EXPECT_EQ(me.Gems, 150);
}

TEST_F(AccountTest, FirstWorldCupRewardIsPaidOnceAndAnalyticsIdIsKept) {
    const std::string token = SignUpWallet(TestWallet(8), "cupper");
    const std::string claim = R"({"claimFirstWorldCupReward": true })";
    EXPECT_EQ(Decode<User>(Send("PATCH", "/api/users/cupper", claim, token)).Gems, 150);
    EXPECT_EQ(Send("PATCH", "/api/users/cupper", claim, token).status, 409);
    // Storing the id still works after the reward claim was refused, and the same request on
    // another player's path gets 403. Neither changes the gems, which stay at 150.
    EXPECT_EQ(Send("PATCH", "/api/users/cupper", R"({ "byteBrewId": "abc" })", token).status, 200);
    EXPECT_EQ(Send("PATCH", "/api/users/someone", R"({ "byteBrewId": "abc" })", token).status, 403);
    EXPECT_EQ(Me(token).Gems, 150);
}

} // namespace
} // namespace bw::test
