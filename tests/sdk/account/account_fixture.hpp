#pragma once

#include "flow/shared_sos.hpp"
#include "platform/engine/input/device.hpp"
#include "platform/engine/storage/player_prefs.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/sdk/product_analytics.hpp"
#include "platform/sdk/stand_in_settings.hpp"
#include "sdk/account/zarvo_auth.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/api/zarvo_properties.hpp"
#include "tests/common/poll_until.hpp"
#include "tests/flow/flow_world.hpp"
#include "tests/localbackend/backend_fixture.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace bw::test {

// The account services in a headless game world (states, balances, settings) over a local store file,
// against the fixture's backend on loopback; the login page and the wallet app are answered by their
// stand-ins, as in a headless run.
class AccountFixture : public BackendFixture {
protected:
    void SetUp() override {
        KeepTheTokenKeyInATemporaryFolder();
        BackendFixture::SetUp();
        platform_sdk::ProductAnalytics::Reset(
            "analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        platform_sdk::Attribution::Reset();
        platform_sdk::StandInSettings& standIns = platform_sdk::StandInSettings::Current();
        standIns = {};
        standIns.serviceUrl = _backend->ServerUrl();
        standIns.answerPagesThemselves = true;
        standIns.email = "alice@example.com";
        standIns.walletName = "alice-wallet";
        OpenGame();
    }
    void TearDown() override {
        CloseGame();
        engine::Application::Reset();
        ZarvoProperties::UseStartupSettings(std::nullopt);
        platform_sdk::StandInSettings::Current() = {};
        BackendFixture::TearDown();
    }

    // The installation's token key is made once per process: in a folder of this test run, never the
    // user's data folder or their Secret Service.
    static void KeepTheTokenKeyInATemporaryFolder() {
        struct KeyFolder {
            std::filesystem::path path =
                std::filesystem::temp_directory_path() / ("bw-account-key-" + std::to_string(::getpid()));
            KeyFolder() {
                std::filesystem::create_directories(path);
                ::setenv("XDG_DATA_HOME", path.c_str(), 1);
                ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
            }
            ~KeyFolder() { std::filesystem::remove_all(path); }
        };
        static const KeyFolder folder;
    }

    // The game starts (again) over the same store: the services wake and read what it holds.
    void OpenGame() {
        _store = std::make_unique<engine::KeyValueStore>(StoreFile());
        engine::PlayerPrefs::SetStore(_store.get());
        _flow = std::make_unique<FlowWorld>();
        ZarvoSettings settings;
        settings.gameName = "breezeway";
        for (ZarvoEnvironment* environment : {&settings.temp, &settings.development, &settings.production}) {
            environment->apiURL = _backend->ApiUrl();
            environment->apiKey = _backend->Secrets().apiKey;
            environment->encryptKey = _backend->Secrets().encryptionKey;
            environment->immutableUrl = _backend->ServerUrl();
            environment->web3ClientId = "client-test";
        }
        ZarvoProperties::UseStartupSettings(settings);
        _flow->test.Add<ZarvoProperties>("ZarvoProperties");
        SharedSOs& shared = _flow->test.Add<SharedSOs>("SharedSOs");
        shared.hardCurrency = &Var("Gems");
        shared.softCurrency = &Var("Zips");
        _flow->EnterEntryState();
        _auth = &ZarvoAuth::Instance();
        _user = &ZarvoUser::Instance();
        SubscribeRecorders();
    }
    void CloseGame() {
        _flow.reset();
        ClearRecorders();
        engine::PlayerPrefs::SetStore(nullptr);
        _store.reset();
    }
    void RestartGame() {
        CloseGame();
        OpenGame();
    }

    IntVar& Var(const std::string& name) { return _flow->test.world().activeScene().AddAsset<IntVar>(name); }
    std::filesystem::path StoreFile() const { return _folder / "prefs.sqlite3"; }

    void SubscribeRecorders() {
        const engine::Object* owner = &_auth->gameObject();
        ZarvoAuth::OnSignedIn.Add(Action([this] { _events.push_back("signedIn"); }, owner));
        ZarvoAuth::OnAuthError.Add(
            ActionOf<std::string>([this](std::string m) { _errors.push_back(m); }, owner));
        ZarvoAuth::OnRegistrationRequested.Add(ActionOf<std::string>(
            [this](std::string email) { _events.push_back("registrationRequested " + email); }, owner));
        ZarvoAuth::OnRegistered.Add(Action([this] { _events.push_back("registered"); }, owner));
        ZarvoUser::OnLoggedOut.Add(Action([this] { _events.push_back("loggedOut"); }, owner));
        ZarvoUser::OnUserUpdated.Add(ActionOf<const User*>(
            [this](const User* user) {
                _events.push_back(user != nullptr ? "user " + std::string(user->Username.value_or(""))
                                                  : "user none");
            },
            owner));
    }
    static void ClearRecorders() {
        ZarvoAuth::OnSignedIn.Clear();
        ZarvoAuth::OnAuthError.Clear();
        ZarvoAuth::OnRegistrationRequested.Clear();
        ZarvoAuth::OnRegistered.Clear();
        ZarvoUser::OnLoggedOut.Clear();
        ZarvoUser::OnUserUpdated.Clear();
    }

    // Steps frames until `done` holds, for at most `wallSec` of real time; false when it never did.
    bool StepUntil(const std::function<bool()>& done, double wallSec = 20.0) {
        const auto giveUp = std::chrono::steady_clock::now() +
                            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(wallSec));
        bwtest::StepUntil([this] { _flow->test.Step(); },
                          [&] { return done() || std::chrono::steady_clock::now() > giveUp; });
        return done();
    }
    bool Saw(const std::string& event) const {
        return std::find(_events.begin(), _events.end(), event) != _events.end();
    }
    bool SignedInAs(const std::string& username) {
        return StepUntil([&] {
            const User* user = ZarvoUser::GetUser();
            return ZarvoAuth::IsLogged() && user != nullptr && user->Username.value_or("") == username &&
                   !ZarvoUser::Notifications().empty();
        });
    }
    // A social player signs up under `username` through the login page.
    void SignUpSocially(const std::string& email, const std::string& username) {
        platform_sdk::StandInSettings::Current().email = email;
        _auth->LoginGoogle();
        ASSERT_TRUE(StepUntil([&] { return Saw("registrationRequested " + email); })) << Errors();
        _auth->Register(username, "");
        ASSERT_TRUE(SignedInAs(username)) << Errors();
    }
    std::string Errors() const {
        std::string all;
        for (const std::string& error : _errors) {
            all += error + "\n";
        }
        return all;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : platform_sdk::ProductAnalytics::Events()) {
            names.push_back(event.name);
        }
        return names;
    }
    // Every byte of the files in `folder`, to look for a secret in them.
    static std::string FolderBytes(const std::filesystem::path& folder) {
        std::string bytes;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                std::ifstream file(entry.path(), std::ios::binary);
                bytes.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            }
        }
        return bytes;
    }

    std::unique_ptr<engine::KeyValueStore> _store;
    std::unique_ptr<FlowWorld> _flow;
    engine::LogCapture _logs;
    ZarvoAuth* _auth = nullptr;
    ZarvoUser* _user = nullptr;
    std::vector<std::string> _events;
    std::vector<std::string> _errors;
};

} // namespace bw::test
