/*
 * Tests how levels are started, scored and claimed. The first test builds a small state machine by
 * hand for the offline start. The others run the real account, rarity and catalogue services
 * against a local backend: a test wakes the catalogue, signs a player in, starts a level, waits
 * for its log line and then checks the level id and the move to pregame. The catalogue keeps its
 * state in statics, so the fixture resets them around each test, and starts within one test have
 * to return to the home state first.
 */
#include "flow/game_state.hpp"
#include "localbackend/catalogue_store.hpp"
#include "localbackend/sqlite_database.hpp"
#include "platform/engine/core/scene.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"
#include "platform/sdk/product_analytics.hpp"
#include "sdk/api/api_context.hpp"
#include "sdk/api/api_games.hpp"
#include "sdk/competition/crypto_helper.hpp"
#include "sdk/competition/score_encryption.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "tests/sdk/competition/rarity_fixture.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>

namespace bw {
namespace {

TEST(ZarvoGamesTest, OfflineLevelRecordsItsTypeThenEntersPregameATenthOfARealSecondLater) {
    engine::TestWorld test;
    engine::Scene& scene = test.world().activeScene();
    GameStateSO& home = scene.AddAsset<GameStateSO>("ZarvoPlay");
    GameStateSO& pregame = scene.AddAsset<GameStateSO>("Pregame");
    home.validNextStates = {&pregame};
    auto var = std::make_unique<GameStateVar>();
    var->initialValue = &home;
    // The scene takes over ownership, so the pointer is given its initial value before the move.
    // The object is then reached through the returned reference, cast back to the type created
    // above.
    GameStateVar& stateVar = static_cast<GameStateVar&>(scene.AdoptAsset(std::move(var)));
    GameState& gameState = test.Add<GameState>("GameState");
    gameState.var = &stateVar;
    gameState.entryState = &home;
    gameState.pregame = &pregame;
    test.StepRealSeconds(0.2); // the entry state is already current: its request is refused
    // Game time stands still from here on, so a delay counted in game time would never end. Only
    // one measured in real seconds can reach pregame.
    engine::Time::SetTimeScale(0.0f);
    // Frames of 0.01 s are fine enough to look on both sides of the delay: still home after 0.09
    // s, in pregame after 0.11 s.
    test.frameDeltaSec = 0.01f;
    engine::LogCapture log;

    ZarvoGames::StartOfflineLevel(LevelType::Tournament);
    EXPECT_EQ(ZarvoGames::CurrentLevelType(), LevelType::Tournament);
    EXPECT_FALSE(ZarvoGames::CurrentLevelId().has_value());
    EXPECT_TRUE(log.Contains("Tournament level created"));

    test.StepRealSeconds(0.09);
    EXPECT_EQ(GameState::CurrentState(), &home);
    test.StepRealSeconds(0.02);
    EXPECT_EQ(GameState::CurrentState(), &pregame);
    // The time scale is shared by the whole process and has to be put back for the tests that
    // follow.
    engine::Time::SetTimeScale(1.0f);
}

} // namespace

namespace test {
namespace {

// The catalogue service of a fresh process beside the account and rarity services, against the local backend.
class ZarvoGamesFixture : public RarityFixture {
protected:
    void SetUp() override {
        RarityFixture::SetUp();
        ZarvoGames::Reset();
    }
    // The catalogue's statics and the API context outlive the fixture, so both are blanked for the
    // next test once the services are torn down.
    void TearDown() override {
        RarityFixture::TearDown();
        ZarvoGames::Reset();
        ApiContext::Current() = {};
    }

    // The singleton wakes and its three answers arrive.
    void Wake() {
        // Waking starts the fetch, so whatever the answers should contain, such as an extra brawl
        // type, must be in the database before this call.
        _flow->test.Add<ZarvoGames>("Zarvo Games");
        ASSERT_TRUE(
            StepUntil([] { return ZarvoGames::game && ZarvoGames::gameWeek && ZarvoGames::brawlTypes; }));
    }
    void AddBrawlType(const std::string& id, Rarity rarity, UnitEnum unit, std::int64_t bet) {
        // Opens the backend's own database file and inserts the row directly, without going
        // through its HTTP interface.
        SqliteDatabase db(_folder / "backend.sqlite");
        db.Transaction([&] {
            CatalogueStore(db).InsertBrawlType({id,
                                                static_cast<int>(rarity),
                                                bet,
                                                static_cast<int>(unit),
                                                6,
                                                {{0, 1, "1", static_cast<int>(unit)}}});
        });
    }

