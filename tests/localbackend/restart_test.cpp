/*
 * Checks what outlives a restart of the backend. The tests create state through requests, call
 * Restart and then present the same tokens and ids again. With a database file these must go on
 * working; with the file name cleared, nothing is written and the old token is refused.
 */
#include "tests/localbackend/backend_fixture.hpp"

namespace bw::test {
namespace {

class RestartTest : public BackendFixture {};

TEST_F(RestartTest, RestartKeepsAccountsLevelsOrdersAndKeys) {
    const TestWallet wallet(60);
    const std::string token = SignUpWallet(wallet, "keeper");
    const auto level = Decode<SoloLevel>(StartLevel(token, {{"avatarRarity", "common"}}));
    const auto order = Decode<Order>(
        Send("POST", "/api/orders",
             R"({"type": "skin_epic", "provider": "zarvo", "gameName": "breezeway", "quantity": 1})", token));
    // Both keys are copied before the restart, so the comparison is with the values of the first
    // run.
    const std::string apiKey = ApiKey();
    const std::string encryptionKey = _backend->Secrets().encryptionKey;

    Restart();
    EXPECT_EQ(ApiKey(), apiKey);
    EXPECT_EQ(_backend->Secrets().encryptionKey, encryptionKey);
    EXPECT_EQ(std::string(Me(token).Username.value_or("")), "keeper");
    // The level and the order were begun before the restart; both can be finished only if their
    // ids and open state were stored.
    EXPECT_EQ(PatchScore(token, std::string(*level.Id), 77).status, 200);
    EXPECT_EQ(
        Send("PATCH", "/api/orders/" + std::string(*order.Id) + "/confirm", R"({"provider": "zarvo"})", token)
            .status,
        200);

    Restart();
    // The level got its score before this second restart, so another one is a conflict: that it is
    // finished has been stored too.
    EXPECT_EQ(PatchScore(token, std::string(*level.Id), 78).status, 409);
    const User me = Me(token);
    EXPECT_EQ(me.Zips, 5077);
    EXPECT_EQ(me.Gems, 0);
    EXPECT_FALSE(SignInWallet(wallet).empty());
    EXPECT_EQ(Send("GET", "/api/games/game-weeks?live=true").Json().size(), 1u);
}

TEST_F(RestartTest, TheDatabaseFileIsForItsOwnerOnly) {
    // In write-ahead mode SQLite keeps recent changes in the -wal file and its index in -shm, so
    // the contents need the same protection there. A file that does not exist fails the comparison
    // as well.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path file = (_folder / "backend.sqlite").string() + suffix;
        EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0600)) << file;
    }
}

// Without a data folder the backend gets no database file and keeps everything in memory.
class InMemoryBackendTest : public BackendFixture {
    void Configure(LocalBackendOptions& options) override { options.databaseFile.clear(); }
};

TEST_F(InMemoryBackendTest, NothingIsWrittenAndARestartForgetsEverything) {
    const std::string token = SignUpWallet(TestWallet(61), "visitor");
    EXPECT_EQ(std::string(Me(token).Username.value_or("")), "visitor");
    EXPECT_TRUE(std::filesystem::is_empty(_folder));

    Restart();
    EXPECT_EQ(Send("GET", "/api/auth/me", {}, token).status, 401); // the token secret went with the rest
    EXPECT_FALSE(SignUpWallet(TestWallet(61), "visitor").empty()); // the name is free again
}

} // namespace
} // namespace bw::test
