#pragma once

#include "app/breezeway/account_driver.hpp"
#include "app/breezeway/game_app.hpp"
#include "app/breezeway/local_environment.hpp"
#include "platform/engine/storage/key_value_store.hpp"
#include "platform/headless/ui_driver.hpp"
#include "tests/common/temp_folder.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace bw::test {

// The whole game in this process against the local backend (in this process too, over a database file of
// the test's), its progress and settings in a store file of the test's, its screens operated by a UiDriver
// as a player's finger would. The login page and the wallet app answer for the player, as in a headless run.
class GameScreensTest : public testing::Test {
protected:
    // The window's default size, the phone's upright shape.
    static constexpr int WINDOW_WIDTH = 540;
    static constexpr int WINDOW_HEIGHT = 960;

    void SetUp() override;
    void TearDown() override;

    // The game starts (again) over the test's store, reaches the home state and applies the account's
    // sign-in there, as a headless run does.
    void StartGame(const AccountOptions& account = {});
    void StopGame();
    // Between the game's making and its start, and before its end: where a window comes and goes.
    virtual void OnGameMade() {}
    virtual void OnGameStopping() {}

    // A stored variable of the game scene by its asset name.
    template <class Var>
    Var& Asset(const std::string& name) {
        Var* found = _app->world().world().FindAsset<Var>(name);
        if (found == nullptr) {
            throw std::runtime_error("the game scene has no asset " + name);
        }
        return *found;
    }
    static AccountOptions SignUp(const std::string& provider, const std::string& email,
                                 const std::string& username) {
        return {.signIn = provider, .email = email, .username = username};
    }

    std::optional<bwtest::TempFolder> _folder;
    std::unique_ptr<LocalEnvironment> _environment;
    std::unique_ptr<engine::KeyValueStore> _store;
    std::unique_ptr<GameApp> _app;
    std::unique_ptr<AccountDriver> _account;
    std::unique_ptr<engine::UiDriver> _ui;
};

} // namespace bw::test