    // Starts a level and steps until its answer was handled; what the callback received, if it ran.
    struct Started {
        // Tells a callback that ran without a level, true with no id, from one that never ran.
        bool answered = false;
        std::optional<std::string> levelId;
    };
    // Start is any callable that takes the level callback. The wait watches the log and not the
    // callback, because a solo start has no callback to pass it to. An older "created" line of the
    // same type would end the wait at once, so tests that start repeatedly clear the log first.
    // The callback writes into a local variable and so has to run before that line appears.
    template <class Start>
    Started StartAndWait(Start start, LevelType type) {
        Started started;
        start([&started](const LevelBase* level) {
            started.answered = true;
            if (level != nullptr && level->Id) {
                started.levelId = std::string(*level->Id);
            }
        });
        EXPECT_TRUE(
            StepUntil([&] { return _logs.Contains(std::string(MemberName(type)) + " level created"); }));
        return started;
    }
    // Pregame follows 0.1 s of real time after the answer.
    void ExpectPregameATenthLater() {
        // When the log line appears the game must still be at home; the move comes only after the
        // delay.
        EXPECT_EQ(GameState::CurrentState(), _flow->zarvoPlay);
        // The extra 0.02 s keeps the check clear of the exact moment of the change.
        _flow->test.StepRealSeconds(ZarvoGames::PREGAME_DELAY_SEC + 0.02);
        EXPECT_EQ(GameState::CurrentState(), _flow->pregame);
    }
    void ReturnHome() {
        // Walks from pregame through gameplay and the end of the game back to zarvoPlay, the state
        // ExpectPregameATenthLater starts its check from.
        for (GameStateSO* state : {_flow->gameplay, _flow->zarvoEndGame, _flow->zarvoPlay}) {
            GameState::SetState(state);
        }
    }
    // Level chooses the record the answer is decoded into. The auth component only hosts the
    // coroutine; the encryption is the one the game installed, so the backend has to be able to
    // decrypt the score.
    template <class Level>
    ResponseValue<Level> PatchThroughTheGame(const std::string& levelId, int score) {
        ResponseValue<Level> answer;
        bool done = false;
        _auth->StartCoroutine(APIGames::PatchLevel<Level>(levelId, score, [&](ResponseValue<Level> value) {
            answer = std::move(value);
            done = true;
        }));
        EXPECT_TRUE(StepUntil([&] { return done; }));
        return answer;
    }
};

TEST_F(ZarvoGamesFixture, BrawlTypesListZipBetsFirstSmallestFirstAndEqualKeysInTheAnswersOrder) {
    // The backend answers by rarity, then id: limited-zip-500 comes before epic-zip-500.
    AddBrawlType("limited-zip-100", Rarity::Limited, UnitEnum::Zip, 100);
    AddBrawlType("epic-zip-500", Rarity::Epic, UnitEnum::Zip, 500);
    std::vector<std::string> announced;
    // Added before waking, so the first announcement is seen. The handler appends, so a second
    // announcement would double the list and fail the comparison.
    ZarvoGames::OnBrawlTypesChanged.Add(
        ActionOf<const std::vector<BrawlType>&>([&announced](const std::vector<BrawlType>& types) {
            for (const BrawlType& type : types) {
                announced.emplace_back(type.Id.value_or(""));
            }
        }));
    Wake();
    // Zip bets come first, from 100 to 2000, then the gem bets 10 and 50. The two bets of 500 zips
    // tie, and the limited one stays ahead because the backend sent it first, which takes a stable
    // sort.
    const std::vector<std::string> expected{"limited-zip-100",  "limited-zip-500", "epic-zip-500",
                                            "limited-zip-1000", "epic-zip-2000",   "limited-gem-10",
                                            "epic-gem-50"};
    EXPECT_EQ(announced, expected);
    std::vector<std::string> kept;
    for (const BrawlType& type : *ZarvoGames::brawlTypes) {
        kept.emplace_back(type.Id.value_or(""));
    }
    // The stored list must have the same order as the announced one.
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(std::string_view(ZarvoGames::game->Name.value_or("")), "breezeway");
}

TEST_F(ZarvoGamesFixture, TheGameWeekIsLiveFromItsStartToItsEndBothIncludedWhateverItsLiveFlag) {
    Wake();
    const DateTime start = *DateTime::Parse("2026-12-21T00:00:00Z");
    const DateTime end = *DateTime::Parse("2026-12-28T00:00:00Z");
    ZarvoGames::gameWeek->GameStart = start;
    ZarvoGames::gameWeek->GameEnd = end;
    ZarvoGames::gameWeek->Live = true;
    struct Case {
        const char* name;
        DateTime now;
        bool live;
    };
    // One tick is the smallest step of DateTime, so these rows test right next to both ends. The
    // live flag is true throughout and must not change the result.
    const std::vector<Case> cases{{"just before the start", {start.ticks - 1}, false},
                                  {"at the start", start, true},
                                  {"at the end", end, true},
                                  {"just after the end", {end.ticks + 1}, false}};
    for (const Case& row : cases) {
        EXPECT_EQ(ZarvoGames::IsGameWeekLiveAt(row.now), row.live) << row.name;
    }

    // This week ended a minute ago although it still says it is live: a World Cup start is refused here.
    const DateTime now = DateTime::FromSystemTime(std::chrono::system_clock::now());
    // The week began seven days ago and ended 60 seconds ago, both counted back from the real
    // clock that the real start consults.
    ZarvoGames::gameWeek->GameStart = {now.ticks - 7 * 24 * 3600 * DateTime::TICKS_PER_SECOND};
    ZarvoGames::gameWeek->GameEnd = {now.ticks - 60 * DateTime::TICKS_PER_SECOND};
    EXPECT_FALSE(ZarvoGames::IsGameWeekLive());
    // With a signed-in player, a missing token cannot be the reason for the refusal.
    SignIn("late");
    const Started started = StartAndWait([](auto callback) { ZarvoGames::StartTournamentLevel(callback); },
                                         LevelType::Tournament);
    EXPECT_TRUE(_logs.Contains("Cannot post tournament level because game week is not live."));
    // The callback still runs, with no level, and the game goes on to pregame without a level id.
    EXPECT_TRUE(started.answered);
    EXPECT_FALSE(started.levelId);
    EXPECT_FALSE(ZarvoGames::CurrentLevelId());
    ExpectPregameATenthLater();

    ZarvoGames::gameWeek.reset();
    EXPECT_FALSE(ZarvoGames::IsGameWeekLiveAt(start)) << "no week is never live";
}

TEST_F(ZarvoGamesFixture, TheTournamentFollowsTheRarityAndPracticeHasNone) {
    Wake();
    // A second component must give way and leave the first one's data in place; the step lets it
    // wake and notice the other.
    _flow->test.Add<ZarvoGames>("Second Zarvo Games");
    _flow->test.Step();
    EXPECT_TRUE(_logs.Contains("Destroying duplicate one."));
    EXPECT_FALSE(ZarvoGames::tournamentId) << "the fresh process is in Practice";
    struct Case {
        Rarity rarity;
        const char* wire;
    };
    for (const Case& row : std::vector<Case>{
             {Rarity::Limited, "limited"}, {Rarity::Epic, "epic"}, {Rarity::Common, "common"}}) {
        ZarvoRarity::SetRarity(row.rarity);
        // Read right after SetRarity with no step between, so the tournament has to change within
        // that call.
        EXPECT_EQ(ZarvoGames::tournamentId.value_or(""), LiveTournamentId(row.wire)) << row.wire;
    }
    ZarvoRarity::SetRarity(Rarity::Practice);
    EXPECT_FALSE(ZarvoGames::tournamentId);

    // The week's tournaments of another game are not this game's.
    for (Tournament& tournament : *ZarvoGames::gameWeek->Tournaments) {
        tournament.Game->Name = "another-game";
    }
    // The id is worked out anew when the rarity changes, so the renamed games only take effect
    // through this switch from Practice to Limited.
    ZarvoRarity::SetRarity(Rarity::Limited);
    EXPECT_FALSE(ZarvoGames::tournamentId);
}

TEST_F(ZarvoGamesFixture, ASoloStartWithoutALevelStillReachesPregame) {
    struct Case {
        const char* name;
        bool signedIn;
    };
    // The row that stops the backend has to stay last, since nothing starts the backend again
    // within this test.
    for (const Case& row :
         std::vector<Case>{{"signed out, no token", false}, {"signed in, backend gone", true}}) {
        SCOPED_TRACE(row.name);
        ZarvoGames::Reset();
        if (row.signedIn) {
            // Signing in needs the backend, so the player signs in before it stops.
            SignIn("offline");
            _backend->Stop();
        } else {
            Wake();
        }
        // Without this the second row would find the "Solo level created" line of the first and
        // stop waiting too early.
        _logs.Clear();
        ZarvoGames::StartSoloLevel();
        EXPECT_EQ(ZarvoGames::CurrentLevelType(), LevelType::Solo);
        ASSERT_TRUE(StepUntil([this] { return _logs.Contains("Solo level created"); }));
        EXPECT_FALSE(ZarvoGames::CurrentLevelId());
        ExpectPregameATenthLater();
        ReturnHome();
    }
}

TEST_F(ZarvoGamesFixture,
       SignedInStartsGetTheirLevelFromTheBackendAndItsScoreIsTakenThroughTheGamesEncryption) {
    Wake();
    SignIn("starter");
    struct Case {
        LevelType type;
        Rarity rarity;
        std::function<void(ZarvoGames::LevelCallback)> start;
    };
    // The brawl needs the Limited rarity because a start in Common mode is refused. It also has to
    // stay last: the checks after the loop expect its level to be current.
    const std::vector<Case> cases{
        {LevelType::Solo, Rarity::Common, [](auto) { ZarvoGames::StartSoloLevel(); }},
        {LevelType::Tournament, Rarity::Common,
         [](auto callback) { ZarvoGames::StartTournamentLevel(callback); }},
        {LevelType::Brawl, Rarity::Limited,
         [](auto callback) { ZarvoGames::StartBrawlLevel("limited-zip-500", callback); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(MemberName(row.type)));
        ZarvoRarity::SetRarity(row.rarity);
        _logs.Clear();
        const Started started = StartAndWait(row.start, row.type);
        EXPECT_EQ(ZarvoGames::CurrentLevelType(), row.type);
        ASSERT_TRUE(ZarvoGames::CurrentLevelId());
        // A solo start passes no callback, so there is no second id to compare.
        if (row.type != LevelType::Solo) {
            EXPECT_EQ(started.levelId, ZarvoGames::CurrentLevelId()) << "the callback sees the same level";
        }
        ExpectPregameATenthLater();
        ReturnHome();
        // Read as the members every level shares.
        const auto patched = PatchThroughTheGame<SoloLevel>(*ZarvoGames::CurrentLevelId(), 120);
        ASSERT_TRUE(patched.has_value());
        // The score of 120 leaves the game encrypted; getting it back as a number shows that the
        // backend could decrypt it.
        EXPECT_EQ(patched->Score, 120);
    }
    ASSERT_TRUE(ZarvoGames::CurrentBrawlLevel());
    EXPECT_EQ(ZarvoGames::CurrentBrawlLevel()->Id, ZarvoGames::CurrentLevelId());

    // The plaintext names this installation by the analytics SDK's user id; the key appears in no log line.
    const std::string randomId = platform_sdk::ProductAnalytics::GetUserID();
    ASSERT_FALSE(randomId.empty());
    const auto encrypted = ScoreEncryption::EncryptScore("level-1", 7);
    ASSERT_TRUE(encrypted);
    // Decrypted with the backend's own key, the text must match exactly, including the level id,
    // this installation's id and the score of 7.
    EXPECT_EQ(CryptoHelper::DecryptWithKey(*encrypted, _backend->Secrets().encryptionKey).text,
              CryptoHelper::ScorePlaintext("level-1", randomId, 7));
    for (const auto& entry : _logs.entries()) {
        EXPECT_EQ(entry.text.find(_backend->Secrets().encryptionKey), std::string::npos) << entry.text;
    }
}

TEST_F(ZarvoGamesFixture, ABrawlStartThatOpensNoLevelStaysInTheLobby) {
    Wake();
    SignIn("lobby");
    // Put in place before each row to see whether the start leaves the shown brawl level alone or
    // removes it.
    BrawlLevel shown;
    shown.Id = "shown";
    struct Case {
        const char* name;
        Rarity rarity;
        std::optional<std::string> typeId;
        const char* logged;
        bool answered;
    };
    // Without a type id nothing is asked: the callback stays silent and the shown level remains.
    // In Common mode the callback runs with null and the shown level is cleared.
    const std::vector<Case> cases{
        {"no type id", Rarity::Limited, std::nullopt,
         "StartLevel: Brawl - BrawlTypeId must be set when starting a Brawl level.", false},
        {"Common mode", Rarity::Common, "limited-zip-500",
         "Cannot post brawl level in practice or common mode.", true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ZarvoRarity::SetRarity(row.rarity);
        ZarvoGames::SetCurrentBrawlLevel(shown);
        _logs.Clear();
        bool answered = false;
        ZarvoGames::StartBrawlLevel(row.typeId, [&answered](const LevelBase* level) {
            answered = true;
            EXPECT_EQ(level, nullptr);
        });
        // Three times the pregame delay, so a move that was scheduled after all would have
        // happened by now.
        _flow->test.StepRealSeconds(0.3);
        EXPECT_TRUE(_logs.Contains(row.logged));
        EXPECT_EQ(answered, row.answered);
        EXPECT_EQ(ZarvoGames::CurrentLevelType(), LevelType::Brawl);
        EXPECT_EQ(ZarvoGames::CurrentBrawlLevel().has_value(), !row.answered) << "an answer replaces it";
        EXPECT_EQ(GameState::CurrentState(), _flow->zarvoPlay);
    }
}

TEST_F(ZarvoGamesFixture, AWonBrawlIsClaimedOnceTheComputerRivalsFillIt) {
    Wake();
    SignIn("winner");
    ZarvoRarity::SetRarity(Rarity::Limited);
    int claimed = 0;
    ZarvoGames::OnBrawlRewardClaimed.Add(Action([&claimed] { ++claimed; }));

    // No brawl has been played yet, so this claim only writes its message.
    ZarvoGames::ClaimBrawlReward();
    EXPECT_TRUE(_logs.Contains("CurrentBrawlLevel.Brawl is null"));

    StartAndWait([](auto callback) { ZarvoGames::StartBrawlLevel("limited-zip-500", callback); },
                 LevelType::Brawl);
    ASSERT_TRUE(ZarvoGames::CurrentLevelId());
    // The rivals score below 440, so 1000 wins: the reward is three bets.
    const auto patched = PatchThroughTheGame<BrawlLevel>(*ZarvoGames::CurrentLevelId(), 1000);
    ASSERT_TRUE(patched && patched->Brawl);
    // ClaimBrawlReward works on the current brawl level and needs its Brawl member, so the patched
    // level, which carries it, is stored first.
    ZarvoGames::SetCurrentBrawlLevel(*patched);
    // Refreshed after the level was opened and scored, so the balance noted next already reflects
    // the start.
    RefreshUser();
    const int zipsBefore = ZarvoUser::GetUser()->Zips;

    ZarvoGames::ClaimBrawlReward();
    // The event and the new balance may arrive in different frames, so the wait covers both.
    ASSERT_TRUE(StepUntil([&] { return claimed == 1 && ZarvoUser::GetUser()->Zips != zipsBefore; }));
    // Three bets of 500 zips.
    EXPECT_EQ(ZarvoUser::GetUser()->Zips, zipsBefore + 1500);
    EXPECT_TRUE(_logs.Contains("Brawl reward claimed"));
    const auto names = EventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "claimedBrawlReward"), names.end());

    // A second claim is refused by the backend and changes nothing here.
    ZarvoGames::ClaimBrawlReward();
    ASSERT_TRUE(StepUntil([this] { return _logs.Contains("Brawl claim failed"); }));
    // The count stays at one: a refused claim must not raise the event again.
    EXPECT_EQ(claimed, 1);
}

} // namespace
} // namespace test
} // namespace bw
