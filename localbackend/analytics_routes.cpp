/*
 * Takes in analytics events over HTTP, stores them in SQLite and serves them back, and hands out
 * the stored remote-config values. A posted batch is checked as a whole, written in one
 * transaction and later read by the events query, so the text form chosen for params on the way in
 * has to be parsed again on the way out. StoreRemoteConfigs fills the table that the remote-config
 * route reads. The handlers share only the context's database and clock.
 */
#include "localbackend/analytics_routes.hpp"

#include "localbackend/api_error.hpp"
#include "sdk/model/date_time.hpp"

#include <chrono>

namespace bw {

namespace {

// Events keep their time as epoch milliseconds; this gives the text form for replies, the reverse
// of MsOf.
std::string IsoOfMs(std::int64_t ms) {
    return DateTime::FromSystemTime(std::chrono::system_clock::time_point(std::chrono::milliseconds(ms)))
        .ToIso();
}

std::int64_t MsOf(const DateTime& time) {
    // The system clock may tick finer than a millisecond; the cast drops the remainder.
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.ToSystemTime().time_since_epoch())
        .count();
}

// The members a collected event must carry, each of its kind; anything else refuses the whole batch.
void CheckEvent(const nlohmann::json& event) {
    // Each contains() must come before the matching [] because reading a missing key of a const
    // JSON object is undefined. The optional value may be left out, but an explicit null is
    // refused, and so is a time written as 5.0.
    const bool valid = event.is_object() && event.contains("id") && event["id"].is_string() &&
                       event.contains("userId") && event["userId"].is_string() && event.contains("kind") &&
                       event["kind"].is_string() && event.contains("name") && event["name"].is_string() &&
                       event.contains("params") && event["params"].is_object() && event.contains("time") &&
                       event["time"].is_number_integer() &&
                       (!event.contains("value") || event["value"].is_string());
    if (!valid) {
        throw ApiError::BadRequest("an event needs id, userId, kind, name, params (object) and time (ms)");
    }
}

} // namespace

// The handlers capture this, so the object has to live as long as the server can call them.
void AnalyticsRoutes::Register(BackendRouter& router) {
    router.Open(HttpMethod::Post, "/analytics/collect", [this](const ApiRequest& r) { return Collect(r); });
    router.Open(HttpMethod::Post, "/analytics/remote-config",
                [this](const ApiRequest& r) { return RemoteConfig(r); });
    router.Open(HttpMethod::Get, "/analytics/events", [this](const ApiRequest& r) { return Received(r); });
}

std::string AnalyticsRoutes::Collect(const ApiRequest& request) {
    const nlohmann::json body = request.JsonBody();
    if (!body.contains("events") || !body["events"].is_array()) {
        throw ApiError::BadRequest("the batch needs an array \"events\"");
    }
    // Checking every event before the transaction starts means a bad last event leaves nothing of
    // the batch stored.
    for (const nlohmann::json& event : body["events"]) {
        CheckEvent(event);
    }
    // Read once, so all events of a batch carry the same received_at.
    const std::int64_t now = _context.NowMs();
    const int kept = _context.db.Transaction([&] {
        int added = 0;
        for (const nlohmann::json& event : body["events"]) {
            auto& insert = _context.db.Prepare(
                "INSERT OR IGNORE INTO analytics_events(id, user_id, kind, name, params, value, time, "
                "received_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
            insert.Bind(1, event["id"].get<std::string>())
                .Bind(2, event["userId"].get<std::string>())
                .Bind(3, event["kind"].get<std::string>())
                .Bind(4, event["name"].get<std::string>())
                .Bind(5, event["params"].dump())
                .Bind(6, event.contains("value") ? std::optional(event["value"].get<std::string>())
                                                 : std::nullopt)
                .Bind(7, event["time"].get<std::int64_t>())
                .Bind(8, now)
                .Run();
            // An insert skipped for a known id changes 0 rows. A batch of three with one id
            // already stored thus answers received 3 and kept 2.
            added += _context.db.Changes();
        }
        return added;
    });
    return nlohmann::json{{"received", body["events"].size()}, {"kept", kept}}.dump();
}

std::string AnalyticsRoutes::RemoteConfig(const ApiRequest&) {
    return _context.db.Read([&] {
        // Starting from an object makes an empty table answer {} and not null.
        nlohmann::json values = nlohmann::json::object();
        auto& select = _context.db.Prepare("SELECT key, value FROM remote_configs ORDER BY key");
        while (select.Step()) {
            values[select.Text(0)] = select.Text(1);
        }
        return values.dump();
    });
}

std::string AnalyticsRoutes::Received(const ApiRequest& request) {
    const httplib::Request& http = request.Http();
    // Without "since" the lower bound is the epoch, and the bound itself is included.
    std::int64_t sinceMs = 0;
    if (http.has_param("since")) {
        const std::optional<DateTime> since = DateTime::Parse(http.get_param_value("since"));
        if (!since) {
            throw ApiError::BadRequest("\"since\" is not an ISO 8601 date-time");
        }
        sinceMs = MsOf(*since);
    }
    const std::string name = http.has_param("name") ? http.get_param_value("name") : std::string();
    return _context.db.Read([&] {
        nlohmann::json events = nlohmann::json::array();
        // An empty name switches the name filter off, so "name=" acts like no name at all. Sorting
        // by seq gives the order of arrival: an event that happened earlier but was delivered
        // later comes later.
        auto& select =
            _context.db.Prepare("SELECT user_id, kind, name, params, value, time FROM analytics_events "
                                "WHERE time >= ? AND (? = '' OR name = ?) ORDER BY seq");
        select.Bind(1, sinceMs).Bind(2, name).Bind(3, name);
        while (select.Step()) {
            nlohmann::json event{{"name", select.Text(2)},
                                 {"params", nlohmann::json::parse(select.Text(3), nullptr, false)},
                                 {"time", IsoOfMs(select.Int(5))},
                                 {"kind", select.Text(1)},
                                 {"userId", select.Text(0)}};
            // A NULL column means the event came without a value, so the member is left out here
            // too.
            if (!select.IsNull(4)) {
                event["value"] = select.Text(4);
            }
            events.push_back(std::move(event));
        }
        return nlohmann::json{{"events", events}}.dump();
    });
}

// Stored keys that are missing from the map stay as they are; passing a smaller map does not
// remove anything.
void StoreRemoteConfigs(SqliteDatabase& db, const std::map<std::string, std::string>& values) {
    db.Transaction([&] {
        for (const auto& [key, value] : values) {
            db.Prepare("INSERT INTO remote_configs(key, value) VALUES(?, ?) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value")
                .Bind(1, key)
                .Bind(2, value)
                .Run();
        }
    });
}

} // namespace bw
