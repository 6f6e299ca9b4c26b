/*
 * Plays levels against the backend over HTTP: a player signs up, starts a solo or tournament
 * level, and sends the score as an encrypted ticket bound to the level's id. Solo scores pay zips,
 * while tournaments charge an entry price and answer with the player's place and neighbours. A
 * second fixture configures a week that is already over to check that its tournaments are closed.
 * The expected balances start from the 5000 zips a new player has.
 */
#include "tests/localbackend/backend_fixture.hpp"

namespace bw::test {
namespace {

class LevelTest : public BackendFixture {};

TEST_F(LevelTest, SoloLevelTakesOneValidScore) {
    const std::string token = SignUpWallet(TestWallet(10), "runner");
    const auto start = StartLevel(token, {{"avatarRarity", "limited"}});
    ASSERT_EQ(start.status, 200) << start.body;
    const auto solo = Decode<SoloLevel>(start);
    EXPECT_EQ(solo.AvatarRarity, Rarity::Limited);
    const std::string id(*solo.Id);

    // A second level of the same player, so a ticket made for it is wrong only in the level it
    // names.
    const auto other = Decode<SoloLevel>(StartLevel(token, {{"avatarRarity", "common"}}));
    std::string tampered = EncryptedScore(id, 120);
    // Picks a letter that surely differs from the present one: 'A' becomes 'B', and anything else
    // becomes 'A'. The length stays the same.
    tampered[30] = tampered[30] == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string encrypted;
        int status;
    };
    const std::vector<Case> refused{
        {"tampered", tampered, 400},
        {"not base64", "!!!!", 400},
        {"another level's ticket", EncryptedScore(std::string(*other.Id), 120), 400},
        {"score out of bounds", EncryptedScore(id, 100001), 400},
        {"negative score", EncryptedScore(id, -1), 400},
    };
    // Each refused ticket must leave the level open, since the valid score below goes to the same
    // id.
    for (const auto& c : refused) {
        const auto reply = Send("PATCH", "/api/games/breezeway/levels/" + id,
                                nlohmann::json{{"encryptedScore", c.encrypted}}.dump(), token);
        EXPECT_EQ(reply.status, c.status) << c.name;
    }

