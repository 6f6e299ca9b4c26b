#include "platform/engine/math/random.hpp"
#include "platform/engine/storage/key_value_store.hpp"
#include "platform/engine/storage/player_prefs.hpp"
#include "tests/common/sqlite_kill_switch.hpp"
#include "toolbox/encrypted_prefs.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using bw::EncryptedPrefs;
using engine::KeyValueStore;
using engine::PlayerPrefs;

// One stored entry saved over an older value of itself.
struct Entry {
    std::string name;
    std::function<void(bool next)> write;
    std::function<std::string()> read; // the value read back as text; "default" when its checks fail
    std::string before;
    std::string after;
};

std::string HexText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// A game killed while it saves finds each entry as it was before or after the save, never at its
// default: the save is killed once at every file-changing call SQLite makes for it, closing included.
class EncryptedPrefsCrashTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t SALT_SEED = 14;

    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "prefs_crash_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
    }
    void TearDown() override {
        PlayerPrefs::SetStore(nullptr);
        fs::remove_all(_folder);
    }

    // A store file holding only the older value, closed (so its log is folded into it).
    fs::path Fresh(const Entry& entry) {
        const fs::path file = _folder / "prefs.sqlite3";
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::remove(file.string() + suffix);
        }
        KeyValueStore store(file);
        PlayerPrefs::SetStore(&store);
        engine::Random::Seed(SALT_SEED);
        entry.write(false);
        PlayerPrefs::SetStore(nullptr);
        return file;
    }

    // Saves the newer value over the older one in a fresh store; killed at call killAt (0: never).
    static void Save(const fs::path& file, const Entry& entry, int killAt) {
        KeyValueStore store(file);
        PlayerPrefs::SetStore(&store);
        // The same salt every time: SQLite skips rewriting an unchanged salt index, which would change the
        // calls from one run to the next.
        engine::Random::Seed(SALT_SEED);
        bwtest::SqliteKillSwitch::Arm(killAt);
        entry.write(true);
        PlayerPrefs::SetStore(nullptr);
    }

    static std::string ReadBack(const fs::path& file, const Entry& entry) {
        KeyValueStore store(file);
        PlayerPrefs::SetStore(&store);
        std::string value = entry.read();
        PlayerPrefs::SetStore(nullptr);
        return value;
    }

    bwtest::SqliteKillSwitch _killSwitch;
    fs::path _folder;
};

TEST_F(EncryptedPrefsCrashTest, AKillAtAnyPointOfASaveKeepsTheOldOrTheNewValue) {
    const std::string record = "{\"username\":\"" + std::string(6000, 'r') + "\"}"; // spans several pages
    const Entry entries[] = {
        {"level index", [](bool next) { EncryptedPrefs::SetInt("BreezeWayCurrentLevelIndex", next ? 6 : 5); },
         [] { return std::to_string(EncryptedPrefs::GetInt("BreezeWayCurrentLevelIndex", -1)); }, "5", "6"},
        {"double in two halves",
         [](bool next) { EncryptedPrefs::SetDouble("double_best", next ? -2.75e300 : 1.5); },
         [] {
             const double value = EncryptedPrefs::GetDouble("double_best", 0.0);
             return value == 0.0 ? std::string("default") : HexText(value);
         },
         HexText(1.5), HexText(-2.75e300)},
        {"user record",
         [&record](bool next) {
             EncryptedPrefs::SetString("User", next ? record : "{\"username\":\"old\"}");
         },
         [] { return EncryptedPrefs::GetString("User", "default"); }, "{\"username\":\"old\"}", record},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.name);
        const fs::path file = Fresh(entry);
        Save(file, entry, 0);
        const int calls = bwtest::SqliteKillSwitch::Calls();
        ASSERT_EQ(ReadBack(file, entry), entry.after);
        ASSERT_GT(calls, 0);

        int keptBefore = 0;
        int keptAfter = 0;
        for (int killAt = 1; killAt <= calls; ++killAt) {
            Fresh(entry);
            const pid_t saver = fork();
            ASSERT_GE(saver, 0);
            if (saver == 0) {
                Save(file, entry, killAt);
                _exit(0); // not reached: the kill switch fires first
            }
            int status = 0;
            ASSERT_EQ(waitpid(saver, &status, 0), saver);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill at call " << killAt;

            const std::string value = ReadBack(file, entry);
            keptBefore += value == entry.before;
            keptAfter += value == entry.after;
            EXPECT_TRUE(value == entry.before || value == entry.after)
                << "killed at call " << killAt << " of " << calls << ": reads " << value.substr(0, 40);
        }
        EXPECT_GT(keptBefore, 0) << "no kill came before the commit";
        EXPECT_GT(keptAfter, 0) << "no kill came after the commit";
    }
}

} // namespace
