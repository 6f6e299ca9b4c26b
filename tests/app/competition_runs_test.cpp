#include "localbackend/backend_secrets.hpp"
#include "localbackend/environment_file.hpp"
#include "localbackend/local_backend.hpp"
#include "sdk/analytics/attribution_events.hpp"
#include "sdk/analytics/attribution_initializer.hpp"
#include "tests/app/dropping_proxy.hpp"
#include "tests/app/programs_fixture.hpp"

#include <httplib.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace bw::test {
namespace {

// New accounts start with these zips (the local backend's rule).
constexpr int START_ZIPS = 5000;
// Gameplay frames after which a run of the World Cup or a brawl (which have no finish) ends.
const std::string SHORT_RUN = "300";

// Headless runs of the game against a local backend of this test's, reached over loopback (directly, or
// through a proxy in front of it), whose rankings and records the test reads back.
class CompetitionRunsTest : public ProgramsTest {
protected:
    void SetUp() override {
        ProgramsTest::SetUp();
        LocalBackendOptions options;
        options.databaseFile = _folder / "backend.sqlite";
        _backend = std::make_unique<LocalBackend>(options);
        _backend->Start();
        PointTheGameAt(_backend->Port());
    }
    void TearDown() override {
        _proxy.reset();
        _backend->Stop();
        ProgramsTest::TearDown();
    }

    // The game's REST requests go to this loopback port, and its stand-ins' (the login pages, the
    // analytics collector) to `standInsPort`, the backend's own when none.
    void PointTheGameAt(int port, std::optional<int> standInsPort = std::nullopt) {
        WriteEnvironmentFile(_folder / "local.json",
                             {.baseUrl = "http://127.0.0.1:" + std::to_string(port) + "/api/",
                              .apiKey = _backend->Secrets().apiKey,
                              .encryptionKey = _backend->Secrets().encryptionKey,
                              .immutableXUrl = standInsPort
                                                   ? "http://127.0.0.1:" + std::to_string(*standInsPort) + "/"
                                                   : _backend->ServerUrl()});
    }

    // A headless run against the test's backend.
    ProgramOutput RunGame(const std::vector<std::string>& options) const {
        std::vector<std::string> args{"breezeway", "--headless", "--json", "--local-settings",
                                      "{folder}/local.json"};
        args.insert(args.end(), options.begin(), options.end());
        return Run(args);
    }
    nlohmann::json Play(const std::vector<std::string>& options) {
        const ProgramOutput output = RunGame(options);
        EXPECT_EQ(output.exitCode, 0) << output.err;
        _err = output.err;
        const nlohmann::json result = nlohmann::json::parse(output.out, nullptr, false);
        EXPECT_TRUE(result.is_object()) << output.out << output.err;
        return result.is_object() ? result : nlohmann::json::object();
    }
    // A new account, signed up in a run of a few frames; the next runs start signed in.
    nlohmann::json SignUp(const std::string& name) {
        return Play(
            {"--sign-in", "google", "--email", name + "@example.com", "--username", name, "--frames", "10"});
    }

    // The backend's live ranking of a rarity, best first.
    nlohmann::json Ranking(const std::string& rarity) const {
        httplib::Client client("127.0.0.1", _backend->Port());
        const httplib::Result answer =
            client.Get("/api/games/breezeway/levels?live=true&tournamentRarity=" + rarity,
                       {{"X-API-KEY", _backend->Secrets().apiKey}});
        EXPECT_TRUE(answer && answer->status == 200);
        return answer ? nlohmann::json::parse(answer->body, nullptr, false) : nlohmann::json::array();
    }
    // The backend's live game week.
    nlohmann::json LiveGameWeek() const {
        httplib::Client client("127.0.0.1", _backend->Port());
        const httplib::Result answer =
            client.Get("/api/games/game-weeks?live=true", {{"X-API-KEY", _backend->Secrets().apiKey}});
        EXPECT_TRUE(answer && answer->status == 200);
        const nlohmann::json weeks =
            answer ? nlohmann::json::parse(answer->body, nullptr, false) : nlohmann::json::array();
        EXPECT_TRUE(weeks.is_array() && weeks.size() == 1) << (answer ? answer->body : "");
        return weeks.is_array() && !weeks.empty() ? weeks[0] : nlohmann::json::object();
    }
    static const nlohmann::json* EntryOf(const nlohmann::json& ranking, const std::string& username) {
        for (const nlohmann::json& entry : ranking) {
            const nlohmann::json& user = entry.value("user", nlohmann::json::object());
            if (user.is_object() && user.value("username", "") == username) {
                return &entry;
            }
        }
        return nullptr;
    }

