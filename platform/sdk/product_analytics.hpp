#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform_sdk {

class AnalyticsQueue;

// The product-analytics SDK. Every event, user attribute and attribution event goes into a queue in
// "analytics.sqlite3" of the data folder (in memory without one), which survives a restart and an offline
// spell; the current world's AnalyticsUploader sends it in batches to the local backend's collector. The
// remote values last fetched are kept beside it, in "analytics-remote-config.json".
// Until InitializeByteBrew() opens the queue, events wait in memory.
class ProductAnalytics {
public:
    struct Event {
        std::string name;
        std::map<std::string, std::string> parameters;
        std::optional<std::string> value;
    };

    static void InitializeByteBrew();
    static bool IsByteBrewInitialized() { return s_initialized; }
    static void StartPushNotifications();
    static bool PushNotificationsStarted() { return s_pushNotificationsStarted; }

    static void NewCustomEvent(const std::string& name);
    static void NewCustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    static void NewCustomEvent(const std::string& name, const std::string& value);
    static void SetCustomUserDataAttribute(const std::string& key, const std::string& value);
    static void TrackGoogleInAppPurchaseEvent(const std::string& store, const std::string& currency,
                                              float amount, const std::string& productId,
                                              const std::string& category, const std::string& receipt,
                                              const std::string& signature);
    // This installation's identifier, 32 lower-case hexadecimal digits: made once and kept in the queue's
    // file, so it survives a restart. Before InitializeByteBrew() it is an identifier of this run.
    static std::string GetUserID();

    // Asks the backend for the remote values; `done` hears whether they came (on the main thread). Values
    // that came are stored beside the queue: until fresh ones come, a later start has them.
    static void RemoteConfigsUpdated(std::function<void(bool)> done);
    static std::string RetrieveRemoteConfigValue(const std::string& key, const std::string& defaultValue);

    // The custom events of this process, in order, for tests and reports.
    static const std::vector<Event>& Events() { return s_events; }
    static const std::map<std::string, std::string>& UserAttributes() { return s_userAttributes; }
    // Events queued and events the collector took, in this run.
    static std::size_t QueuedCount() { return s_queuedCount; }
    static std::size_t SentCount() { return s_sentCount; }
    // Events waiting in the queue now.
    static std::size_t WaitingCount();
    // The waiting events go on the next frame, without the pause that follows a failed batch (the game is
    // about to quit).
    static void SendWaitingNow();

    // A fresh SDK, as after a restart: nothing sent, not initialised, the queue closed (its file is kept);
    // `userId` replaces the identifier for this run (empty: none known).
    static void Reset(std::optional<std::string> userId = std::nullopt);

private:
    friend class Attribution;
    friend class AnalyticsUploader;

    static void StoreRemoteValues(std::map<std::string, std::string> values);
    static void Enqueue(const std::string& kind, const std::string& name,
                        const std::map<std::string, std::string>& parameters,
                        const std::optional<std::string>& value);

    static inline bool s_initialized = false;
    static inline bool s_pushNotificationsStarted = false;
    static inline std::vector<Event> s_events;
    static inline std::map<std::string, std::string> s_userAttributes;
    static inline std::map<std::string, std::string> s_remoteValues;
    // Where the fetched values are kept; none without a data folder.
    static inline std::optional<std::filesystem::path> s_remoteValuesFile;
    static inline std::optional<std::string> s_userId;
    static std::unique_ptr<AnalyticsQueue> s_queue; // defined where AnalyticsQueue is complete
    // Bodies made before the queue opened.
    static inline std::vector<nlohmann::json> s_early;
    // False once the uploader found the queue empty, until the next event: it need not look every frame.
    static inline bool s_mayBeWaiting = true;
    static inline std::size_t s_queuedCount = 0;
    static inline std::size_t s_sentCount = 0;
    // Counts resets: an answer to a batch of an earlier queue must not touch the new one.
    static inline unsigned s_generation = 0;
};

// The attribution SDK: its events go through the analytics queue to the same collector, each with the app
// token and environment given to Start() and its revenue and transaction id when it has them.
class Attribution {
public:
    struct Revenue {
        double amount = 0.0;
        std::string currency;
    };

    static void Start(const std::string& appToken, bool production);
    static void TrackEvent(const std::string& token) { TrackEvent(token, std::nullopt, std::nullopt); }
    static void TrackEvent(const std::string& token, const std::optional<Revenue>& revenue,
                           const std::optional<std::string>& transactionId);
    // The tokens tracked in this process, in order.
    static const std::vector<std::string>& Tracked() { return s_tracked; }
    static void Reset();

private:
    static inline std::vector<std::string> s_tracked;
    static inline std::string s_appToken;
    static inline bool s_production = false;
};

} // namespace platform_sdk
