/*
 * Plays solo levels, tournaments and brawls through the client's own API classes and checks
 * scores, ranks and balances. Every test starts with a signed-up player. The client reads the
 * current rarity, the tournament ID and the score encryption from ApiContext, which the fixture
 * ties to its fields, so tests set those fields before posting a level. Results come back through
 * Call, empty on refusal, and RefusedWith then tells which status caused it.
 */
#include "sdk/api/api_games.hpp"
#include "sdk/api/api_notifications.hpp"
#include "sdk/api/api_tournament.hpp"
#include "tests/localbackend/client_fixture.hpp"

#include <algorithm>

namespace bw::test {
namespace {

class ClientCompetitionTest : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        SignUpAndIn(TestWallet(31), "finn");
    }

    // Fails the test if a returned week is not live. Gives an empty string when no week has a
    // tournament of this rarity.
    std::string TournamentIdOf(Rarity rarity) {
        const auto weeks =
            Call<std::vector<GameWeek>>([](auto callback) { return APIGames::GetGameWeeks(callback); });
        EXPECT_TRUE(weeks && !weeks->empty());
        for (const GameWeek& week : weeks.value_or(std::vector<GameWeek>{})) {
            EXPECT_TRUE(week.Live);
            for (const Tournament& tournament : week.Tournaments.value_or(std::pmr::vector<Tournament>{})) {
                if (tournament.Rarity == rarity) {
                    return std::string(tournament.Id.value_or(""));
                }
            }
        }
        return {};
    }

    // Level picks the record the answer is decoded into, so it has to fit the kind of level that
    // was posted. A refusal gives an empty value.
    template <class Level>
    ResponseValue<Level> Patch(const std::string& levelId, int score) {
        return Call<Level>(
            [&](auto callback) { return APIGames::PatchLevel<Level>(levelId, score, callback); });
    }
};

TEST_F(ClientCompetitionTest, CataloguesDecode) {
    const auto games = Call<std::vector<Game>>([](auto callback) { return APIGames::GetGames(callback); });
    ASSERT_TRUE(games && games->size() == 1);
    EXPECT_EQ(std::string_view(games->front().Name.value_or("")), "breezeway");
    ASSERT_TRUE(games->front().Rewards);
    EXPECT_FALSE(games->front().Rewards->empty());

    const auto brawlTypes =
        Call<std::vector<BrawlType>>([](auto callback) { return APIGames::GetBrawlTypes(callback); });
    ASSERT_TRUE(brawlTypes.has_value());
    // Limited and Epic are required to offer brawls for six players; Common is left out here,
    // though the tournament check below includes it.
    for (Rarity rarity : {Rarity::Limited, Rarity::Epic}) {
        EXPECT_TRUE(std::any_of(brawlTypes->begin(), brawlTypes->end(), [&](const BrawlType& type) {
            return type.Rarity == rarity && type.Players == 6;
        }));
    }
    for (Rarity rarity : {Rarity::Common, Rarity::Limited, Rarity::Epic}) {
        EXPECT_FALSE(TournamentIdOf(rarity).empty());
    }

    const auto prizePool =
        Call<std::string>([](auto callback) { return APITournament::GetPrizePool("limited", callback); });
    ASSERT_TRUE(prizePool.has_value());
    // The prize pool reaches the caller as raw JSON text, in which the amount is a string and not
    // a number.
    const auto pool = nlohmann::json::parse(*prizePool, nullptr, false);
    EXPECT_EQ(pool.value("amount", ""), "1750") << *prizePool;
}

TEST_F(ClientCompetitionTest, SoloLevelTakesOneHonestScore) {
    const int zipsBefore = CurrentUser().Zips;
    const auto level = Call<SoloLevel>([](auto callback) { return APIGames::PostSoloLevel(callback); });
    ASSERT_TRUE(level && level->Id);
    EXPECT_EQ(level->AvatarRarity, Rarity::Common);
    const std::string levelId(*level->Id);

    ApiContext& context = ApiContext::Current();
    // A copy of the working encryption, kept so that the cases below can wrap it and put it back.
    const auto honest = context.encryptScore;
    // Swaps in a faulty encryption for one patch and restores the honest one before returning. The
    // client is asked to send 300 each time, so a refusal comes from the encrypted text alone.
    const auto refused = [&](auto encrypt, int status) {
        context.encryptScore = encrypt;
        const bool none = !Patch<SoloLevel>(levelId, 300).has_value();
        context.encryptScore = honest;
        return none && RefusedWith(status);
    };
    // Text encrypted for one level must not count for another.
    EXPECT_TRUE(refused([&](std::string_view, int score) { return honest("another-level", score); }, 400));
    EXPECT_TRUE(refused(
        [&](std::string_view id, int score) {
            std::string text = *honest(id, score);
            // Changes one character in the middle. Choosing B when it is already A makes sure that
            // the text really differs.
            text[text.size() / 2] = text[text.size() / 2] == 'A' ? 'B' : 'A';
            return std::optional<std::string>(text);
        },
        400));
    // A score of 100001 is too high, while 99999 is accepted in the tournament test.
    EXPECT_TRUE(refused([&](std::string_view id, int) { return honest(id, 100001); }, 400));

    // The three refusals have not used up the level: it still takes its one score.
    const auto patched = Patch<SoloLevel>(levelId, 300);
    ASSERT_TRUE(patched.has_value());
    EXPECT_EQ(patched->Score, 300);
    EXPECT_FALSE(patched->EndDate.IsMin());
    EXPECT_FALSE(Patch<SoloLevel>(levelId, 900));
    EXPECT_TRUE(RefusedWith(409));
    // Just the accepted score is paid: 300 zips, and nothing for the refused 900.
    EXPECT_EQ(CurrentUser().Zips, zipsBefore + 300);
}

