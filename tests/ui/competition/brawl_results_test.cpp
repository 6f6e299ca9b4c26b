/*
 * Checks what BrawlResultsController shows for the level held in ZarvoGames::CurrentBrawlLevel:
 * who fills the six rows, whether the brawl counts as ongoing or finished, and what the main
 * button offers. The first group builds that level by hand with its brawl and type attached; the
 * second plays levels against the local backend and stores the answer to the score patch. Either
 * way the level is stored first and the screen opened after it, because Open reads the stored one.
 * The player's row is found by username, so signing in comes before both.
 */
#include "tests/ui/competition/brawl_fixture.hpp"
#include "toolbox/encrypted_prefs.hpp"

#include <optional>
#include <string>
#include <vector>

namespace bw::test {
namespace {

// Used for levels built by hand and sent to the local backend as brawlTypeId, so it has to stay an
// id that ZarvoGames::brawlTypes holds. With an id that is not there, second place gets CONTINUE
// instead of CLAIM.
constexpr const char* LIMITED_500 = "limited-zip-500";
// Has to equal the score text of a free seat exactly, dots included, because Names compares the
// two.
constexpr const char* PLAYING = "playing...";

class BrawlResultsTest : public BrawlFixture {
protected:
    // The id is made from the username, so names within one brawl have to differ. User is filled
    // because CurrentOf reads it without a check.
    static BrawlLevel Level(const std::string& username, int score) {
        BrawlLevel level;
        level.Id = "level-" + username;
        level.Type = LevelType::Brawl;
        level.Score = score;
        User user;
        user.Username = username;
        level.User = user;
        return level;
    }
    // The player's level of a brawl of `typeId` whose levels are those of `usernames`, in that order.
    static BrawlLevel CurrentOf(const std::vector<std::string>& usernames, const std::string& player,
                                const std::string& typeId = LIMITED_500) {
        Brawl brawl;
        brawl.Id = "brawl-1";
        auto& levels = brawl.Levels.emplace();
        for (std::size_t i = 0; i < usernames.size(); ++i) {
            // Scores fall by 100 a seat, so six names get 600, 500, 400, 300, 200 and 100. The
            // order of the names is therefore also their ranking.
            levels.push_back(Level(usernames[i], 600 - static_cast<int>(i) * 100));
        }
        // A player who is not among `usernames` keeps this level, which scores 0 and is absent
        // from the brawl's list. The "Player not found" case depends on that.
        BrawlLevel current = Level(player, 0);
        for (const BrawlLevel& level : levels) {
            if (level.User->Username == player) {
                // Copied before the type and the brawl are attached below, so the levels inside
                // the brawl's own list carry neither.
                current = level;
            }
        }
        BrawlType type;
        type.Id = typeId;
        current.BrawlType = type;
        current.Brawl = brawl;
        return current;
    }
    // The results look the player up by the signed-in user's name.
    void SignInAsMia() { SignUpSocially("mia@example.com", "mia"); }
    // Each row's player, or "playing..." for a seat still free.
    static std::vector<std::string> Names(const BrawlResultsController& results) {
        std::vector<std::string> names;
        for (const auto& row : results.rankEntries) {
            // The score text alone decides whether a seat is free; the username text of such a row
            // is not looked at.
            names.push_back(row->scoreText->text == PLAYING ? PLAYING : row->usernameText->text);
        }
        return names;
    }
    static std::vector<bool> Crowns(const BrawlResultsController& results) {
        std::vector<bool> crowns;
        for (const auto& row : results.rankEntries) {
            crowns.push_back(row->crownRankImage->gameObject().activeSelf());
        }
        return crowns;
    }
    // Not the opposite of Ongoing: a screen that switched only some of its parts fails both. The
    // button label is left out here, since a finished brawl may show CLAIM or CONTINUE.
    static bool Finished(const BrawlResultsController& results) {
        return results.spacerImage->activeSelf() && !results.vsImage->activeSelf() &&
               !results.ongoingInfoPanel->activeSelf();
    }
    static bool Ongoing(const BrawlResultsController& results) {
        return !results.spacerImage->activeSelf() && results.vsImage->activeSelf() &&
               results.ongoingInfoPanel->activeSelf() && results.mainButtonText->text == "CONTINUE";
    }
};

TEST_F(BrawlResultsTest, WhileTheBrawlFillsTheOthersComeFirstFreeSeatsPlayAndThePlayerIsLast) {
    SignInAsMia();
    // Brawls need a mode that supports them; in Common the screen warns and goes back to the lobby
    // instead of filling rows.
    ZarvoRarity::SetCurrent(Rarity::Limited);
    BrawlResultsController& results = MakeResults();
    struct Case {
        std::vector<std::string> levels;
        std::vector<std::string> rows;
    };
    // Rows always add up to six. In the second case one rival and four free seats make five, and
    // mia takes the sixth row although her level comes first in the list.
    const std::vector<Case> cases{
        {{"ann", "bob", "mia", "cyd", "dee"}, {"ann", "bob", "cyd", "dee", PLAYING, "mia"}},
        {{"mia", "ann"}, {"ann", PLAYING, PLAYING, PLAYING, PLAYING, "mia"}},
        {{"mia"}, {PLAYING, PLAYING, PLAYING, PLAYING, PLAYING, "mia"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(::testing::PrintToString(row.levels));
        ZarvoGames::SetCurrentBrawlLevel(CurrentOf(row.levels, "mia"));
        // Opening the same brawl twice shows the same rows: the cached record keeps every level.
        for (int opened = 0; opened < 2; ++opened) {
            // Plants a value other than 0, so the 0 expected below proves that this opening wrote
            // the key.
            EncryptedPrefs::SetInt(RankEntry::LAST_RANK_KEY, 3);
            Open(results);
            EXPECT_TRUE(Ongoing(results));
            EXPECT_EQ(Names(results), row.rows);
            // Places can still change, so not even the first row has a crown.
            EXPECT_EQ(Crowns(results), std::vector<bool>(6, false));
            EXPECT_EQ(EncryptedPrefs::GetInt(RankEntry::LAST_RANK_KEY), 0) << "the player's row has rank 0";
            // Moving the player to the last row must not take its level out of the stored list:
            // the first case would drop from five levels to four, and the second opening would not
            // find mia.
            EXPECT_EQ(ZarvoGames::CurrentBrawlLevel()->Brawl->Levels->size(), row.levels.size());
        }
    }
}

TEST_F(BrawlResultsTest, AFinishedBrawlRanksAllSixAndOffersAClaimOnlyForAPrize) {
    SignInAsMia();
    ZarvoRarity::SetCurrent(Rarity::Epic);
    // A type whose second place earns nothing.
    BrawlType zero = ZarvoGames::brawlTypes->front();
    // A new id keeps the copy apart from the type it came from. Rewards count from 0, so index 1
    // is second place, which is where mia stands in `six`.
    zero.Id = "zero-second";
    (*zero.Rewards)[1].Amount = "0";
    ZarvoGames::brawlTypes->push_back(zero);
    BrawlResultsController& results = MakeResults();
    const std::vector<std::string> six{"ann", "mia", "bob", "cyd", "dee", "eve"};
    struct Case {
        std::vector<std::string> levels;
        std::string typeId;
        std::string label;
    };
    // The label depends on both place and type. Second place earns a prize in the first case and
    // an amount of "0" in the next; sixth place earns nothing, and an unknown type has no prize to
    // offer but is still ranked.
    const std::vector<Case> cases{
        {six, LIMITED_500, "CLAIM"},
        {six, "zero-second", "CONTINUE"},
        {{"ann", "bob", "cyd", "dee", "eve", "mia"}, LIMITED_500, "CONTINUE"},
        {six, "unknown-type", "CONTINUE"},
    };
    for (const Case& row : cases) {
        // Two cases share a type, so the last name, eve or mia, tells their traces apart.
        SCOPED_TRACE(row.typeId + " " + row.levels.back());
        ZarvoGames::SetCurrentBrawlLevel(CurrentOf(row.levels, "mia", row.typeId));
        Open(results);
        EXPECT_TRUE(Finished(results));
        EXPECT_EQ(results.mainButtonText->text, row.label);
        EXPECT_EQ(Names(results), row.levels);
        // Crowns belong to the first three rows whoever stands there, so they are the same when
        // mia is sixth.
        EXPECT_EQ(Crowns(results), (std::vector<bool>{true, true, true, false, false, false}));
    }
}

TEST_F(BrawlResultsTest, MissingDataLeavesTheScreenWithAWarningAndPracticeReturnsHome) {
    SignInAsMia();
    BrawlResultsController& results = MakeResults();
    BrawlLevel noBrawl = CurrentOf({"mia"}, "mia");
    noBrawl.Brawl.Reset();
    BrawlLevel noLevels = CurrentOf({"mia"}, "mia");
    noLevels.Brawl->Levels.reset();
    struct Case {
        Rarity mode;
        std::optional<BrawlLevel> current;
        std::string warning;
    };
    // The first three cases break the chain one link further each time: no level, a level without
    // a brawl, a brawl without a list. The fourth has a list, but mia is not in it.
    const std::vector<Case> cases{
        {Rarity::Limited, std::nullopt, "currentBrawlLevel is null"},
        {Rarity::Limited, noBrawl, "currentBrawlLevel.Brawl is null"},
        {Rarity::Limited, noLevels, "currentBrawlLevel.Brawl.Levels is null"},
        {Rarity::Limited, CurrentOf({"ann", "bob"}, "mia"), "Player not found in the scores list"},
        {Rarity::Common, CurrentOf({"mia"}, "mia"),
         "Practice or common are not supported in brawls, returning to lobby"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.warning);
        ZarvoRarity::SetCurrent(row.mode);
        ZarvoGames::SetCurrentBrawlLevel(row.current);
        // Without this, a warning from an earlier case could satisfy the check.
        _logs.Clear();
        Open(results);
        EXPECT_TRUE(_logs.Contains(row.warning));
        EXPECT_TRUE(results.mainButton->gameObject().activeSelf()) << "the way back stays";
    }
    // Common mode and the last case's level are still set, so this opening takes the same way out,
    // now from the results state, where the change to zarvoPlay can be seen.
    GameState::SetState(GameState::ZarvoBrawlResults());
    Open(results);
    EXPECT_EQ(GameState::CurrentState(), _flow->zarvoPlay);
}

// Against the local backend: the player's score posted, the brawl's answer is what the end screen keeps.
class BrawlResultsOnTheBackendTest : public BrawlResultsTest {
protected:
    // Starts a brawl of LIMITED_500 for the player of `token` and posts `score`; the answer of the patch.
    BrawlLevel Play(const std::string& token, int score) {
        // The patch needs the id from the start's answer, so the two requests cannot change
        // places.
        const nlohmann::json started = StartLevel(token, {{"brawlTypeId", LIMITED_500}}).Json();
        return Decode<BrawlLevel>(PatchScore(token, started.value("id", ""), score));
    }
    // The player's own level out of another player's answer, as an opened notification finds it.
    static BrawlLevel PlayersLevelIn(const BrawlLevel& answer, const std::string& username) {
        BrawlLevel level;
        // The answer has to hold a brawl, its list and its type, as all three are read without a
        // check. If no level has this username, an empty level gets the brawl and type.
        for (const BrawlLevel& candidate : *answer.Brawl->Levels) {
            if (candidate.User && candidate.User->Username == username) {
                level = candidate;
            }
        }
        level.Brawl = *answer.Brawl;
        level.BrawlType = *answer.BrawlType;
        return level;
    }
    int _claimed = 0;
};

TEST_F(BrawlResultsOnTheBackendTest, ComputerRivalsFillTheBrawlAndAWinningPlaceClaimsItsPrizeOnce) {
    SignUpSocially("win@example.com", "winner");
    const std::string token = ZarvoAuth::StoredJwt().value_or("");
    ZarvoRarity::SetCurrent(Rarity::Limited);
    const BrawlLevel answer = Play(token, 5000);
    ASSERT_EQ(answer.Brawl->Levels->size(), 6u) << "rivals seated once a person posted";
    ZarvoGames::SetCurrentBrawlLevel(answer);
    ZarvoGames::OnBrawlRewardClaimed.Add(Action([this] { ++_claimed; }, &_auth->gameObject()));

    BrawlResultsController& results = MakeResults();
    GameState::SetState(GameState::ZarvoBrawlResults());
    Open(results);
    EXPECT_TRUE(Finished(results));
    EXPECT_EQ(results.mainButtonText->text, "CLAIM");
    EXPECT_EQ(Names(results).front(), "winner");
    // Read after the score was posted, so the 1500 added below is the prize alone.
    const int zips = Me(token).Zips;

    Tap(*results.mainButton);
    // The tap changes the state at once, while the claim is still on its way; hence the wait for
    // the event and the cached zips before the backend's own balance is read.
    EXPECT_EQ(GameState::CurrentState(), GameState::ZarvoCompete());
    ASSERT_TRUE(StepUntil([&] { return _claimed == 1 && ZarvoUser::GetUser()->Zips == zips + 1500; }))
        << Errors();
    EXPECT_EQ(Me(token).Zips, zips + 1500);

    // Claims again without the screen, which has been left. The backend's refusal shows as a
    // logged failure, with no second event and no further zips.
    ZarvoGames::ClaimBrawlReward();
    ASSERT_TRUE(StepUntil([&] { return _logs.Contains("Brawl claim failed"); }));
    EXPECT_EQ(_claimed, 1);
    EXPECT_EQ(Me(token).Zips, zips + 1500);
}

// With computer rivals off, seats stay free until real players post, so a brawl can be watched
// while it fills.
class BrawlWithoutRivalsTest : public BrawlResultsOnTheBackendTest {
protected:
    void Configure(LocalBackendOptions& options) override { options.computerRivalsInBrawls = false; }
};

TEST_F(BrawlWithoutRivalsTest, TheResultsWaitForTheSixthPlayerAndThenRankEveryone) {
    SignInAsMia();
    ZarvoRarity::SetCurrent(Rarity::Limited);
    BrawlResultsController& results = MakeResults();
    ZarvoGames::SetCurrentBrawlLevel(Play(ZarvoAuth::StoredJwt().value_or(""), 300));
    Open(results);
    EXPECT_TRUE(Ongoing(results));
    EXPECT_EQ(Names(results), (std::vector<std::string>{PLAYING, PLAYING, PLAYING, PLAYING, PLAYING, "mia"}));

    // Listed from best to worst around mia's 300, which falls between cyd's 350 and dee's 200 and
    // so ends fourth.
    const std::vector<std::pair<std::string, int>> others{
        {"ann", 500}, {"bob", 400}, {"cyd", 350}, {"dee", 200}, {"eve", 100}};
    BrawlLevel last;
    for (std::size_t i = 0; i < others.size(); ++i) {
        // Bytes 0x30 to 0x34 give five different wallets and so five separate players.
        const TestWallet wallet(static_cast<std::uint8_t>(0x30 + i));
        last = Play(SignUpWallet(wallet, others[i].first), others[i].second);
        // After dee, the fourth of the others, five levels are in and one seat is free. Mia's own
        // answer dates from before they joined, so her level is taken from dee's newer one.
        if (i == 3) {
            ZarvoGames::SetCurrentBrawlLevel(PlayersLevelIn(last, "mia"));
            Open(results);
            EXPECT_TRUE(Ongoing(results)) << "five of six";
            EXPECT_EQ(Names(results)[4], PLAYING);
            EXPECT_EQ(Names(results)[5], "mia");
        }
    }
    ASSERT_EQ(last.Brawl->Levels->size(), 6u);
    ZarvoGames::SetCurrentBrawlLevel(PlayersLevelIn(last, "mia"));
    Open(results);
    EXPECT_TRUE(Finished(results));
    EXPECT_EQ(Names(results), (std::vector<std::string>{"ann", "bob", "cyd", "mia", "dee", "eve"}));
    EXPECT_EQ(results.mainButtonText->text, "CONTINUE") << "fourth place earns nothing";
}

} // namespace
} // namespace bw::test
