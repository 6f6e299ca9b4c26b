/*
 * Checks the ranking row and the podium panel against records that really came from the local
 * backend. Set-up loads the test scene, signs a user up and waits until ZarvoGames holds the game
 * and the brawl types. The tests then fill the row place by place and compare its labels with the
 * same records. ZarvoGames and ZarvoRarity keep static state, so both are reset before and after a
 * test.
 */
#include "sdk/api/api_games.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "tests/ui/account/account_screen_fixture.hpp"
#include "tests/ui/competition/rank_rows_scene.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace bw::test {
namespace {

// The rows filled from the local backend's catalogue and live levels, as the ranking and brawl screens fill
// them: the records come decoded from the wire, their kind from its "type".
class RankRowsBackendTest : public AccountScreenFixture {
protected:
    void SetUp() override {
        AccountScreenFixture::SetUp();
        ZarvoGames::Reset();
        ZarvoRarity::Reset();
        _scene = RankRowsScene::LoadInto(_flow->test.world().activeScene());
        ASSERT_NE(_scene.row, nullptr);
        SignUpSocially("gus@example.com", "gus");
        _flow->test.Add<ZarvoGames>("Zarvo Games");
        // Both must be there before a test body runs: prizes are looked up in them, and the brawl
        // test dereferences brawlTypes.
        ASSERT_TRUE(StepUntil([] { return ZarvoGames::game && ZarvoGames::brawlTypes; })) << Errors();
    }
    void TearDown() override {
        ZarvoGames::Reset();
        ZarvoRarity::Reset();
        AccountScreenFixture::TearDown();
    }

    // The live levels of a mode, best first.
    std::vector<TournamentLevel> LiveLevels(Rarity rarity) {
        // Empty means that no answer has come yet. A failed request stores an empty list instead,
        // so the wait below ends in that case too.
        std::optional<std::vector<TournamentLevel>> levels;
        ZarvoGames::Instance().StartCoroutine(
            APIGames::GetLevels(rarity, [&levels](std::optional<RecordList<TournamentLevel>> answer) {
                levels.emplace(answer ? std::vector<TournamentLevel>(answer->begin(), answer->end())
                                      : std::vector<TournamentLevel>{});
            }));
        // EXPECT, because a gtest ASSERT cannot stand in a function that returns a value. After a
        // timeout the list is empty and the caller's size check stops the test.
        EXPECT_TRUE(StepUntil([&levels] { return levels.has_value(); })) << Errors();
        std::vector<TournamentLevel> sorted = levels.value_or(std::vector<TournamentLevel>{});
        std::ranges::sort(sorted, [](const auto& a, const auto& b) { return a.Score > b.Score; });
        return sorted;
    }

    RankRowsScene _scene;
};

TEST_F(RankRowsBackendTest, TheLiveTournamentLevelsShowTheirPlayersScoresAndTheGamesPrizes) {
    ZarvoRarity::SetCurrent(Rarity::Limited);
    const std::vector<TournamentLevel> levels = LiveLevels(Rarity::Limited);
    ASSERT_GE(levels.size(), 4u);
    RankEntry& row = *_scene.row;
    // The local backend pays 1000, 500 and 250 gems to the first three places of a Limited tournament.
    for (const auto& [rank, prize] : std::vector<std::pair<int, std::string>>{
             {0, "<size=26><sprite=1></size>1000"}, {2, "<size=26><sprite=1></size>250"}, {3, "-"}}) {
        const TournamentLevel& level = levels[static_cast<std::size_t>(rank)];
        // Ranks count from 0 while labels and reward positions count from 1: rank 2 shows "3" and
        // the third prize, 250.
        row.SetRankEntry(Rarity::Limited, &level, rank, false);
        EXPECT_EQ(row.prizeText->text, prize) << rank;
        EXPECT_EQ(row.usernameText->text, level.User->Username.value_or("?"));
        EXPECT_EQ(row.scoreText->text, std::to_string(level.Score));
        EXPECT_EQ(row.rankText->text, std::to_string(rank + 1));
    }
    _scene.panel->SetRankTopPanel(Rarity::Limited, levels.data(), 0, false);
    EXPECT_EQ(_scene.panel->prizeText->text, "<size=26><sprite=1></size>1000");
    // Pads the score to six digits: 420 has three, so 6 - 3 = 3 zeros give "000420".
    EXPECT_EQ(_scene.panel->scoreText->PlainText(),
              std::string(6 - std::to_string(levels[0].Score).size(), '0') + std::to_string(levels[0].Score));
}

TEST_F(RankRowsBackendTest, ABrawlsRowsShowThePrizesOfItsTypeInTheTypesUnit) {
    // The local backend's Limited brawl of 500 zips pays its six bets to the first three places.
    const auto type = std::ranges::find_if(*ZarvoGames::brawlTypes, [](const BrawlType& candidate) {
        return candidate.Id == "limited-zip-500";
    });
    ASSERT_NE(type, ZarvoGames::brawlTypes->end());
    BrawlLevel current;
    current.Type = LevelType::Brawl;
    // Only the id is filled in, since the row finds the rewards by looking that id up among the
    // loaded types.
    current.BrawlType.Emplace().Id = type->Id;
    ZarvoGames::SetCurrentBrawlLevel(current);
    RankEntry& row = *_scene.row;
    const std::string zips = "<size=26><sprite name=\"Zip\"></size>";
    // Six bets of 500 zips make 3000, which is 1500 + 1000 + 500; the fourth place gets "-".
    for (const auto& [rank, prize] : std::vector<std::pair<int, std::string>>{
             {0, zips + "1500"}, {1, zips + "1000"}, {2, zips + "500"}, {3, "-"}}) {
        row.SetRankEntry(Rarity::Limited, &current, rank, false);
        EXPECT_EQ(row.prizeText->text, prize) << rank;
    }
}

} // namespace
} // namespace bw::test