    std::unique_ptr<LocalBackend> _backend;
    std::unique_ptr<DroppingProxy> _proxy;
    std::string _err;
};

TEST_F(CompetitionRunsTest, ACommonWorldCupRunPostsItsScoreAtThePositionTheRankingShows) {
    SignUp("cora");
    const nlohmann::json run = Play({"--world-cup", "--end-after", SHORT_RUN});
    EXPECT_EQ(run["levelType"], "tournament");
    EXPECT_EQ(run["endReason"], "death");
    EXPECT_EQ(run["account"]["rarity"], "common");
    EXPECT_TRUE(run["levelId"].is_string());
    EXPECT_EQ(run["posted"], true);
    ASSERT_TRUE(run.contains("position") && run["position"].is_number()) << run.dump();
    // Common is free, so the end screen offers another play beside the ranking.
    ASSERT_EQ(run["endButtons"].size(), 2u) << run.dump();
    EXPECT_EQ(run["endButtons"][0], "REPLAY");

    const nlohmann::json ranking = Ranking("common");
    const nlohmann::json* mine = EntryOf(ranking, "cora");
    ASSERT_NE(mine, nullptr) << ranking.dump();
    EXPECT_EQ((*mine)["position"], run["position"]);
    EXPECT_EQ((*mine)["score"], run["score"]);
    EXPECT_EQ((*mine)["id"], run["levelId"]);
}

TEST_F(CompetitionRunsTest, TwoCommonWorldCupRunsInARowReplayThroughTheEndScreen) {
    SignUp("rhea");
    const nlohmann::json result = Play({"--world-cup", "--runs", "2", "--end-after", SHORT_RUN});
    const nlohmann::json& runs = result["runs"];
    ASSERT_EQ(runs.size(), 2u) << result.dump();
    EXPECT_EQ(runs[0]["endButtons"][0], "REPLAY");
    for (const nlohmann::json& run : runs) {
        EXPECT_EQ(run["levelType"], "tournament");
        EXPECT_EQ(run["posted"], true);
        EXPECT_EQ(run["endReason"], "death");
    }
    EXPECT_NE(runs[0]["levelId"], runs[1]["levelId"]) << "each play is a level of its own";
    EXPECT_EQ(result["levelId"], runs[1]["levelId"]) << "the result's own fields are the last run's";
    EXPECT_EQ(result["position"], runs[1]["position"]);
    // The ranking keeps the player's best play.
    const nlohmann::json ranking = Ranking("common");
    const nlohmann::json* mine = EntryOf(ranking, "rhea");
    ASSERT_NE(mine, nullptr) << ranking.dump();
    EXPECT_EQ((*mine)["score"], std::max(runs[0]["score"].get<int>(), runs[1]["score"].get<int>()));
}

TEST_F(CompetitionRunsTest, ALimitedWorldCupPlayCostsTwoThousandZips) {
    EXPECT_EQ(SignUp("lima")["account"]["zips"], START_ZIPS);
    const nlohmann::json run = Play({"--mode", "limited", "--world-cup", "--end-after", SHORT_RUN});
    EXPECT_EQ(run["account"]["rarity"], "limited");
    EXPECT_EQ(run["posted"], true);
    // The end screen's refresh shows the balance after the entry and the zips the run picked up.
    EXPECT_EQ(run["account"]["zips"], START_ZIPS - 2000 + run["zips"].get<int>());
    EXPECT_TRUE(EntryOf(Ranking("limited"), "lima") != nullptr);
}

TEST_F(CompetitionRunsTest, ALimitedBrawlFillsWithComputerRivalsAndAPaidPlaceClaimsItsPrize) {
    SignUp("bree");
    // A long run: its score lies above every computer rival's (they score 40 to 439).
    const nlohmann::json run = Play({"--mode", "limited", "--brawl", "0", "--end-after", "12000"});
    EXPECT_EQ(run["levelType"], "brawl");
    EXPECT_EQ(run["posted"], true);
    ASSERT_TRUE(run.contains("brawl")) << run.dump();
    const nlohmann::json& brawl = run["brawl"];
    // The cheapest zip brawl of Limited comes first in the lobby.
    EXPECT_EQ(brawl["typeId"], "limited-zip-500");
    EXPECT_EQ(brawl["bet"], 500);
    EXPECT_EQ(brawl["betUnit"], "ZIP");
    EXPECT_EQ(brawl["filled"], true) << "the computer rivals took the free seats";
    ASSERT_TRUE(brawl["position"].is_number()) << brawl.dump();
    const int position = brawl["position"];
    int prize = 0;
    if (position <= 3) {
        ASSERT_TRUE(brawl["reward"].is_object()) << brawl.dump();
        EXPECT_EQ(brawl["reward"]["unit"], "ZIP");
        EXPECT_EQ(brawl["reward"]["amount"], 500 * (4 - position));
        EXPECT_EQ(brawl["claimed"], true);
        prize = brawl["reward"]["amount"];
    } else {
        EXPECT_EQ(brawl["reward"], nullptr);
        EXPECT_EQ(brawl["claimed"], false);
    }
    EXPECT_EQ(position, 1) << "the score " << run["score"] << " beats every rival";
    // The claim's refresh shows the bet gone, the run's zips and the prize in.
    EXPECT_EQ(run["account"]["zips"], START_ZIPS - 500 + run["zips"].get<int>() + prize);
}

TEST_F(CompetitionRunsTest, ABrawlEntryTheLobbyDoesNotListEndsTheRunWithTheReason) {
    SignUp("nell");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--mode", "limited", "--brawl", "3"}, "the list of the mode shows 3 entries"},
        {{"--brawl", "0"}, "the list of the mode shows 0 entries"}, // Common has no brawls
    };
    for (const auto& [options, reason] : cases) {
        SCOPED_TRACE(reason);
        const ProgramOutput output = RunGame(options);
        EXPECT_EQ(output.exitCode, 1);
        EXPECT_NE(output.err.find(reason), std::string::npos) << output.err;
        EXPECT_EQ(output.out, "") << "no run was played";
    }
}

