/*
 * Tests the backend's analytics side: collecting event batches, listing them with filters, and
 * serving remote values. Events are posted in batches and read back by name through the list
 * route, so one request checks what the other stored. Restarting the backend in the middle of a
 * test separates what is kept in the database from what comes from its start options.
 */
#include "tests/localbackend/backend_fixture.hpp"

namespace bw::test {
namespace {

class AnalyticsRoutesTest : public BackendFixture {
protected:
    // The options are read when the backend starts, so a test that changes the map has to restart
    // the backend for the new values to be served.
    void Configure(LocalBackendOptions& options) override { options.remoteConfigs = _remoteConfigs; }

    static nlohmann::json Event(const std::string& id, const std::string& name, std::int64_t timeMs) {
        return {{"id", id},
                {"userId", "u1"},
                {"kind", "event"},
                {"name", name},
                {"params", {{"type", "solo"}}},
                {"time", timeMs}};
    }
    Reply Collect(const nlohmann::json& events) {
        return Send("POST", "/analytics/collect", nlohmann::json{{"events", events}}.dump(), {}, "");
    }
    // The query is appended to the path as it is, so callers include the leading question mark.
    std::vector<std::string> Names(const std::string& query = {}) {
        std::vector<std::string> names;
        const nlohmann::json answer = Send("GET", "/analytics/events" + query).Json();
        for (const auto& event : answer["events"]) {
            names.push_back(event["name"]);
        }
        return names;
    }

    std::map<std::string, std::string> _remoteConfigs{{"feature", "on"}};
};

// 2024-01-01T00:00:00Z and one hour later.
constexpr std::int64_t NEW_YEAR_MS = 1704067200000;
constexpr std::int64_t HOUR_MS = 3600000;

TEST_F(AnalyticsRoutesTest, ABatchSentAgainIsKeptOnceAndTheListFilters) {
    // The events lie at 00:00, 01:00 and 02:00, and two share a name, so the time and name filters
    // can be told apart.
    const nlohmann::json batch = {Event("e1", "startedLevel", NEW_YEAR_MS),
                                  Event("e2", "finishedLevel", NEW_YEAR_MS + HOUR_MS),
                                  Event("e3", "startedLevel", NEW_YEAR_MS + 2 * HOUR_MS)};
    // Events are recognised by their id: the first send keeps three, and the repeat keeps none.
    EXPECT_EQ(Collect(batch).Json()["kept"], 3);
    // The answer was lost and the SDK sends the same batch again.
    EXPECT_EQ(Collect(batch).Json()["kept"], 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"startedLevel", "finishedLevel", "startedLevel"}));

    const nlohmann::json all = Send("GET", "/analytics/events").Json()["events"];
    // Times go in as milliseconds and come back as UTC text.
    EXPECT_EQ(all[0]["time"], "2024-01-01T00:00:00Z");
    EXPECT_EQ(all[0]["params"], (nlohmann::json{{"type", "solo"}}));
    // The name filter drops e2 and the time filter drops e1, which leaves e3.
    EXPECT_EQ(Names("?name=startedLevel&since=2024-01-01T01:00:00Z"),
              std::vector<std::string>{"startedLevel"});
    EXPECT_EQ(Names("?since=2024-01-01T00:30:00Z"),
              (std::vector<std::string>{"finishedLevel", "startedLevel"}));
    EXPECT_EQ(Send("GET", "/analytics/events?since=monday").status, 400);

    // What the collector keeps is in the database, across a restart.
    Restart();
    EXPECT_EQ(Names().size(), 3u);
}

TEST_F(AnalyticsRoutesTest, ABatchWithAMalformedEventIsRefusedWhole) {
    // The parameters are a string here instead of an object. This event is paired with a
    // well-formed one, which must be refused along with it.
    nlohmann::json bad = Event("e2", "finishedLevel", NEW_YEAR_MS);
    bad["params"] = "type=solo";
    for (const nlohmann::json& batch : {nlohmann::json{Event("e1", "startedLevel", NEW_YEAR_MS), bad},
                                        nlohmann::json{{{"id", "e3"}, {"name", "x"}}}}) {
        EXPECT_EQ(Collect(batch).status, 400) << batch.dump();
    }
    EXPECT_EQ(Send("POST", "/analytics/collect", "{\"events\": 3}").status, 400);
    // An empty list shows that the good event e1 wasn't stored before its neighbour was rejected.
    EXPECT_TRUE(Names().empty());
}

TEST_F(AnalyticsRoutesTest, RemoteValuesAreTheOnesTheBackendStartedWithAndLaterStartsReplaceThem) {
    EXPECT_EQ(Send("POST", "/analytics/remote-config", "{}").Json(), (nlohmann::json{{"feature", "on"}}));
    // The new map changes one value and adds another, and the answer after the restart must match
    // it exactly, with nothing left of "on".
    _remoteConfigs = {{"feature", "off"}, {"other", "1"}};
    Restart();
    EXPECT_EQ(Send("POST", "/analytics/remote-config", "{}").Json(),
              (nlohmann::json{{"feature", "off"}, {"other", "1"}}));
}

} // namespace
} // namespace bw::test
