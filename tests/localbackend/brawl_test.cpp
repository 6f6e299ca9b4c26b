/*
 * Plays brawls through the raw HTTP interface, from the bet to the paid reward. A player starts a
 * level with a brawl type, sends an encrypted score and claims once the brawl has ended. One
 * fixture leaves computer rivals on, so a single score finishes the brawl; the other turns them
 * off, so six accounts have to play. Balances are compared after the steps that charge or pay.
 */
#include "tests/localbackend/backend_fixture.hpp"

namespace bw::test {
namespace {

class BrawlTest : public BackendFixture {};

TEST_F(BrawlTest, BetIsChargedAndComputerRivalsFinishTheBrawl) {
    const std::string token = SignUpWallet(TestWallet(20), "brawler");
    EXPECT_EQ(StartLevel(token, {{"brawlTypeId", "no-such-type"}}).status, 404);
    const auto start = StartLevel(token, {{"brawlTypeId", "limited-zip-500"}});
    ASSERT_EQ(start.status, 200) << start.body;
    // A new account holds 5000 zips, so one bet of 500 leaves 4500. The refused unknown type
    // before it has cost nothing.
    EXPECT_EQ(Me(token).Zips, 4500);
    const auto level = Decode<BrawlLevel>(start);
    ASSERT_TRUE(level.Brawl && level.BrawlType);
    EXPECT_EQ(level.BrawlType->BetAmount, 500);
    const std::string brawlId(*level.Brawl->Id);
    // Claiming before the player has scored gives 404, unlike the repeated claim further down,
    // which gives 409.
    EXPECT_EQ(Send("POST", "/api/games/breezeway/brawls/" + brawlId + "/claim", {}, token).status, 404);

    // 2000 beats every computer rival (40 to 439), so the player is first.
    const auto finished = Decode<BrawlLevel>(PatchScore(token, std::string(*level.Id), 2000));
    ASSERT_TRUE(finished.Brawl && finished.Brawl->Levels);
    const auto& levels = *finished.Brawl->Levels;
    // The player and five computer rivals. The end date checked below shows that this one score
    // closed the brawl.
    ASSERT_EQ(levels.size(), 6u);
    EXPECT_EQ(std::string(levels[0].User->Username.value_or("")), "brawler");
    EXPECT_FALSE(finished.Brawl->EndDate.IsMin());

    const auto claim = Send("POST", "/api/games/breezeway/brawls/" + brawlId + "/claim", {}, token);
    ASSERT_EQ(claim.status, 200) << claim.body;
    const auto reward = Decode<BrawlReward>(claim);
    EXPECT_EQ(reward.Position, 1);
    EXPECT_EQ(std::string(reward.Amount.value_or("")), "1500");
    // The score itself is paid out in zips besides the reward: 4500 + 2000 + 1500 = 8000.
    EXPECT_EQ(Me(token).Zips, 4500 + 2000 + 1500);
    EXPECT_EQ(Send("POST", "/api/games/breezeway/brawls/" + brawlId + "/claim", {}, token).status, 409);

    const auto notifications = Send("GET", "/api/notifications", {}, token);
    std::vector<Notification> list;
    ASSERT_TRUE(FromJson(notifications.body, list)) << notifications.body;
    const auto results = std::find_if(list.begin(), list.end(), [](const Notification& n) {
        return n.Type == NotificationType::BrawlResultsAreOut;
    });
    ASSERT_NE(results, list.end());
    ASSERT_TRUE(results->Brawl);
    EXPECT_EQ(std::string(results->Brawl->Id.value_or("")), brawlId);
    const std::string path = "/api/notifications/" + std::string(*results->Id);
    // A notification can be marked as read but not set back to unread.
    EXPECT_EQ(Send("PATCH", path, R"({"read": false})", token).status, 400);
    // Read again later, the notification still opens the brawl's results.
    const auto read = Decode<Notification>(Send("PATCH", path, R"({"read": true})", token));
    EXPECT_TRUE(read.Read);
    ASSERT_TRUE(read.Brawl);
    EXPECT_EQ(std::string(read.Brawl->Id.value_or("")), brawlId);
    ASSERT_TRUE(read.Brawl->Levels);
    EXPECT_EQ(read.Brawl->Levels->size(), 6u);
}

// Two bets use up the gems of a new account. The third is refused with 402 and leaves the balance
// at 0 instead of taking it below.
TEST_F(BrawlTest, UnaffordableBetIsRefused) {
    const std::string token = SignUpWallet(TestWallet(21), "poor");
    EXPECT_EQ(StartLevel(token, {{"brawlTypeId", "epic-gem-50"}}).status, 200);
    EXPECT_EQ(StartLevel(token, {{"brawlTypeId", "epic-gem-50"}}).status, 200);
    EXPECT_EQ(StartLevel(token, {{"brawlTypeId", "epic-gem-50"}}).status, 402);
    EXPECT_EQ(Me(token).Gems, 0);
}

// Without computer rivals a brawl stays open until real accounts have filled it and played.
class HumanBrawlTest : public BackendFixture {
    void Configure(LocalBackendOptions& options) override { options.computerRivalsInBrawls = false; }
};

TEST_F(HumanBrawlTest, SixPlayersShareABrawlThatEndsWhenAllHavePlayed) {
    std::vector<std::string> tokens;
    std::vector<BrawlLevel> levels;
    // Seven accounts with seeds 30 to 36: the first six fill one brawl and the seventh is put into
    // another.
    for (int i = 0; i < 7; ++i) {
        tokens.push_back(
            SignUpWallet(TestWallet(static_cast<std::uint8_t>(30 + i)), "player" + std::to_string(i)));
        levels.push_back(
            Decode<BrawlLevel>(StartLevel(tokens.back(), {{"brawlTypeId", "limited-zip-1000"}})));
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(*levels[i].BrawlId, *levels[0].BrawlId);
    }
    EXPECT_NE(*levels[6].BrawlId, *levels[0].BrawlId);

    // Scores run from 100 to 600. Each answer lists the levels played so far, so after the third
    // score there are three, and the end date stays unset until the sixth.
    for (int i = 0; i < 6; ++i) {
        const auto answer =
            Decode<BrawlLevel>(PatchScore(tokens[i], std::string(*levels[i].Id), 100 * (i + 1)));
        EXPECT_EQ(answer.Brawl->Levels->size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(answer.Brawl->EndDate.IsMin(), i < 5);
    }
    // player5 scored best, player0 worst; three places are paid.
    const std::string claim = "/api/games/breezeway/brawls/" + std::string(*levels[0].BrawlId) + "/claim";
    // With 600, 500 and 400 points, player5, player4 and player3 take the paid places. Player0
    // took part but came sixth, hence 409; player6 belongs to another brawl, hence 404.
    EXPECT_EQ(Decode<BrawlReward>(Send("POST", claim, {}, tokens[3])).Position, 3);
    EXPECT_EQ(Send("POST", claim, {}, tokens[0]).status, 409);
    EXPECT_EQ(Send("POST", claim, {}, tokens[6]).status, 404);
}

} // namespace
} // namespace bw::test
