#pragma once

#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"
#include "sdk/api/api_auth.hpp"
#include "sdk/api/api_context.hpp"
#include "sdk/api/api_user.hpp"
#include "sdk/api/web_request.hpp"
#include "sdk/api/zarvo_properties.hpp"
#include "tests/common/poll_until.hpp"
#include "tests/localbackend/backend_fixture.hpp"

#include <string_view>

namespace bw::test {

// The real client in a headless world, talking to the fixture's backend over loopback with the backend's
// own keys. The signed-in player's token and name feed the client as the sign-in service would.
class ClientFixture : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        OpenWorld();
        WebRequest::SetStoredJwtSource([this] { return _token; });
        ApiContext& context = ApiContext::Current();
        context.username = [this] { return _username; };
        context.currentRarity = [this] { return _rarity; };
        context.isGameWeekLive = [] { return true; };
        context.tournamentId = [this] { return _tournamentId; };
        context.encryptScore = [](std::string_view levelId, int score) -> std::optional<std::string> {
            const CryptoResult encrypted =
                CryptoHelper::Encrypt(CryptoHelper::ScorePlaintext(levelId, "analytics-id", score));
            return encrypted ? std::optional<std::string>(encrypted.text) : std::nullopt;
        };
    }
    void TearDown() override {
        WebRequest::SetStoredJwtSource({});
        ApiContext::Current() = {};
        // The world's transport goes first: the server's stop waits for its idle keep-alive connections.
        _world.reset();
        BackendFixture::TearDown();
    }

    void OpenWorld() {
        _world = std::make_unique<engine::TestWorld>();
        _properties = &_world->Add<ZarvoProperties>("ZarvoProperties");
        PointClientAtBackend();
        _runner = &_world->Add<engine::Component>("Runner");
    }

    void PointClientAtBackend(std::optional<std::string> apiKey = {}) {
        ZarvoSettings settings;
        settings.gameName = "breezeway";
        for (ZarvoEnvironment* environment : {&settings.temp, &settings.development, &settings.production}) {
            environment->apiURL = _backend->ApiUrl();
            environment->apiKey = apiKey.value_or(_backend->Secrets().apiKey);
            environment->encryptKey = _backend->Secrets().encryptionKey;
            environment->immutableUrl = _backend->ServerUrl();
        }
        _properties->Apply(settings);
    }
    // The game and the backend both quit and start again.
    void RestartBackend() {
        _world.reset();
        Restart();
        OpenWorld();
    }

    // Runs a client operation to its callback and hands back what the callback received.
    template <class T, class Start>
    ResponseValue<T> Call(Start start) {
        bool done = false;
        ResponseValue<T> received{};
        _runner->StartCoroutine(start(WebRequest::Callback<T>([&](ResponseValue<T> value) {
            received = std::move(value);
            done = true;
        })));
        bwtest::StepUntil([this] { _world->Step(); }, [&] { return done; });
        EXPECT_TRUE(done) << "the callback never ran";
        return received;
    }

    // Whether the last failed exchange was answered with this HTTP status.
    bool RefusedWith(int status) const {
        const std::string wanted = " " + std::to_string(status) + " ";
        for (auto entry = _logs.entries().rbegin(); entry != _logs.entries().rend(); ++entry) {
            if (entry->text.rfind("API Error: ", 0) == 0) {
                return (entry->text + " ").find(wanted) != std::string::npos;
            }
        }
        return false;
    }

    // Signs a wallet up and in through the client; the player's token and name are then stored.
    void SignUpAndIn(const TestWallet& wallet, const std::string& username) {
        const auto signedUp = Call<SignUpResponse>([&](auto callback) {
            return APIAuth::MetaMaskSignUp(wallet.SignWelcome(), wallet.Address(), username + "@example.com",
                                           username, callback);
        });
        ASSERT_TRUE(signedUp.has_value());
        ASSERT_EQ(std::string_view(signedUp->username.value_or("")), username);
        SignIn(wallet, username);
    }
    void SignIn(const TestWallet& wallet, const std::string& username) {
        const auto signedIn = Call<SignInResponse>([&](auto callback) {
            return APIAuth::MetaMaskSignIn(wallet.Address(), wallet.SignWelcome(), callback);
        });
        ASSERT_TRUE(signedIn.has_value() && signedIn->accessToken);
        _token = std::string(*signedIn->accessToken);
        _username = username;
    }
    User CurrentUser() {
        const auto user = Call<User>([](auto callback) { return APIUser::GetUser(callback); });
        EXPECT_TRUE(user.has_value());
        return user.value_or(User{});
    }

    std::unique_ptr<engine::TestWorld> _world;
    engine::LogCapture _logs;
    ZarvoProperties* _properties = nullptr;
    engine::Component* _runner = nullptr;
    std::optional<std::string> _token;
    std::optional<std::string> _username;
    Rarity _rarity = Rarity::Common;
    std::optional<std::string> _tournamentId;
};

} // namespace bw::test
