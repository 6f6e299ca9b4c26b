/*
 * Plays levels to their end and checks the end screen that follows: its titles, ranks, buttons,
 * and the state each button leads to. SetUp loads the screen from its real template and waits for
 * the game catalogue; a test then starts a level through Play, which goes from Pregame through
 * Gameplay to ZarvoEndGame with the score in a shared variable. The screen posts that score, and
 * Answered or ButtonsIn waits until its buttons appear. ZarvoGames, ZarvoRarity and ApiContext are
 * static, so SetUp and TearDown reset them between tests.
 */
#include "flow/register_flow_types.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/sprite_catalogue.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "platform/sdk/product_analytics.hpp"
#include "sdk/api/api_context.hpp"
#include "sdk/competition/register_competition_types.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "tests/common/loopback_http_server.hpp"
#include "tests/ui/account/account_screen_fixture.hpp"
#include "ui/competition/end_game_view_controller.hpp"
#include "ui/competition/register_competition_ui_types.hpp"
#include "ui/register_ui_types.hpp"

#include <filesystem>

namespace bw::test {
namespace {

const std::filesystem::path ASSETS = std::filesystem::path(BW_SOURCE_DIR) / "assets";

// The game's own end screen, as the screen generator writes it, opened by the state machine after runs
// played against the local backend.
class EndGameTest : public AccountScreenFixture {
protected:
    void SetUp() override {
        AccountScreenFixture::SetUp();
        // The template's components are created from registered types, so all registrations come
        // before LoadTemplate.
        engine::RegisterEngineTypes();
        RegisterFlowTypes();
        RegisterUiTypes();
        RegisterCompetitionTypes();
        RegisterCompetitionUiTypes();
        AddRankState();
        ZarvoRarity::Reset();
        ZarvoGames::Reset();
        _flow->test.Add<ZarvoRarity>("Zarvo Rarity");
        _score = &Var("Score");
        engine::SpriteCatalogue::UseFolder(ASSETS);
        engine::Scenes().SetAssetFolder(ASSETS);
        engine::GameObject* screen = engine::Scenes().LoadTemplate("ui/screens/end_game.json");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with
        // _screen or _view still null.
        ASSERT_NE(screen, nullptr) << ::testing::PrintToString(engine::Scenes().problems());
        engine::GameObject& ui = _flow->test.Create("UI");
        ui.AddComponent<engine::RectTransform>();
        ui.AddComponent<engine::Canvas>();
        _screen = &engine::Instantiate(*screen, &ui.transform());
        _flow->test.Step();
        _view = _screen->GetComponent<EndGameViewController>();
        _flow->test.Add<ZarvoGames>("Zarvo Games");
        // These arrive from the backend some frames after ZarvoGames is added. Waiting here lets
        // tests start levels at once and read gameWeek without a check.
        ASSERT_TRUE(
            StepUntil([] { return ZarvoGames::game && ZarvoGames::gameWeek && ZarvoGames::brawlTypes; }));
    }
    void TearDown() override {
        AccountScreenFixture::TearDown();
        ZarvoGames::Reset();
        ApiContext::Current() = {};
    }

    // Adds the rankings state and the transitions that the buttons and a replay need. The asset is
    // created first, because GameState::ZarvoRank() is read when the end screen's list is filled.
    // That list is replaced as a whole, while the other two are only extended.
    void AddRankState() {
        engine::Scene& scene = _flow->test.world().activeScene();
        _flow->gameState.zarvoRank = &scene.AddAsset<GameStateSO>("ZarvoRank");
        _flow->zarvoEndGame->validNextStates = {_flow->zarvoPlay, GameState::ZarvoRank(),
                                                GameState::ZarvoBrawlResults(), _flow->pregame};
        GameState::ZarvoCompete()->validNextStates.push_back(_flow->pregame);
        _flow->pregame->validNextStates.push_back(_flow->zarvoPlay);
    }