TEST_F(CompetitionRunsTest, AScoreWhosePatchLosesItsConnectionArrivesOnceOnTheRetry) {
    _proxy = std::make_unique<DroppingProxy>(_backend->Port(), "PATCH /api/games/");
    PointTheGameAt(_proxy->Port());
    SignUp("remy");
    const nlohmann::json run = Play({"--level", "0"});
    EXPECT_EQ(run["levelType"], "solo");
    EXPECT_EQ(run["endReason"], "finish");
    EXPECT_EQ(run["posted"], true) << _err;
    EXPECT_EQ(_proxy->Dropped(), 1);
    EXPECT_EQ(_proxy->Passed(), 1) << "one try reached the backend";
    // The score's zips (the score the level was patched with) were credited once.
    EXPECT_EQ(run["account"]["zips"], START_ZIPS + run["score"].get<int>());
}

// What zarvo-tool lists of the collector's events, oldest first.
std::vector<nlohmann::json> CollectedEvents(const ProgramOutput& output) {
    std::vector<nlohmann::json> events;
    std::istringstream lines(output.out);
    for (std::string line; std::getline(lines, line);) {
        events.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return events;
}

// The events of a kind and name, in the order the collector received them.
std::vector<nlohmann::json> Named(const std::vector<nlohmann::json>& events, const std::string& kind,
                                  const std::string& name) {
    std::vector<nlohmann::json> named;
    for (const nlohmann::json& event : events) {
        if (event.value("kind", "") == kind && event.value("name", "") == name) {
            named.push_back(event);
        }
    }
    return named;
}

// Where in the collector's list the first event of that name with these parameters is; -1 when none.
long PositionOf(const std::vector<nlohmann::json>& events, const std::string& name,
                const nlohmann::json& params) {
    for (std::size_t at = 0; at < events.size(); ++at) {
        if (events[at].value("name", "") == name && events[at]["params"] == params) {
            return static_cast<long>(at);
        }
    }
    return -1;
}

// A signed-in World Cup run whose collector is down from the start to the end of the level (its first five
// batches are lost on the way) and back while the run waits for it before printing its result: the
// collector lists each event of the run once, with the level's parameters and the attribution tokens.
TEST_F(CompetitionRunsTest, AWorldCupRunsAnalyticsReachTheCollectorOnceEachAfterItWasDown) {
    _proxy = std::make_unique<DroppingProxy>(_backend->Port(), "POST /analytics/collect", 4);
    PointTheGameAt(_backend->Port(), _proxy->Port());
    const nlohmann::json run = Play({"--sign-in", "google", "--email", "ida@example.com", "--username", "ida",
                                     "--world-cup", "--end-after", SHORT_RUN});
    ASSERT_EQ(run["levelType"], "tournament") << run.dump();
    ASSERT_EQ(run["posted"], true) << _err;
    ASSERT_TRUE(run["levelId"].is_string());
    EXPECT_EQ(_proxy->Dropped(), 4) << "the collector was down during the run";
    const nlohmann::json& counts = run["analytics"];
    ASSERT_TRUE(counts.is_object()) << run.dump();
    EXPECT_GT(counts["queued"].get<int>(), 0);
    EXPECT_EQ(counts["sent"], counts["queued"]) << "the run waited for the collector to take everything";

    const ProgramOutput listed =
        Run({"zarvo-tool", "analytics", "events", "--local-settings", "{folder}/local.json"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    const std::vector<nlohmann::json> events = CollectedEvents(listed);
    EXPECT_EQ(events.size(), counts["queued"].get<std::size_t>()) << "nothing lost, nothing twice:\n"
                                                                  << listed.out;

    // The level's start and finish carry the game week the backend has live and the level it opened.
    const std::vector<nlohmann::json> starts = Named(events, "event", "startedLevel");
    const std::vector<nlohmann::json> finishes = Named(events, "event", "finishedLevel");
    ASSERT_EQ(starts.size(), 2u) << listed.out;
    ASSERT_EQ(finishes.size(), 1u) << listed.out;
    const nlohmann::json& started = starts[0]["params"];
    const nlohmann::json& finished = finishes[0]["params"];
    const nlohmann::json live = LiveGameWeek();
    // A signed-in player's solo index starts at the first level.
    const nlohmann::json week{{"gameWeekId", live.value("id", "?")},
                              {"gameWeekName", live.value("name", "?")},
                              {"soloLevelIndex", "0"}};
    nlohmann::json startParams{{"type", "tournament"}, {"rarity", "common"},   {"betAmount", ""},
                               {"betCurrency", ""},    {"id", run["levelId"]}, {"brawlTypeId", ""}};
    startParams.update(week);
    EXPECT_EQ(started, startParams);
    const std::string score = std::to_string(run["score"].get<int>());
    nlohmann::json finishParams{{"type", "tournament"}, {"rarity", "common"},   {"score", score},
                                {"zips", score},        {"id", run["levelId"]}, {"brawlTypeId", ""}};
    finishParams.update(week);
    EXPECT_EQ(finished, finishParams);

    // Each event once, in the order the run sent them.
    const nlohmann::json none = nlohmann::json::object();
    const std::vector<long> order{
        PositionOf(events, "signedIn", none), PositionOf(events, "startedLevel", startParams),
        PositionOf(events, "startedLevel", none), PositionOf(events, "completedLevel", none),
        PositionOf(events, "finishedLevel", finishParams)};
    for (std::size_t at = 0; at < order.size(); ++at) {
        ASSERT_GE(order[at], 0) << "event " << at << " missing:\n" << listed.out;
        if (at > 0) {
            EXPECT_LT(order[at - 1], order[at]) << listed.out;
        }
    }
    for (const char* name :
         {"signedIn", "signedUp", "completedLevel", "startedFirstLevel", "completedFirstLevel"}) {
        EXPECT_EQ(Named(events, "event", name).size(), 1u) << name;
    }

    // The attribution tokens of the sign-up and of the run, with the app's token.
    for (const std::string_view token :
         {AttributionEvents::SIGNUP, AttributionEvents::LEVEL_STARTED, AttributionEvents::FIRST_LEVEL_STARTED,
          AttributionEvents::LEVEL_COMPLETED, AttributionEvents::FIRST_LEVEL_COMPLETED}) {
        const std::vector<nlohmann::json> tracked = Named(events, "attribution", std::string(token));
        ASSERT_EQ(tracked.size(), 1u) << token << "\n" << listed.out;
        EXPECT_EQ(tracked[0]["params"]["appToken"],
                  std::string(AttributionInitializer::ATTRIBUTION_APP_TOKEN));
        EXPECT_EQ(tracked[0]["params"]["environment"], "production");
    }
}

// A collector that stays down: the run prints its result after a few seconds, saying what still waits, and
// the next start of the game sends that queue with its own events.
TEST_F(CompetitionRunsTest, EventsTheCollectorDidNotTakeInTimeAreSentByTheNextStart) {
    SignUp("jan");
    _proxy = std::make_unique<DroppingProxy>(_backend->Port(), "POST /analytics/collect", 1000000);
    PointTheGameAt(_backend->Port(), _proxy->Port());
    const nlohmann::json cut = Play({"--world-cup", "--end-after", SHORT_RUN});
    ASSERT_EQ(cut["posted"], true) << _err;
    const int waiting = cut["analytics"]["queued"].get<int>();
    EXPECT_GT(waiting, 0);
    EXPECT_EQ(cut["analytics"]["sent"], 0);
    EXPECT_NE(_err.find(std::to_string(waiting) + " events still wait for the collector"), std::string::npos)
        << _err;

    PointTheGameAt(_backend->Port());
    const nlohmann::json next = Play({"--frames", "10"});
    const int queued = next["analytics"]["queued"].get<int>();
    EXPECT_EQ(next["analytics"]["sent"], waiting + queued) << "the earlier queue went first";
    const ProgramOutput listed = Run({"zarvo-tool", "analytics", "events", "--local-settings",
                                      "{folder}/local.json", "--name", "finishedLevel"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    const std::vector<nlohmann::json> finishes = CollectedEvents(listed);
    ASSERT_EQ(finishes.size(), 1u) << listed.out;
    EXPECT_EQ(finishes[0]["params"]["id"], cut["levelId"]);
}

} // namespace
} // namespace bw::test
