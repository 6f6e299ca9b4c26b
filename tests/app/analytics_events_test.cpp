/*
 * Checks what zarvo-tool prints about collected analytics events and what zarvo-local keeps in its
 * database. Collect posts events to the fixture's backend, the tool is run against it through the
 * settings file, and Lines turns the answer into JSON objects to compare. The last test runs
 * zarvo-local as a separate process and then opens its database with a new backend.
 */
#include "tests/app/settings_backend.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace bw::test {
namespace {

// zarvo-tool asks a running backend, found through the settings file zarvo-local writes, what its
// collector received.
class AnalyticsEventsTest : public SettingsBackendTest {
protected:
    void Collect(const nlohmann::json& events) {
        httplib::Client client("127.0.0.1", _backend->Port());
        const httplib::Result answer =
            client.Post("/analytics/collect", nlohmann::json{{"events", events}}.dump(), "application/json");
        // ASSERT_TRUE returns from this helper only; the calling test goes on after a failed post.
        ASSERT_TRUE(answer && answer->status == 200);
    }

    // The lines of the tool's answer, each a JSON object.
    static std::vector<nlohmann::json> Lines(const ProgramOutput& output) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(output.out);
        for (std::string line; std::getline(in, line);) {
            // parse throws on a line that is not JSON, which fails the test.
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
};

nlohmann::json Event(const std::string& id, const std::string& name, const std::string& type,
                     std::int64_t timeMs) {
    return {
        {"id", id},      {"userId", "u1"}, {"kind", "event"}, {"name", name}, {"params", {{"type", type}}},
        {"time", timeMs}};
}

// 2024-01-01T00:00:00Z.
constexpr std::int64_t NEW_YEAR_MS = 1704067200000;
constexpr std::int64_t HOUR_MS = 3600000;

TEST_F(AnalyticsEventsTest, ListsTheEventsOfANameSinceATimeNewestLast) {
    // Of the four events e1 is an hour too early and e2, exactly at the limit of 01:00, has
    // another name, which leaves e3 and e4 in that order.
    Collect({Event("e1", "startedLevel", "solo", NEW_YEAR_MS),
             Event("e2", "signedIn", "", NEW_YEAR_MS + HOUR_MS),
             Event("e3", "startedLevel", "tournament", NEW_YEAR_MS + 2 * HOUR_MS),
             Event("e4", "startedLevel", "brawl", NEW_YEAR_MS + 3 * HOUR_MS)});
    const ProgramOutput output =
        Run({"zarvo-tool", "analytics", "events", "--local-settings", "{folder}/local.json", "--name",
             "startedLevel", "--since", "2024-01-01T01:00:00Z"});
    ASSERT_EQ(output.exitCode, 0) << output.err;
    const std::vector<nlohmann::json> lines = Lines(output);
    ASSERT_EQ(lines.size(), 2u) << output.out;
    EXPECT_EQ(lines[0]["name"], "startedLevel");
    EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"type", "tournament"}}));
    EXPECT_EQ(lines[0]["time"], "2024-01-01T02:00:00Z");
    EXPECT_EQ(lines[1]["params"]["type"], "brawl");

    // The settings file can also come from the environment, as for the game.
    const ProgramOutput all = Run({"zarvo-tool", "analytics", "events"}, {},
                                  {{"BW_LOCAL_SETTINGS", Expand("{folder}/local.json")}});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    // Without a name or a time every event is listed, signedIn included.
    EXPECT_EQ(Lines(all).size(), 4u);
}

TEST_F(AnalyticsEventsTest, WithoutSettingsItAsksTheBackendOverTheDefaultDatabase) {
    const ProgramOutput output =
        Run({"zarvo-tool", "analytics", "events"}, {}, {{"BW_LOCAL_SETTINGS", std::nullopt}});
    EXPECT_EQ(output.exitCode, 0) << output.err;
    // An empty database gives no output at all and still counts as success.
    EXPECT_EQ(output.out, "");
    EXPECT_TRUE(std::filesystem::exists(_folder / "data" / "breezeway" / "zarvo-local.sqlite")) << output.err;
}

TEST_F(AnalyticsEventsTest, ZarvoLocalKeepsTheRemoteValuesItIsGivenInItsDatabase) {
    // zarvo-local serves until it is stopped: it runs until its settings file is written, then stops.
    const std::string script =
        R"("$0" --db "$1/z.sqlite" --env-file "$1/env.json" --remote-config feature=on --remote-config )"
        R"(feature=ON --remote-config empty= >/dev/null 2>&1 & pid=$!; i=0; )"
        R"(while [ ! -s "$1/env.json" ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done; kill $pid; wait $pid)";
    // sh -c passes the words after the script as $0, the zarvo-local program, and $1, the folder.
    // The loop waits up to 400 * 0.05 = 20 seconds for a settings file that is not empty. The
    // final wait lets the process end before its database is opened again below.
    RunProgram({.args = {"/bin/sh", "-c", script, BW_ZARVO_LOCAL_BIN, _folder.string()}});
    ASSERT_TRUE(std::filesystem::exists(_folder / "env.json"));

    LocalBackendOptions options;
    options.databaseFile = _folder / "z.sqlite";
    options.threadCount = 1;
    // These options hold no remote values, so those it answers with must come from the database
    // file.
    LocalBackend again(options);
    again.Start();
    httplib::Client client("127.0.0.1", again.Port());
    const httplib::Result answer = client.Post("/analytics/remote-config", "{}", "application/json");
    ASSERT_TRUE(answer);
    // The last value given for a key is the one kept.
    EXPECT_EQ(nlohmann::json::parse(answer->body), (nlohmann::json{{"empty", ""}, {"feature", "ON"}}));
}

} // namespace
} // namespace bw::test