    const auto posted = PatchScore(token, id, 120);
    ASSERT_EQ(posted.status, 200) << posted.body;
    EXPECT_EQ(Decode<SoloLevel>(posted).Score, 120);
    // The 5000 zips at the start plus 120 for the score.
    EXPECT_EQ(Me(token).Zips, 5120);
    // The level has its score, so a higher one is refused and pays nothing.
    EXPECT_EQ(PatchScore(token, id, 300).status, 409);
    EXPECT_EQ(Me(token).Zips, 5120);
}

TEST_F(LevelTest, LevelOfAnotherPlayerCannotBePatched) {
    const std::string owner = SignUpWallet(TestWallet(11), "owner");
    const std::string thief = SignUpWallet(TestWallet(12), "thief");
    const auto level = Decode<SoloLevel>(StartLevel(owner, {{"avatarRarity", "common"}}));
    // The answer is 404, as for a level that does not exist, so it does not reveal that the id is
    // real. The owner's 200 below shows that the attempt did not use up the level.
    EXPECT_EQ(PatchScore(thief, std::string(*level.Id), 50).status, 404);
    EXPECT_EQ(PatchScore(owner, std::string(*level.Id), 50).status, 200);
}

TEST_F(LevelTest, TournamentChargesTheEntryPriceAndRanksThePlayer) {
    const std::string token = SignUpWallet(TestWallet(13), "champion");
    EXPECT_EQ(StartLevel(token, {{"tournamentId", "no-such-tournament"}}).status, 404);

    const auto common =
        Decode<TournamentLevel>(StartLevel(token, {{"tournamentId", LiveTournamentId("common")}}));
    // Entry to the common tournament costs nothing.
    EXPECT_EQ(Me(token).Zips, 5000);
    const auto limited = StartLevel(token, {{"tournamentId", LiveTournamentId("limited")}});
    ASSERT_EQ(limited.status, 200);
    // The limited one costs 2000, taken at the start of the level: 5000 - 2000 = 3000.
    EXPECT_EQ(Me(token).Zips, 3000);
    // The epic price is above the 3000 left, so entry is refused and the balance stays as it was.
    EXPECT_EQ(StartLevel(token, {{"tournamentId", LiveTournamentId("epic")}}).status, 402);
    EXPECT_EQ(Me(token).Zips, 3000);

    // The seeded rivals score 50 to 949; 10000 is first, 0 is last.
    const auto best = Decode<TournamentLevel>(PatchScore(token, std::string(*common.Id), 10000));
    EXPECT_EQ(best.Position, 1);
    ASSERT_TRUE(best.Scores);
    // The answer carries three entries around the player. With nobody above the first place, the
    // window slides down to places 1, 2 and 3.
    ASSERT_EQ(best.Scores->size(), 3u) << "the first sees the two below";
    EXPECT_EQ(std::string((*best.Scores)[0].User->Username.value_or("")), "champion");
    EXPECT_EQ((*best.Scores)[1].Position, 2);
    EXPECT_EQ((*best.Scores)[2].Position, 3);

    const auto ranking = Send("GET", "/api/games/breezeway/levels?live=true&tournamentRarity=common");
    std::vector<TournamentLevel> levels;
    ASSERT_TRUE(FromJson(ranking.body, levels));
    // The 36 seeded rivals and this player.
    ASSERT_EQ(levels.size(), 37u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Places count up from 1 without gaps, while the score check allows equal neighbours.
        EXPECT_EQ(levels[i].Position, static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_GE(levels[i - 1].Score, levels[i].Score);
        }
        EXPECT_FALSE(levels[i].User->Email) << "other players' emails stay private";
    }
    EXPECT_EQ(std::string(levels[0].User->Username.value_or("")), "champion");
}

TEST_F(LevelTest, LowScoreStandsBetweenItsNeighbours) {
    const std::string token = SignUpWallet(TestWallet(14), "middle");
    const auto level =
        Decode<TournamentLevel>(StartLevel(token, {{"tournamentId", LiveTournamentId("common")}}));
    // A score of 500 lies inside the rivals' range, so the player has somebody on both sides and
    // stands in the middle of the three.
    const auto answer = Decode<TournamentLevel>(PatchScore(token, std::string(*level.Id), 500));
    ASSERT_TRUE(answer.Scores && answer.Position);
    ASSERT_EQ(answer.Scores->size(), 3u);
    const auto& scores = *answer.Scores;
    EXPECT_EQ(std::string(scores[1].User->Username.value_or("")), "middle");
    // Ties are allowed on both sides, because a rival may have exactly 500 too.
    EXPECT_GE(scores[0].Score, 500);
    EXPECT_LE(scores[2].Score, 500);
    EXPECT_EQ(scores[0].Position, *answer.Position - 1);
    EXPECT_EQ(scores[2].Position, *answer.Position + 1);
}

TEST_F(LevelTest, TheLastSeesTheTwoAboveIt) {
    const std::string token = SignUpWallet(TestWallet(15), "lantern");
    const auto level =
        Decode<TournamentLevel>(StartLevel(token, {{"tournamentId", LiveTournamentId("common")}}));
    const auto answer = Decode<TournamentLevel>(PatchScore(token, std::string(*level.Id), 0));
    ASSERT_TRUE(answer.Scores && answer.Position);
    ASSERT_EQ(answer.Scores->size(), 3u);
    const auto& scores = *answer.Scores;
    EXPECT_EQ(std::string(scores[2].User->Username.value_or("")), "lantern");
    // Last of the 37, so the window slides up and shows places 35, 36 and 37, with the player at
    // index 2.
    EXPECT_EQ(*answer.Position, 37);
    EXPECT_EQ(scores[0].Position, 35);
    EXPECT_GE(scores[0].Score, scores[1].Score);
}

class ClosedWeekTest : public BackendFixture {
    // The week ran from eight days ago to one day ago, so it is over whatever the time of the test
    // run.
    void Configure(LocalBackendOptions& options) override {
        const auto now = std::chrono::system_clock::now();
        options.gameWeekStart = now - std::chrono::hours(24 * 8);
        options.gameWeekEnd = now - std::chrono::hours(24);
    }
};

TEST_F(ClosedWeekTest, TournamentOfAFinishedWeekIsClosed) {
    const std::string token = SignUpWallet(TestWallet(15), "late");
    // A live week is configured as over, so no week is served live and its tournaments refuse plays.
    EXPECT_EQ(Send("GET", "/api/games/game-weeks?live=true").Json().size(), 0u);
    // The tournament's id contains the week's first day, so this must go back by the same eight
    // days as Configure does.
    const auto now = std::chrono::system_clock::now() - std::chrono::hours(24 * 8);
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    // The id uses the UTC date; local time could give the neighbouring day and thus an unknown id.
    gmtime_r(&t, &utc);
    char id[64];
    std::strftime(id, sizeof id, "week-%Y%m%d-common", &utc);
    // A 409 and not a 404: the backend knows the tournament but no longer takes plays for it.
    EXPECT_EQ(StartLevel(token, {{"tournamentId", id}}).status, 409);
}

} // namespace
} // namespace bw::test
