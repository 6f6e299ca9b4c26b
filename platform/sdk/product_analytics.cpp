/*
 * Records the game's analytics and attribution calls as JSON bodies and hands them to a persistent
 * queue for AnalyticsUploader to send. Nearly everything funnels through Enqueue, which writes to
 * the queue when it is open and otherwise to s_early, which InitializeByteBrew drains into the
 * queue it opens. Remote values take the other direction: the uploader fetches them,
 * StoreRemoteValues replaces and saves them, and RetrieveRemoteConfigValue reads the copy in
 * memory. The state is static and has no lock, so the calls belong on one thread.
 */
#include "platform/sdk/product_analytics.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/storage/data_dirs.hpp"
#include "platform/sdk/analytics_queue.hpp"
#include "platform/sdk/analytics_uploader.hpp"
#include "platform/sdk/random_id.hpp"
#include "platform/sdk/remote_config_cache.hpp"
#include "platform/sdk/stand_in_settings.hpp"

#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>

namespace platform_sdk {
namespace {

constexpr const char* REMOTE_VALUES_FILE = "analytics-remote-config.json";

// Wall-clock time rather than a steady clock, so that stamps from different runs can be compared.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The shortest text that reads back as the same number of its type ("4.99", not "4.990000").
template <class Number>
std::string NumberText(Number number) {
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room and its error code is not looked at.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, number).ptr;
    return std::string(text, end);
}

} // namespace

std::unique_ptr<AnalyticsQueue> ProductAnalytics::s_queue;

void ProductAnalytics::InitializeByteBrew() {
    // A second call keeps the open queue and its identifier; the stored values and the early
    // events are taken in just once per queue.
    if (!s_queue) {
        const std::optional<std::filesystem::path> folder = engine::DataDirs::DataFolder();
        if (!folder) {
            engine::Log::Message("Analytics: no data folder; the event queue is kept in memory for this run");
        }
        s_queue = std::make_unique<AnalyticsQueue>(folder ? std::optional(*folder / "analytics.sqlite3")
                                                          : std::nullopt);
        if (folder) {
            s_remoteValuesFile = *folder / REMOTE_VALUES_FILE;
            // Values fetched in this run are newer than the stored ones.
            if (s_remoteValues.empty()) {
                s_remoteValues = RemoteConfigCache(*s_remoteValuesFile).Load();
            }
        }
        // Early bodies have no userId yet, because the lasting identifier comes from the queue.
        // The loop therefore runs after s_queue is set, and keeps the order in which the events
        // happened.
        for (nlohmann::json& body : s_early) {
            body["userId"] = GetUserID();
            s_queue->Push(body.dump());
        }
        s_early.clear();
    }
    s_initialized = true;
    AnalyticsUploader::Current();
}

void ProductAnalytics::StartPushNotifications() {
    s_pushNotificationsStarted = true;
    Enqueue("push", "startPushNotifications", {}, std::nullopt);
}

void ProductAnalytics::NewCustomEvent(const std::string& name) {
    s_events.push_back({name, {}, std::nullopt});
    Enqueue("event", name, {}, std::nullopt);
}

void ProductAnalytics::NewCustomEvent(const std::string& name,
                                      const std::map<std::string, std::string>& parameters) {
    s_events.push_back({name, parameters, std::nullopt});
    Enqueue("event", name, parameters, std::nullopt);
}

void ProductAnalytics::NewCustomEvent(const std::string& name, const std::string& value) {
    s_events.push_back({name, {}, value});
    Enqueue("event", name, {}, value);
}

void ProductAnalytics::SetCustomUserDataAttribute(const std::string& key, const std::string& value) {
    s_userAttributes[key] = value;
    Enqueue("userAttribute", key, {}, value);
}

void ProductAnalytics::TrackGoogleInAppPurchaseEvent(const std::string& store, const std::string& currency,
                                                     float amount, const std::string& productId,
                                                     const std::string& category, const std::string& receipt,
                                                     const std::string& signature) {
    // The amount stays a float until it is text: 4.99f gives "4.99", while widening it to double
    // first would give "4.989999771118164".
    Enqueue("purchase", "googleInAppPurchase",
            {{"store", store},
             {"currency", currency},
             {"amount", NumberText(amount)},
             {"productId", productId},
             {"category", category},
             {"receipt", receipt},
             {"signature", signature}},
            std::nullopt);
}