    // The backend is reached through `server` from now on.
    static void UseBackendAt(const bwtest::LoopbackHttpServer& server) {
        ZarvoSettings settings = ZarvoProperties::Instance();
        // All three environments are redirected, so it does not matter which one is active.
        // BaseUrl has to end with a slash for "api/" to follow it.
        for (ZarvoEnvironment* environment : {&settings.temp, &settings.development, &settings.production}) {
            environment->apiURL = server.BaseUrl() + "api/";
        }
        ZarvoProperties::Instance().Apply(settings);
    }
    // A signed-in player in `rarity` with the game catalogue loaded.
    void SignInTo(Rarity rarity, const std::string& username = "runner") {
        SignUpSocially(username + "@example.com", username);
        ZarvoRarity::SetRarity(rarity);
    }
    // The level opened by `start` is played to `score` and the end screen opens.
    void Play(const std::function<void()>& start, int score) {
        // Reaching Pregame means the level is open, which may take an answer from the backend.
        // ASSERT needs a function that returns void, so Play and RunFor report a failure without
        // returning one.
        start();
        ASSERT_TRUE(StepUntil([] { return GameState::CurrentState() == GameState::Pregame(); })) << Errors();
        RunFor(score);
    }
    // A run of a few frames, long enough for the end screen to have closed, ends with `score`.
    void RunFor(int score) {
        // The score is set before the state changes, because opening the end screen is what uses
        // it. The last check catches a transition missing from validNextStates. A replay calls
        // this directly, since its level is already open.
        GameState::SetState(GameState::Gameplay());
        _flow->test.StepRealSeconds(0.5);
        _score->SetValue(score);
        GameState::SetState(GameState::ZarvoEndGame());
        ASSERT_EQ(GameState::CurrentState(), GameState::ZarvoEndGame());
    }
    void PlayTournament(int score) {
        Play([] { ZarvoGames::StartTournamentLevel(); }, score);
    }
    // The cached user's zips, as the screen reads them before its refresh.
    static void CacheZips(int zips) {
        // Changes the cache only; the backend keeps its own balance, and the next refresh brings
        // that back.
        User user = *ZarvoUser::GetUser();
        user.Zips = zips;
        ZarvoUser::UpdateUser(user);
    }
    // Until the answer, or the time-out, starts the buttons' pop-in (they stay shrunk to nothing before).
    bool Answered() {
        return StepUntil([this] { return _view->mainButton->transform().localScale().x > 0.0f; });
    }
    // Until the buttons are fully in.
    bool ButtonsIn() {
        if (!Answered()) {
            return false;
        }
        // The extra 0.05 s carries the step past the end of the pop-in, so the check does not fall
        // on its last frame.
        _flow->test.StepRealSeconds(EndGameViewController::POP_IN_SEC + 0.05);
        return _view->mainButton->interactable && !_view->mainButtonLoader->IsLoading();
    }

    engine::GameObject& Object(const std::string& path) const {
        // Paths start at the screen's root and use the template's object names, so renaming an
        // object there means changing the tests too.
        engine::Transform* object = _screen->transform().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object->gameObject();
    }
    // A hidden parent counts as hidden: "Rank/Row 1" is not shown while "Rank" is off, whatever
    // the row's own switch says.
    bool Shown(const std::string& path) const { return Object(path).activeInHierarchy(); }
    std::string MainLabel() const { return _view->mainButtonText->text; }
    // The log so far, to tell why a screen did not come as expected.
    std::string Logged() const {
        std::string all;
        for (const engine::LogEntry& entry : _logs.entries()) {
            all += entry.text + "\n";
        }
        return all;
    }

