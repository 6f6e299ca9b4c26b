#include "tests/app/game_screens_fixture.hpp"

#include "flow/game_state.hpp"
#include "platform/engine/input/device.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/storage/player_prefs.hpp"
#include "platform/sdk/stand_in_settings.hpp"

#include <cstdlib>

namespace bw::test {
namespace {

// The installation's token key is made once per process: in a folder of this test run, never the user's
// data folder or their Secret Service.
void KeepTheGamesDataInATemporaryFolder() {
    static const bwtest::TempFolder folder("bw-game-screens-data");
    ::setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::unsetenv("BW_LOCAL_SETTINGS");
}

} // namespace

void GameScreensTest::SetUp() {
    KeepTheGamesDataInATemporaryFolder();
    _folder.emplace("bw-game-screens");
    _environment =
        StartLocalEnvironment({.settingsFile = {}, .databaseFile = _folder->path() / "backend.sqlite"});
    ASSERT_NE(_environment, nullptr);
}

void GameScreensTest::TearDown() {
    StopGame();
    engine::Application::Reset();
    platform_sdk::StandInSettings::Current().answerPagesThemselves = false;
    // After the world whose transport talks to it.
    _environment.reset();
    _folder.reset();
}

void GameScreensTest::StartGame(const AccountOptions& account) {
    StopGame();
    platform_sdk::StandInSettings& standIns = platform_sdk::StandInSettings::Current();
    standIns.answerPagesThemselves = true;
    standIns.email = account.email;
    standIns.walletName = account.email;
    engine::Screen::SetSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    _store = std::make_unique<engine::KeyValueStore>(_folder->path() / "store.sqlite");
    engine::PlayerPrefs::SetStore(_store.get());
    _app = std::make_unique<GameApp>(1, std::string(BW_SOURCE_DIR) + "/assets");
    // Listening before the start, which may sign in by itself with a stored token.
    _account = std::make_unique<AccountDriver>(_app->world(), account);
    _ui = std::make_unique<engine::UiDriver>(_app->world());
    OnGameMade();
    ASSERT_TRUE(_app->Start());
    ASSERT_TRUE(
        _ui->WaitUntil([] { return GameState::CurrentState() == GameState::ZarvoPlay(); }, "the home state"));
    ASSERT_TRUE(_account->ApplySignIn());
}

void GameScreensTest::StopGame() {
    if (_app != nullptr) {
        OnGameStopping();
    }
    _ui.reset();
    _app.reset();
    _account.reset();
    engine::PlayerPrefs::SetStore(nullptr);
    _store.reset();
}

} // namespace bw::test
