#include "platform/headless/log_capture.hpp"
#include "platform/sdk/token_key.hpp"
#include "tests/platform/sdk/temp_folder.hpp"

#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform_sdk {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class TokenKeyTest : public ::testing::Test {
protected:
    CryptoPP::SecByteBlock Obtain() { return TokenKey::Obtain(places); }
    std::filesystem::path KeyPath() const { return folder.Path() / TokenKey::FILE_NAME; }

    test::TempFolder folder;
    TokenKeyPlaces places{false, folder.Path(), std::chrono::milliseconds(300)};
    LogCapture log;
};

TEST_F(TokenKeyTest, WithoutASessionBusTheDataFolderKeepsTheKey) {
    const CryptoPP::SecByteBlock first = Obtain();
    EXPECT_EQ(log.Count(LogLevel::Message,
                        "Token key: kept in " + KeyPath().string() + " (no Secret Service: no session bus)"),
              1);
    EXPECT_EQ(test::Permissions(KeyPath()), 0600u);
    EXPECT_EQ(Obtain(), first);
}

TEST_F(TokenKeyTest, WithoutAPlaceToKeepItTheKeyLastsTheRun) {
    places.dataFolder.reset();
    const CryptoPP::SecByteBlock first = Obtain();
    EXPECT_EQ(log.Count(LogLevel::Warning, "Token key: kept in memory for this run"), 1);
    EXPECT_TRUE(log.Contains("no session bus; no data folder"));
    EXPECT_NE(Obtain(), first);

    log.Clear();
    std::ofstream(folder.Path() / "blocked") << "a file where the folder should be";
    places.dataFolder = folder.Path() / "blocked";
    EXPECT_EQ(Obtain().size(), 32u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Token key: kept in memory for this run"), 1);
    EXPECT_TRUE(log.Contains((folder.Path() / "blocked" / TokenKey::FILE_NAME).string()));
}

TEST_F(TokenKeyTest, TheKeyNeverReachesTheLog) {
    const CryptoPP::SecByteBlock key = Obtain();
    std::string hex;
    CryptoPP::StringSource(key, key.size(), true, new CryptoPP::HexEncoder(new CryptoPP::StringSink(hex)));
    const std::string raw(reinterpret_cast<const char*>(key.data()), key.size());
    ASSERT_FALSE(log.entries().empty());
    for (const engine::LogEntry& entry : log.entries()) {
        EXPECT_EQ(entry.text.find(raw), std::string::npos);
        EXPECT_EQ(entry.text.find(hex.substr(0, 16)), std::string::npos);
    }
}

// A session bus that is named but does not serve: the key goes to the data folder all the same.
class UnansweredBusTest : public TokenKeyTest {
protected:
    void SetUp() override {
        places.sessionBus = true;
        setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socketPath.string()).c_str(), 1);
    }
    void TearDown() override {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        if (listener >= 0) {
            close(listener);
        }
    }
    // Accepts connections into its backlog and never says a word, as a hung bus would.
    void ListenSilently() {
        listener = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
        ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(listen(listener, 4), 0);
    }

    std::filesystem::path socketPath = folder.Path() / "bus";
    int listener = -1;
};

TEST_F(UnansweredBusTest, NoBusBehindTheAddress) {
    const CryptoPP::SecByteBlock key = Obtain();
    EXPECT_EQ(
        log.Count(LogLevel::Message, "Token key: kept in " + KeyPath().string() + " (no Secret Service: "),
        1);
    EXPECT_EQ(Obtain(), key);
}

TEST_F(UnansweredBusTest, ABusThatNeverAnswers) {
    ListenSilently();
    Obtain();
    EXPECT_EQ(log.Count(LogLevel::Message, "Token key: kept in " + KeyPath().string() +
                                               " (no Secret Service: no answer in time)"),
              1);
}

} // namespace
} // namespace platform_sdk
