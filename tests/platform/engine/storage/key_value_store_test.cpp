/*
 * Tests the SQLite-backed KeyValueStore on real files: what survives a reopen, a killed writer or
 * an interrupted transaction, and how it falls back to memory when a file cannot be used. The
 * fixture gives each test its own temporary folder and gathers logged errors, so a test can demand
 * silence or exactly one message. Many tests close a store at the end of an inner block and open
 * the same path again, so that the values read back come from disk. The last one routes the static
 * PlayerPrefs calls into a store.
 */
#include "platform/engine/base/log.hpp"
#include "platform/engine/storage/key_value_store.hpp"
#include "platform/engine/storage/player_prefs.hpp"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

class KeyValueStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // folder can be taken from pattern only after the call.
        std::string pattern = (fs::path(testing::TempDir()) / "kv_store_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        _logSubscription = Log::Subscribe([this](const LogEntry& entry) {
            if (entry.level == LogLevel::Error) {
                errors.push_back(entry.text);
            }
        });
    }
    void TearDown() override {
        // The callback captures this fixture, so it has to go before the fixture does.
        Log::Unsubscribe(_logSubscription);
        fs::remove_all(folder);
    }

    fs::path folder;
    std::vector<std::string> errors;

private:
    Log::SubscriptionId _logSubscription = 0;
};

TEST_F(KeyValueStoreTest, ValuesSurviveAReopen) {
    // The "nested" folder does not exist yet; opening the store has to create it.
    const fs::path file = folder / "nested" / "prefs.sqlite3";
    // A key that would end the SQL string early if it were pasted into the statement's text. It
    // must come back as an ordinary key.
    const std::string awkwardKey = "x'); DROP TABLE entries; --";
    {
        KeyValueStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("BreezeWayCurrentLevelIndex", 25);
        store.SetFloat("volume", 0.35f);
        store.SetString("User", "{\"name\":\"Zoé\"}");
        store.SetString("empty", "");
        store.SetString(awkwardKey, "kept");
        // A second write to the same key replaces the first, so 26 is what the reopened store must
        // give.
        store.SetInt("BreezeWayCurrentLevelIndex", 26);
    }
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("BreezeWayCurrentLevelIndex"), 26);
    // Compared exactly, not approximately: a float has to come back from the file unchanged.
    EXPECT_EQ(reopened.GetFloat("volume"), 0.35f);
    EXPECT_EQ(reopened.GetString("User"), "{\"name\":\"Zoé\"}");
    EXPECT_TRUE(reopened.HasKey("empty"));
    // A stored empty string is a value, so the default must not take its place.
    EXPECT_EQ(reopened.GetString("empty", "default"), "");
    EXPECT_EQ(reopened.GetString(awkwardKey), "kept");
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeyValueStoreTest, MissingKeysAndOtherTypesGiveTheDefault) {
    KeyValueStore store(folder / "prefs.sqlite3");
    store.SetInt("count", 3);
    store.SetString("name", "rider");
    store.SetFloat("speed", 1.5f);

    EXPECT_EQ(store.GetInt("missing", -1), -1);
    EXPECT_EQ(store.GetString("missing", "none"), "none");
    // Reads do not convert between types: an int 3 read as a float gives the default 9, and below
    // the float 1.5 read as an int gives 4, not 1.
    EXPECT_EQ(store.GetFloat("count", 9.0f), 9.0f);
    EXPECT_EQ(store.GetInt("name", 7), 7);
    EXPECT_EQ(store.GetString("speed", "none"), "none");
    EXPECT_EQ(store.GetInt("speed", 4), 4);

    store.SetString("count", "three"); // a new write may change the type
    EXPECT_EQ(store.GetInt("count", 0), 0);
    EXPECT_EQ(store.GetString("count"), "three");
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAll) {
    const fs::path file = folder / "prefs.sqlite3";
    {
        KeyValueStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.DeleteKey("a");
        // Deleting a key that was never stored does nothing and must not disturb the others.
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("b"));
    }
    KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
}

// A value written as `length` copies of its own index's digit, so a torn write shows.
std::string Payload(int index) {
    // Both length and digit depend on the index: 12 gives 1000 + 5 * 300 = 2500 copies of '2'.
    // Successive writes to a slot thus differ in size as well as content, and a mix of two matches
    // neither.
    return std::string(1000 + index % 7 * 300, static_cast<char>('0' + index % 10));
}

