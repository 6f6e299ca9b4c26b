#pragma once

#include "platform/engine/storage/key_value_store.hpp"
#include "platform/engine/storage/player_prefs.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace bw::test {

// A real store file in a temporary folder, installed as the game's store while it lives.
class TempPrefsStore {
public:
    TempPrefsStore()
        : _path(std::filesystem::temp_directory_path() /
                ("bw_game_prefs_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite3")) {
        std::filesystem::remove(_path);
        Reopen();
    }
    TempPrefsStore(const TempPrefsStore&) = delete;
    TempPrefsStore& operator=(const TempPrefsStore&) = delete;
    ~TempPrefsStore() {
        engine::PlayerPrefs::SetStore(nullptr);
        _store.reset();
        std::filesystem::remove(_path);
    }

    // Closes and opens the file again, as a restart of the game would.
    void Reopen() {
        engine::PlayerPrefs::SetStore(nullptr);
        _store.reset();
        _store.emplace(_path);
        engine::PlayerPrefs::SetStore(&*_store);
    }

private:
    std::filesystem::path _path;
    std::optional<engine::KeyValueStore> _store;
};

} // namespace bw::test