    // None of the three is owned here. SetUp fills them, and _score is the variable through which
    // RunFor hands over a run's score.
    IntVar* _score = nullptr;
    engine::GameObject* _screen = nullptr;
    EndGameViewController* _view = nullptr;
};

TEST_F(EndGameTest, ASoloRunOffersContinueAtOnceAndItsScoreIsPostedAfterwards) {
    SignInTo(Rarity::Common);
    const int zips = ZarvoUser::GetUser()->Zips;
    Play([] { ZarvoGames::StartSoloLevel(); }, 120);

    // No frame has been stepped since the screen opened, so a solo run's button is ready before
    // its post could be answered. The post goes on behind it and brings one zip a point, 120 here.
    EXPECT_TRUE(_view->mainButton->interactable) << "no wait for the backend";
    EXPECT_EQ(MainLabel(), "CONTINUE");
    EXPECT_FALSE(Shown("Secondary Button"));
    EXPECT_FALSE(Shown("Rank"));
    EXPECT_FALSE(Shown("Tournament Title"));
    EXPECT_FALSE(Shown("Brawl Title"));
    ASSERT_TRUE(StepUntil([&] { return ZarvoUser::GetUser()->Zips == zips + 120; }))
        << "the run's zips arrive";

    _view->mainButton->onClick.Invoke();
    EXPECT_EQ(GameState::CurrentState(), GameState::ZarvoPlay());
    // The click also locks the button, so a second one cannot move the state on again.
    EXPECT_FALSE(_view->mainButton->interactable);
}

TEST_F(EndGameTest, ABrawlRunKeepsItsAnswerForTheResultsScreenAndContinuesThere) {
    SignInTo(Rarity::Limited);
    Play([] { ZarvoGames::StartBrawlLevel("limited-zip-500"); }, 300);
    ASSERT_TRUE(Answered()) << Errors();

    EXPECT_EQ(_logs.Count(engine::LogLevel::Message,
                          "Brawl level, not showing ranks but storing level for next screen"),
              1);
    ASSERT_TRUE(ZarvoGames::CurrentBrawlLevel());
    // The stored level has to be the one just played, with the patched score, because the results
    // screen works from it alone.
    EXPECT_EQ(ZarvoGames::CurrentBrawlLevel()->Id, ZarvoGames::CurrentLevelId());
    EXPECT_EQ(ZarvoGames::CurrentBrawlLevel()->Score, 300);
    EXPECT_TRUE(Shown("Brawl Title"));
    EXPECT_FALSE(Shown("Tournament Title"));
    EXPECT_FALSE(Shown("Rank"));
    EXPECT_EQ(MainLabel(), "CONTINUE");
    EXPECT_FALSE(Shown("Secondary Button"));
    _view->mainButton->onClick.Invoke();
    EXPECT_EQ(GameState::CurrentState(), GameState::ZarvoBrawlResults());
}

TEST_F(EndGameTest, PracticePostsNothingAndReportsSuccess) {
    // No sign-in comes first: practice needs neither a player nor a level on the backend.
    Play([] { ZarvoGames::StartOfflineLevel(LevelType::Solo); }, 60);
    EXPECT_EQ(_logs.Count(engine::LogLevel::Message, "Practice, not posting score"), 1);
    EXPECT_EQ(MainLabel(), "CONTINUE");
    EXPECT_TRUE(_view->mainButton->interactable);
    // Gives a post that was only delayed the time to show up before none are counted.
    _flow->test.StepRealSeconds(0.5);
    EXPECT_EQ(_logs.Count(engine::LogLevel::Message, "Posting score"), 0);
}

TEST_F(EndGameTest, ARunWithoutALevelIdIsNotPostedAndTheButtonsStillCome) {
    SignInTo(Rarity::Common);
    // An offline start opens no level on the backend, so there is no id. Unlike practice, a
    // tournament run then logs a warning, and without an answer there are no rank rows.
    Play([] { ZarvoGames::StartOfflineLevel(LevelType::Tournament); }, 60);
    EXPECT_EQ(_logs.Count(engine::LogLevel::Warning, "Level id is null or empty, cannot post score"), 1);
    ASSERT_TRUE(ButtonsIn());
    EXPECT_EQ(MainLabel(), "REPLAY") << "Common plays are free";
    EXPECT_FALSE(Shown("Rank/Row 1"));
    // Steps beyond the whole time-out, so a timer left running would have logged its warning by
    // now.
    _flow->test.StepSeconds(EndGameViewController::POST_SCORE_TIMEOUT_SEC + 0.5);
    EXPECT_EQ(_logs.Count(engine::LogLevel::Warning, "Post score timed out"), 0)
        << "nothing left to wait for";
    EXPECT_FALSE(_view->mainButtonLoader->IsLoading());
}

// A World Cup run in Limited with the cached zips before the refresh: another play is offered while 2000
// are left, and the rankings otherwise.
struct AffordCase {
    const char* name;
    int cachedZips;
    const char* label;
    bool secondary;
};

class EndGameAfford : public EndGameTest, public testing::WithParamInterface<AffordCase> {};

TEST_P(EndGameAfford, ReplayIsOfferedOnlyWhileAnotherPlayIsAffordable) {
    SignInTo(Rarity::Limited);
    Play([] { ZarvoGames::StartTournamentLevel(); }, 300);
    // Has to come between Play and Answered: the label is chosen from the cached zips when the
    // answer is in, before the refresh replaces them.
    CacheZips(GetParam().cachedZips);
    ASSERT_TRUE(Answered()) << Errors();
    EXPECT_EQ(MainLabel(), GetParam().label);
    EXPECT_TRUE(Shown("Rank"));
    EXPECT_TRUE(Shown("Tournament Title"));
    EXPECT_EQ(Shown("Secondary Button"), GetParam().secondary);

    if (GetParam().secondary) {
        EXPECT_FALSE(_view->secondaryButton->interactable);
        // With a delay of 1.5 s this stops at about 1.2 s, where the button must still be locked.
        // The next step covers the remaining 0.3 s and the pop-in.
        _flow->test.StepRealSeconds(EndGameViewController::SECONDARY_BUTTON_DELAY_SEC - 0.3);
        EXPECT_FALSE(_view->secondaryButton->interactable) << "not before 1.5 s";
        _flow->test.StepRealSeconds(0.3 + EndGameViewController::POP_IN_SEC + 0.05);
        EXPECT_TRUE(_view->secondaryButton->interactable);
        EXPECT_FLOAT_EQ(_view->secondaryButton->transform().localScale().x, 1.0f);
        // Copied before the click, because a replay replaces the current level id.
        const std::optional<std::string> played = ZarvoGames::CurrentLevelId();
        _view->mainButton->onClick.Invoke();
        // Using one button locks the other too, so only one of them can choose the next state.
        EXPECT_FALSE(_view->secondaryButton->interactable);
        ASSERT_TRUE(StepUntil([] { return GameState::CurrentState() == GameState::Pregame(); })) << Errors();
        EXPECT_NE(ZarvoGames::CurrentLevelId(), played) << "a new World Cup play";
    } else {
        // Without a secondary button the main one takes over its target, the rankings.
        _view->mainButton->onClick.Invoke();
        EXPECT_EQ(GameState::CurrentState(), GameState::ZarvoRank());
    }
}

// 2500 is above the 2000 that another play needs, so the main button says REPLAY and the secondary
// one appears. 1500 falls short and leaves a single CONTINUE.
INSTANTIATE_TEST_SUITE_P(Zips, EndGameAfford,
                         testing::Values(AffordCase{"TwoThousandFiveHundred", 2500, "REPLAY", true},
                                         AffordCase{"FifteenHundred", 1500, "CONTINUE", false}),
                         [](const auto& info) { return info.param.name; });

// The level events of real runs against the local backend: the start when the backend answered, the finish
// when the patch was taken, both with the level's id and the live game week.
TEST_F(EndGameTest, ASoloAndATournamentRunReportTheirStartAndTheirFinishWithTheLevel) {
    SignInTo(Rarity::Common);
    // Gives the parameters of the first event with this name and type, or nothing. One match is
    // enough, because each type is played once in the test.
    const auto sent = [](const std::string& name, const std::string& type) {
        for (const auto& event : platform_sdk::ProductAnalytics::Events()) {
            if (event.name == name && event.parameters.contains("type") &&
                event.parameters.at("type") == type) {
                return std::optional(event.parameters);
            }
        }
        // Spelled out in full because both returns of the lambda must have the same type.
        return std::optional<std::map<std::string, std::string>>();
    };
    struct Case {
        std::string type;
        std::function<void()> start;
        int score;
    };
    const Case cases[] = {{"solo", [] { ZarvoGames::StartSoloLevel(); }, 120},
                          {"tournament", [] { ZarvoGames::StartTournamentLevel(); }, 300}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.type);
        Play(row.start, row.score);
        // The finish is reported only when the patch was taken, so it has to be waited for; by
        // then the start has been reported too.
        ASSERT_TRUE(StepUntil([&] { return sent("finishedLevel", row.type).has_value(); })) << Logged();
        const std::string levelId = ZarvoGames::CurrentLevelId().value_or("");
        ASSERT_FALSE(levelId.empty());
        const std::map<std::string, std::string> week = {
            {"gameWeekId", std::string(ZarvoGames::gameWeek->Id.value_or(""))},
            {"gameWeekName", std::string(ZarvoGames::gameWeek->Name.value_or(""))},
            {"soloLevelIndex", std::to_string(ZarvoGames::soloLevelIndex)}};
        // Whole maps are compared, so an added parameter fails the test as surely as a missing
        // one. The bet fields are empty for a Common play, and brawlTypeId is empty because
        // neither run is a brawl.
        std::map<std::string, std::string> started = {{"type", row.type}, {"rarity", "common"},
                                                      {"betAmount", ""},  {"betCurrency", ""},
                                                      {"id", levelId},    {"brawlTypeId", ""}};
        started.insert(week.begin(), week.end());
        EXPECT_EQ(sent("startedLevel", row.type), started);
        const std::string score = std::to_string(row.score);
        // Score and zips carry the same number, since these runs earn one zip a point: 120 for the
        // solo run and 300 for the tournament.
        std::map<std::string, std::string> finished = {{"type", row.type}, {"rarity", "common"},
                                                       {"score", score},   {"zips", score},
                                                       {"id", levelId},    {"brawlTypeId", ""}};
        finished.insert(week.begin(), week.end());
        EXPECT_EQ(sent("finishedLevel", row.type), finished);
        // Leaves the end screen, so the next case can open its level from a state that allows it.
        _view->mainButton->onClick.Invoke();
    }
}

TEST_F(EndGameTest, TheSecondaryButtonLeadsToTheRankings) {
    SignInTo(Rarity::Common);
    PlayTournament(300);
    ASSERT_TRUE(ButtonsIn());
    // ButtonsIn covers the main button only; the secondary one follows after its own delay.
    _flow->test.StepRealSeconds(EndGameViewController::SECONDARY_BUTTON_DELAY_SEC + 0.1);
    _view->secondaryButton->onClick.Invoke();
    EXPECT_EQ(GameState::CurrentState(), GameState::ZarvoRank());
}

TEST_F(EndGameTest, ABackendThatHoldsItsAnswerTimesOutAfterFiveSeconds) {
    SignInTo(Rarity::Common);
    bwtest::LoopbackHttpServer holding;
    holding.Stall();
    PlayTournament(300);
    // The switch comes after the run because starting the level needs the real backend. The patch
    // has not left yet, as no frame was stepped since the end screen opened, so it goes to the
    // stalled server.
    UseBackendAt(holding);

    _flow->test.StepRealSeconds(0.3);
    EXPECT_TRUE(_view->mainButtonLoader->IsLoading());
    EXPECT_EQ(_view->mainButton->transform().localScale().x, 0.0f);
    ASSERT_TRUE(StepUntil([&] { return !holding.Received().empty(); })) << "the patch is on its way";
    // The wait has been running for some frames already, so one more full time-out is sure to pass
    // its end.
    _flow->test.StepSeconds(EndGameViewController::POST_SCORE_TIMEOUT_SEC);

    EXPECT_EQ(_logs.Count(engine::LogLevel::Warning, "Post score timed out"), 1);
    EXPECT_FALSE(_view->mainButtonLoader->IsLoading());
    EXPECT_TRUE(_view->mainButton->interactable);
    // The time-out brings the same buttons as an answer would, since a Common replay does not
    // depend on the lost post.
    EXPECT_EQ(MainLabel(), "REPLAY");
    EXPECT_FALSE(Shown("Rank/Row 1")) << "no ranks without an answer";
}

// The first try of the patch loses its connection on the way to the backend or on the way back.
struct DropCase {
    const char* name;
    bwtest::ScriptedAnswer firstTry;
    // Whether the try that gets through is accepted, and so whether the screen has ranks to show.
    bool posted;
};

class EndGameDrop : public EndGameTest, public testing::WithParamInterface<DropCase> {};

TEST_P(EndGameDrop, ThePatchIsSentAgainAndTheScoreCountsOnce) {
    SignInTo(Rarity::Common);
    const int zips = ZarvoUser::GetUser()->Zips;
    bwtest::LoopbackHttpServer front;
    front.ForwardTo(_backend->Port());
    PlayTournament(300);
    // The path holds the level's id, which is known only once the run has started. The script must
    // also be in place before UseBackendAt sends the patch to this server.
    front.AnswerInTurn("/api/games/breezeway/levels/" + *ZarvoGames::CurrentLevelId(),
                       {GetParam().firstTry, bwtest::ScriptedAnswer::Forwarded()});
    UseBackendAt(front);
    ASSERT_TRUE(Answered()) << Errors();

    // An answer lost after the backend took the score: the second try is refused, never counted again.
    EXPECT_EQ(Shown("Rank/Row 1"), GetParam().posted);
    ASSERT_TRUE(StepUntil([&] { return ZarvoUser::GetUser()->Zips == zips + 300; })) << "credited once";
    // The right total could still grow if the second try were credited late; another second of
    // frames rules that out.
    _flow->test.StepRealSeconds(1.0);
    EXPECT_EQ(ZarvoUser::GetUser()->Zips, zips + 300);
}

// In the first case the backend never saw the first try, so the second is taken and ranks appear.
// In the other it had already taken the score: the second try is refused and no ranks show, yet
// the zips are credited.
INSTANTIATE_TEST_SUITE_P(
    Connections, EndGameDrop,
    testing::Values(DropCase{"LostOnTheWayThere", bwtest::ScriptedAnswer::Dropped(), true},
                    DropCase{"LostOnTheWayBack", bwtest::ScriptedAnswer::ForwardedThenDropped(), false}),
    [](const auto& info) { return info.param.name; });

TEST_F(EndGameTest, AScoreEqualToTheBestIsANewRecordAndALowerOneIsNot) {
    SignInTo(Rarity::Common);
    PlayTournament(5000);
    ASSERT_TRUE(ButtonsIn());
    // The best score already includes the run just posted, so 5000 equals it, and being equal has
    // to count as a record.
    EXPECT_TRUE(Shown("New Record")) << "the first score is the best";

    _view->mainButton->onClick.Invoke();
    ASSERT_TRUE(StepUntil([] { return GameState::CurrentState() == GameState::Pregame(); })) << Errors();
    // REPLAY has already opened the new level, so only the run is needed here, not Play.
    RunFor(4000);
    ASSERT_TRUE(ButtonsIn());
    EXPECT_FALSE(Shown("New Record"));
}

// The three rows around the player, by where the player stands in the backend's answer.
struct RowsCase {
    const char* name;
    int rivals;
    int score;
    int playerRow; // 0-based
    int rowsShown;
    int position; // the player's, 1-based; 0 where the rivals' seeded scores decide it
};

class EndGameRows : public EndGameTest, public testing::WithParamInterface<RowsCase> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so GetParam can already be used
    // while the backend is configured.
    void Configure(LocalBackendOptions& options) override { options.computerPlayers = GetParam().rivals; }
};