// An identifier given to Reset() or already read wins, then the queue's. The run's own one is
// deliberately not put into s_userId, or it would hide the queue's identifier once the queue
// opens.
std::string ProductAnalytics::GetUserID() {
    if (!s_userId) {
        if (!s_queue) {
            static const std::string s_runId = RandomHexId();
            return s_runId;
        }
        s_userId = s_queue->UserId();
    }
    return *s_userId;
}

void ProductAnalytics::RemoteConfigsUpdated(std::function<void(bool)> done) {
    AnalyticsUploader* uploader = AnalyticsUploader::Current();
    if (uploader == nullptr || StandInSettings::Current().serviceUrl.empty()) {
        // On this path `done` is called before the function returns, so the caller must be ready
        // for its answer at once.
        engine::Log::Warning("Analytics: no backend to ask for the remote values; the earlier ones stay");
        done(false);
        return;
    }
    uploader->FetchRemoteConfigs(std::move(done));
}

std::string ProductAnalytics::RetrieveRemoteConfigValue(const std::string& key,
                                                        const std::string& defaultValue) {
    const auto found = s_remoteValues.find(key);
    return found != s_remoteValues.end() ? found->second : defaultValue;
}

void ProductAnalytics::StoreRemoteValues(std::map<std::string, std::string> values) {
    // The new set replaces the old one whole: a key the backend no longer sends falls back to the
    // caller's default.
    s_remoteValues = std::move(values);
    if (s_remoteValuesFile) {
        RemoteConfigCache(*s_remoteValuesFile).Save(s_remoteValues);
    }
}

void ProductAnalytics::SendWaitingNow() {
    if (AnalyticsUploader* uploader = AnalyticsUploader::Current()) {
        uploader->SendWithoutPause();
    }
}

std::size_t ProductAnalytics::WaitingCount() {
    // Events go to s_early only while there is no queue, and opening one empties it, so no event
    // is counted twice.
    return (s_queue ? s_queue->Size() : 0) + s_early.size();
}

void ProductAnalytics::Enqueue(const std::string& kind, const std::string& name,
                               const std::map<std::string, std::string>& parameters,
                               const std::optional<std::string>& value) {
    // The time is taken here, not at sending, so an event that waits offline still carries the
    // moment it happened. Without a value the "value" key is left out rather than set to null.
    nlohmann::json body{
        {"id", RandomHexId()}, {"kind", kind}, {"name", name}, {"params", parameters}, {"time", NowMs()}};
    if (value) {
        body["value"] = *value;
    }
    ++s_queuedCount;
    s_mayBeWaiting = true;
    if (s_queue) {
        body["userId"] = GetUserID();
        s_queue->Push(body.dump());
        AnalyticsUploader::Current();
    } else {
        s_early.push_back(std::move(body));
    }
}

void ProductAnalytics::Reset(std::optional<std::string> userId) {
    // Goes up instead of back to zero, since it must differ from the number that a batch still
    // under way remembers.
    ++s_generation;
    s_initialized = false;
    s_pushNotificationsStarted = false;
    s_events.clear();
    s_userAttributes.clear();
    s_remoteValues.clear();
    s_remoteValuesFile.reset();
    s_early.clear();
    s_queue.reset();
    // The queue's file outlives the reset and may still hold events, so the uploader has to look
    // at least once.
    s_mayBeWaiting = true;
    s_queuedCount = 0;
    s_sentCount = 0;
    s_userId = std::move(userId);
}

void Attribution::Start(const std::string& appToken, bool production) {
    // Must come before the first TrackEvent: each event copies the token and environment as they
    // are then, and until this call those are an empty token and "sandbox".
    s_appToken = appToken;
    s_production = production;
}

void Attribution::TrackEvent(const std::string& token, const std::optional<Revenue>& revenue,
                             const std::optional<std::string>& transactionId) {
    s_tracked.push_back(token);
    std::map<std::string, std::string> parameters{{"appToken", s_appToken},
                                                  {"environment", s_production ? "production" : "sandbox"}};
    if (revenue) {
        parameters["revenue"] = NumberText(revenue->amount);
        parameters["currency"] = revenue->currency;
    }
    if (transactionId) {
        parameters["transactionId"] = *transactionId;
    }
    ProductAnalytics::Enqueue("attribution", token, parameters, std::nullopt);
}

void Attribution::Reset() {
    // Clears the attribution state alone; events already handed to the analytics queue stay there.
    s_tracked.clear();
    s_appToken.clear();
    s_production = false;
}

} // namespace platform_sdk
