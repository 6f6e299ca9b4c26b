/*
 * Drives the client's account calls against the running backend: wallet sign-up, rewards,
 * deletion, social login and refused credentials. Each request runs through Call, which returns an
 * empty value when the client or the backend refuses it; RefusedWith then reads the status from
 * the captured log. The stored _token decides who is signed in, so tests change or clear it to
 * switch identity.
 */
#include "tests/localbackend/client_fixture.hpp"

namespace bw::test {
namespace {

class ClientAccountTest : public ClientFixture {
protected:
    // Callers fill in one of the two values and leave the other empty. A missing answer fails the
    // test and counts as not existing.
    bool Exists(std::string address, std::string username) {
        const auto answer = Call<UserExistResponse>(
            [&](auto callback) { return APIAuth::UserExist(address, username, callback); });
        EXPECT_TRUE(answer.has_value());
        return answer && answer->exist;
    }
};

TEST_F(ClientAccountTest, WalletAccountFromSignUpToDeletion) {
    const TestWallet wallet(21);
    EXPECT_FALSE(Exists(wallet.Address(), ""));
    SignUpAndIn(wallet, "carol");
    EXPECT_TRUE(Exists(wallet.Address(), ""));
    // The account was made as "carol", so finding "Carol" shows that user names are compared
    // without regard to case.
    EXPECT_TRUE(Exists("", "Carol"));

    const User fresh = CurrentUser();
    EXPECT_EQ(std::string_view(fresh.Username.value_or("")), "carol");
    EXPECT_EQ(std::string_view(fresh.Email.value_or("")), "carol@example.com");
    ASSERT_TRUE(fresh.Wallet);
    EXPECT_EQ(std::string_view(fresh.Wallet->Address.value_or("")), wallet.Address());

    const auto patched = Call<User>(
        [](auto callback) { return APIUser::PatchUser(R"({"byteBrewId": "analytics-7"})", callback); });
    ASSERT_TRUE(patched.has_value());
    // Changing an unrelated field must leave the balance alone.
    EXPECT_EQ(patched->Zips, fresh.Zips);

    const auto claimed = Call<User>([](auto callback) { return APIUser::ClaimZips(callback); });
    ASSERT_TRUE(claimed.has_value());
    EXPECT_EQ(claimed->Zips, fresh.Zips + 500);
    EXPECT_FALSE(claimed->NextZipsClaim.IsMin());
    // The clock has not moved, so the next claim time set by the first claim is still ahead and
    // the second claim gets 409.
    EXPECT_FALSE(Call<User>([](auto callback) { return APIUser::ClaimZips(callback); }));
    EXPECT_TRUE(RefusedWith(409));

    const auto rewarded =
        Call<User>([](auto callback) { return APIUser::ClaimFirstWorldCupReward(callback); });
    ASSERT_TRUE(rewarded.has_value());
    EXPECT_EQ(rewarded->Gems, fresh.Gems + 50);
    EXPECT_FALSE(rewarded->ClaimedFirstWorldCupRewardAt.IsMin());
    EXPECT_FALSE(Call<User>([](auto callback) { return APIUser::ClaimFirstWorldCupReward(callback); }));
    EXPECT_TRUE(RefusedWith(409));

    EXPECT_TRUE(Call<bool>([](auto callback) { return APIUser::DeleteAccount(callback); }));
    // The token is still stored and sent, but its account is gone, so the backend answers 401 and
    // the address counts as unused again.
    EXPECT_FALSE(Call<User>([](auto callback) { return APIUser::GetUser(callback); }));
    EXPECT_TRUE(RefusedWith(401));
    EXPECT_FALSE(Exists(wallet.Address(), ""));
}

TEST_F(ClientAccountTest, SocialLoginSignsUpAndIn) {
    // The login page's part is played by a plain HTTP client, since this request does not go
    // through the game client.
    httplib::Client loginNetwork("127.0.0.1", _backend->Port());
    const auto login = loginNetwork.Post(
        "/login-network/login", R"({"email": "dora@example.com", "name": "dora"})", "application/json");
    ASSERT_TRUE(login);
    const auto identity = nlohmann::json::parse(login->body);
    // The signer is built from the private key in the login answer, so its public key belongs to
    // the same identity as the ID token.
    const L2Tools::EthSigner signer(L2Tools::HexText::Decode(identity["privateKey"].get<std::string>()));
    const std::string idToken = identity["userInfo"]["idToken"];

    const auto signedUp = Call<SignUpResponse>([&](auto callback) {
        return APIAuth::Web3AuthSignUp(idToken, signer.Address(), signer.CompressedPublicKey(),
                                       "dora@example.com", "dora", callback);
    });
    ASSERT_TRUE(signedUp.has_value());
    // A genuine ID token sent with another wallet's public key is refused: token and key have to
    // match.
    EXPECT_FALSE(Call<SignInResponse>([&](auto callback) {
        return APIAuth::Web3AuthSignIn(TestWallet(22).signer->CompressedPublicKey(), idToken, callback);
    }));
    EXPECT_TRUE(RefusedWith(401));

    const auto signedIn = Call<SignInResponse>([&](auto callback) {
        return APIAuth::Web3AuthSignIn(signer.CompressedPublicKey(), idToken, callback);
    });
    ASSERT_TRUE(signedIn && signedIn->accessToken);
    _token = std::string(*signedIn->accessToken);
    EXPECT_EQ(std::string_view(CurrentUser().Username.value_or("")), "dora");
}

TEST_F(ClientAccountTest, RefusalsReachTheCallerAsNone) {
    const TestWallet wallet(23);
    SignUpAndIn(wallet, "eve");
    const std::string goodToken = *_token;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int status; // 0: refused by the client before sending
    };
    // The arrange steps run inside the loop, not here. The expired token has to stay last: Advance
    // is not undone, so goodToken would be out of date for a case placed after it.
    const Case cases[] = {
        {"wrong API key", [&] { PointClientAtBackend("not-the-key"); }, 401},
        {"no stored token", [&] { _token.reset(); }, 0},
        // The signature's first character carries six significant bits; its last ones may be padding.
        {"forged token",
         [&] {
             std::string forged = goodToken;
             // The signature is the part after the last dot of a JWT. Swapping A for B, or
             // anything else for A, always changes the character.
             char& first = forged[forged.rfind('.') + 1];
             first = first == 'A' ? 'B' : 'A';
             _token = forged;
         },
         401},
        {"token of another backend", [&] { _token = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ4In0.c2ln"; }, 401},
        {"expired token", [&] { Advance(std::chrono::hours(25)); }, 401},
    };
    for (const Case& refusal : cases) {
        SCOPED_TRACE(refusal.name);
        // Undoes what the case before changed, so that each case has one thing wrong with it.
        PointClientAtBackend();
        _token = goodToken;
        refusal.arrange();
        // RefusedWith looks for the latest API error in the log, so an entry left by an earlier
        // case could pass for this one.
        _logs.Clear();
        EXPECT_FALSE(Call<User>([](auto callback) { return APIUser::GetUser(callback); }));
        if (refusal.status == 0) {
            EXPECT_TRUE(_logs.Contains("requires JWT but it is null"));
        } else {
            EXPECT_TRUE(RefusedWith(refusal.status));
        }
    }

    PointClientAtBackend();
    // The signature is valid for the right text but comes from wallet 24, while the address is
    // that of wallet 23.
    EXPECT_FALSE(Call<SignInResponse>([&](auto callback) {
        return APIAuth::MetaMaskSignIn(wallet.Address(), TestWallet(24).SignWelcome(), callback);
    }));
    EXPECT_TRUE(RefusedWith(401));
}

} // namespace
} // namespace bw::test
