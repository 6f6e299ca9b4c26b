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
    const std::string apiKey = ApiKey();
    const std::string encryptionKey = _backend->Secrets().encryptionKey;

    Restart();
    EXPECT_EQ(ApiKey(), apiKey);
    EXPECT_EQ(_backend->Secrets().encryptionKey, encryptionKey);
    EXPECT_EQ(std::string(Me(token).Username.value_or("")), "keeper");
    EXPECT_EQ(PatchScore(token, std::string(*level.Id), 77).status, 200);
    EXPECT_EQ(
        Send("PATCH", "/api/orders/" + std::string(*order.Id) + "/confirm", R"({"provider": "zarvo"})", token)
            .status,
        200);

    Restart();
    EXPECT_EQ(PatchScore(token, std::string(*level.Id), 78).status, 409);
    const User me = Me(token);
    EXPECT_EQ(me.Zips, 5077);
    EXPECT_EQ(me.Gems, 0);
    EXPECT_FALSE(SignInWallet(wallet).empty());
    EXPECT_EQ(Send("GET", "/api/games/game-weeks?live=true").Json().size(), 1u);
}

} // namespace
} // namespace bw::test
