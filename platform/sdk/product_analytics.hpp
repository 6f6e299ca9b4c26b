#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform_sdk {

// The product-analytics SDK: custom events and user attributes, kept in the order sent so that a run's
// report and the tests can read what the service would have received.
class ProductAnalytics {
public:
    struct Event {
        std::string name;
        std::map<std::string, std::string> parameters;
        std::optional<std::string> value;
    };

    static void InitializeByteBrew() { s_initialized = true; }
    static bool IsByteBrewInitialized() { return s_initialized; }
    static void StartPushNotifications() { s_pushNotificationsStarted = true; }
    static bool PushNotificationsStarted() { return s_pushNotificationsStarted; }

    static void NewCustomEvent(const std::string& name) { s_events.push_back({name, {}, std::nullopt}); }
    static void NewCustomEvent(const std::string& name,
                               const std::map<std::string, std::string>& parameters) {
        s_events.push_back({name, parameters, std::nullopt});
    }
    static void NewCustomEvent(const std::string& name, const std::string& value) {
        s_events.push_back({name, {}, value});
    }
    static void SetCustomUserDataAttribute(const std::string& key, const std::string& value) {
        s_userAttributes[key] = value;
    }
    // This installation's identifier: made once per process, 32 lower-case hexadecimal digits.
    static std::string GetUserID();

    // The remote values: refreshed (here at once) and read by key, with a default for a key without one.
    static void RemoteConfigsUpdated(const std::function<void(bool)>& done) { done(true); }
    static std::string RetrieveRemoteConfigValue(const std::string& key, const std::string& defaultValue);
    static void SetRemoteConfigValue(const std::string& key, const std::string& value) {
        s_remoteConfigs[key] = value;
    }

    static const std::vector<Event>& Events() { return s_events; }
    static const std::map<std::string, std::string>& UserAttributes() { return s_userAttributes; }
    // A fresh SDK: nothing sent, not initialised; `userId` replaces the identifier (empty: none known).
    static void Reset(std::optional<std::string> userId = std::nullopt);

private:
    static inline bool s_initialized = false;
    static inline bool s_pushNotificationsStarted = false;
    static inline std::map<std::string, std::string> s_remoteConfigs;
    static inline std::vector<Event> s_events;
    static inline std::map<std::string, std::string> s_userAttributes;
    static inline std::optional<std::string> s_userId;
};

// The attribution SDK: the event tokens tracked, in order.
class Attribution {
public:
    // The stand-in has no service to start.
    static void Start(const std::string& appToken, bool production) {
        (void)appToken;
        (void)production;
    }
    static void TrackEvent(const std::string& token) { s_tracked.push_back(token); }
    static const std::vector<std::string>& Tracked() { return s_tracked; }
    static void Reset() { s_tracked.clear(); }

private:
    static inline std::vector<std::string> s_tracked;
};

} // namespace platform_sdk