TEST_F(ClientCompetitionTest, TournamentChargesRanksAndRefusesWhatIsNotAffordable) {
    // Both fields have to be set before the level is posted, because the client fetches them
    // through ApiContext when it needs them.
    _rarity = Rarity::Limited;
    _tournamentId = TournamentIdOf(Rarity::Limited);
    const int zipsBefore = CurrentUser().Zips;
    const auto level =
        Call<TournamentLevel>([](auto callback) { return APIGames::PostTournamentLevel(callback); });
    ASSERT_TRUE(level && level->Id);
    EXPECT_EQ(CurrentUser().Zips, zipsBefore - 2000);

    // 5000 zips were given at sign-up; after one Limited entry the Epic price is out of reach.
    _rarity = Rarity::Epic;
    _tournamentId = TournamentIdOf(Rarity::Epic);
    EXPECT_FALSE(
        Call<TournamentLevel>([](auto callback) { return APIGames::PostTournamentLevel(callback); }));
    EXPECT_TRUE(RefusedWith(402));
    // The refused Epic entry takes nothing: the balance is still 5000 - 2000 = 3000.
    EXPECT_EQ(CurrentUser().Zips, zipsBefore - 2000);

    // The ID is that of the Limited entry, although _rarity and _tournamentId now say Epic.
    const auto scored = Patch<TournamentLevel>(std::string(*level->Id), 99999);
    ASSERT_TRUE(scored && scored->Position);
    EXPECT_EQ(*scored->Position, 1);
    ASSERT_TRUE(scored->Scores);
    EXPECT_EQ(std::string_view(scored->Scores->front().User->Username.value_or("")), "finn");

    const auto ranking = Call<RecordList<TournamentLevel>>(
        [](auto callback) { return APIGames::GetLevels(Rarity::Limited, callback); });
    // More than one entry is required because the second place is read below.
    ASSERT_TRUE(ranking && ranking->Size() > 1);
    EXPECT_EQ((*ranking)[0].Score, 99999);
    EXPECT_EQ((*ranking)[0].Position.value_or(0), 1);
    EXPECT_EQ((*ranking)[1].Position.value_or(0), 2);
}

TEST_F(ClientCompetitionTest, FinishedBrawlIsAnnouncedAndPaysOnce) {
    _rarity = Rarity::Limited;
    const auto types =
        Call<std::vector<BrawlType>>([](auto callback) { return APIGames::GetBrawlTypes(callback); });
    ASSERT_TRUE(types.has_value());
    // Picks a type by rarity and currency instead of by ID, so the sums below use its BetAmount
    // and hold for whichever type comes first.
    const auto type = std::find_if(types->begin(), types->end(), [](const BrawlType& candidate) {
        return candidate.Rarity == Rarity::Limited && candidate.BetUnit == UnitEnum::Zip;
    });
    ASSERT_NE(type, types->end());
    const int zipsBefore = CurrentUser().Zips;

    const auto level = Call<BrawlLevel>(
        [&](auto callback) { return APIGames::PostBrawlLevel(std::string(*type->Id), callback); });
    ASSERT_TRUE(level && level->Id && level->Brawl);
    EXPECT_EQ(CurrentUser().Zips, zipsBefore - type->BetAmount);
    const std::string brawlId(*level->Brawl->Id);

    // Above every computer rival, so first place.
    const auto finished = Patch<BrawlLevel>(std::string(*level->Id), 5000);
    ASSERT_TRUE(finished && finished->Brawl && finished->Brawl->Levels);
    EXPECT_EQ(finished->Brawl->Levels->size(), 6u);
    EXPECT_FALSE(finished->Brawl->EndDate.IsMin());

    const auto notifications = Call<std::vector<Notification>>(
        [](auto callback) { return APINotifications::GetNotifications(callback); });
    ASSERT_TRUE(notifications.has_value());
    // Matches the brawl ID as well as the type, so an announcement for another brawl would not do.
    const auto announced =
        std::find_if(notifications->begin(), notifications->end(), [&](const Notification& n) {
            return n.Type == NotificationType::BrawlResultsAreOut && n.Brawl &&
                   std::string_view(n.Brawl->Id.value_or("")) == brawlId;
        });
    ASSERT_NE(announced, notifications->end());
    EXPECT_FALSE(announced->Read);
    const auto read = Call<Notification>([&](auto callback) {
        return APINotifications::PatchNotification(std::string(*announced->Id), callback);
    });
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->Read);

    const auto reward =
        Call<BrawlReward>([&](auto callback) { return APIGames::ClaimBrawlReward(brawlId, callback); });
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(reward->Position, 1);
    // The bet is taken, then the score and the reward are paid. With a bet of 500 and a reward of
    // 1500, a balance of 5000 becomes 5000 - 500 + 5000 + 1500 = 11000. The reward amount is text
    // and has to be converted first.
    EXPECT_EQ(CurrentUser().Zips,
              zipsBefore - type->BetAmount + 5000 + std::stoi(std::string(*reward->Amount)));
    // A second claim for the same brawl is refused, so the reward cannot be collected twice.
    EXPECT_FALSE(
        Call<BrawlReward>([&](auto callback) { return APIGames::ClaimBrawlReward(brawlId, callback); }));
    EXPECT_TRUE(RefusedWith(409));
}

} // namespace
} // namespace bw::test