TEST_F(KeyValueStoreTest, AKilledWriterLeavesEveryValueWhole) {
    const fs::path file = folder / "prefs.sqlite3";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    // The child never leaves this block: its loop has no exit, so it runs none of the checks below
    // and ends only by the signal.
    if (writer == 0) {
        close(ready[0]);
        KeyValueStore store(file);
        for (int i = 0;; ++i) {
            store.SetString("slot" + std::to_string(i % 5), Payload(i));
            store.SetInt("written", i);
            // Sent after both writes of round 50, so once the parent has read this byte, "written"
            // is at least 50 and all five slots are filled.
            if (i == 50) {
                (void)!write(ready[1], "x", 1); // well into the loop; keeps writing until killed
            }
        }
    }
    // With the parent's own write end closed, read returns 0 if the child dies early; left open,
    // it would wait forever.
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    close(ready[0]);
    kill(writer, SIGKILL);
    int status = 0;
    // Waits until the writer is really gone before the file is opened again, and the status proves
    // it was still looping when the signal came.
    waitpid(writer, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    KeyValueStore store(file);
    ASSERT_TRUE(store.IsPersistent());
    const int written = store.GetInt("written", -1);
    EXPECT_GE(written, 50);
    for (int slot = 0; slot < 5; ++slot) {
        const std::string value = store.GetString("slot" + std::to_string(slot));
        ASSERT_FALSE(value.empty()) << slot;
        const int digit = value[0] - '0';
        bool whole = false;
        // A slot is written before the counter, so it may be one round ahead: killed between the
        // two writes of round 53, "written" is 52 while slot 3 already holds Payload(53). The
        // search therefore goes past the counter, in steps of 5 because round i writes slot i % 5.
        for (int index = slot; index <= written + 5; index += 5) {
            whole = whole || (index % 10 == digit && value == Payload(index));
        }
        EXPECT_TRUE(whole) << "slot " << slot << " holds a torn value of " << value.size() << " bytes";
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeyValueStoreTest, ACorruptFileIsLeftAloneAndTheStoreWorksInMemory) {
    const fs::path file = folder / "prefs.sqlite3";
    const std::string garbage(4096, '\x5a');
    // The temporary stream closes here, so the store finds all 4096 bytes on disk.
    std::ofstream(file, std::ios::binary) << garbage;

    KeyValueStore store(file);
    EXPECT_FALSE(store.IsPersistent());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos);
    store.SetInt("level", 4);
    EXPECT_EQ(store.GetInt("level"), 4);

    std::ifstream in(file, std::ios::binary);
    // Compared after a SetInt, to show that writes made in memory mode do not reach the damaged
    // file either.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

TEST_F(KeyValueStoreTest, AnUnusablePathFallsBackToMemory) {
    std::ofstream(folder / "a_file") << "not a folder";
    // The parent of this path is a regular file, so no folder can be made there.
    KeyValueStore store(folder / "a_file" / "prefs.sqlite3");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(errors.size(), 1u);
    store.SetString("k", "v");
    EXPECT_EQ(store.GetString("k"), "v");
}

TEST_F(KeyValueStoreTest, TheStoreAndItsSideFilesAreForTheOwnerOnly) {
    const mode_t savedMask = umask(0); // the store's rights must not depend on the caller's mask
    const fs::path olderFile = folder / "older.sqlite3";
    for (const char* suffix : {"", "-wal"}) { // left world-readable by an older build
        std::ofstream(olderFile.string() + suffix);
        fs::permissions(olderFile.string() + suffix, fs::perms(0644));
    }
    const fs::path file = folder / "new" / "prefs.sqlite3";
    {
        KeyValueStore store(file);
        KeyValueStore older(olderFile);
        ASSERT_TRUE(store.IsPersistent());
        store.SetString("JWT", "token");
        older.SetString("JWT", "token");
        for (const fs::path& written : {file, olderFile}) {
            // Checked while both stores are open, because SQLite normally removes the "-wal" and
            // "-shm" files when the last connection closes.
            for (const char* suffix : {"", "-wal", "-shm"}) {
                const fs::path path = written.string() + suffix;
                ASSERT_TRUE(fs::exists(path)) << path;
                EXPECT_EQ(fs::status(path).permissions(), fs::perms(0600)) << path;
            }
        }
        EXPECT_EQ(fs::status(file.parent_path()).permissions(), fs::perms(0700));
    }
    // The mask belongs to the whole process, so later tests would otherwise create files under
    // mask 0.
    umask(savedMask);
}

TEST_F(KeyValueStoreTest, ATransactionKeepsAllItsWritesOrNone) {
    const fs::path file = folder / "prefs.sqlite3";
    {
        KeyValueStore store(file);
        store.SetInt("level", 5);
        store.Transaction([&] {
            store.SetInt("level", 6);
            store.Transaction([&] { store.SetString("level_check", "six"); }); // joins the outer one
            EXPECT_EQ(store.GetInt("level"), 6);                               // seen inside already
        });
        // The exception undoes both the new level and the deletion, then passes on to the caller:
        // the level stays 6 and "level_check" is still there after the reopen.
        EXPECT_THROW(store.Transaction([&] {
            store.SetInt("level", 7);
            store.DeleteKey("level_check");
            throw std::runtime_error("interrupted");
        }),
                     std::runtime_error);
        EXPECT_EQ(store.GetInt("level"), 6);
        store.SetInt("after", 1); // the store is usable again, outside any transaction
    }
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("level"), 6);
    EXPECT_EQ(reopened.GetString("level_check"), "six");
    EXPECT_EQ(reopened.GetInt("after"), 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeyValueStoreTest, AStoreWithoutAFileKeepsValuesInMemory) {
    KeyValueStore store;
    EXPECT_FALSE(store.IsPersistent());
    // Without a file the transaction must still run its body, and the write must stay.
    store.Transaction([&] { store.SetString("User", "{}"); });
    EXPECT_EQ(store.GetString("User"), "{}");
    EXPECT_TRUE(errors.empty());
}

TEST_F(KeyValueStoreTest, PlayerPrefsUsesTheStoreItIsGiven) {
    KeyValueStore store(folder / "prefs.sqlite3");
    PlayerPrefs::SetStore(&store);
    PlayerPrefs::SetInt("LastRank", 12);
    // The store is a local of this test, so PlayerPrefs must let go of its pointer before the
    // store is destroyed. The check then reads the store directly.
    PlayerPrefs::SetStore(nullptr);
    EXPECT_EQ(store.GetInt("LastRank"), 12);
}

} // namespace
} // namespace engine