TEST_P(EndGameRows, TheRowsShowThePlayerAmongItsNeighboursWithTheirRanks) {
    const RowsCase& rows = GetParam();
    SignInTo(Rarity::Common, "sprinter");
    PlayTournament(rows.score);
    ASSERT_TRUE(ButtonsIn()) << Errors();

    std::vector<int> ranks;
    for (int row = 0; row < 3; ++row) {
        const std::string path = "Rank/Row " + std::to_string(row + 1);
        // All three rows are checked, so with a single rival the third must be hidden. The loop
        // then skips it, as it has no rank to read.
        ASSERT_EQ(Shown(path), row < rows.rowsShown) << path << "\n" << Logged();
        if (row >= rows.rowsShown) {
            continue;
        }
        const auto& entry = *Object(path).GetComponent<RankEntry>();
        EXPECT_EQ(entry.IsPlayer(), row == rows.playerRow) << path;
        // The username is compared as well as the player mark, so marking the wrong row is
        // noticed.
        EXPECT_EQ(entry.usernameText->text == "sprinter", row == rows.playerRow) << path;
        ranks.push_back(std::stoi(entry.rankText->text));
    }
    // The rows must be direct neighbours in the standings, such as 35, 36 and 37 for a player who
    // is last of 37.
    for (std::size_t row = 1; row < ranks.size(); ++row) {
        EXPECT_EQ(ranks[row], ranks[row - 1] + 1) << "rows in a row";
    }
    if (rows.position > 0) {
        EXPECT_EQ(ranks[static_cast<std::size_t>(rows.playerRow)], rows.position);
    }
}

// With 36 rivals there are 37 places: 10000 points come first and fill the top row, while 0 points
// come 37th and fill the bottom one. 500 points land somewhere between, so only the middle row is
// certain. With one rival there are two rows, and 0 points make the player second.
INSTANTIATE_TEST_SUITE_P(Standings, EndGameRows,
                         testing::Values(RowsCase{"FirstOfThree", 36, 10000, 0, 3, 1},
                                         RowsCase{"Middle", 36, 500, 1, 3, 0},
                                         RowsCase{"LastOfThreeOrMore", 36, 0, 2, 3, 37},
                                         RowsCase{"LastOfTwo", 1, 0, 1, 2, 2}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace bw::test
