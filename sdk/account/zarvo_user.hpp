#pragma once

#include "flow/static_event.hpp"
#include "sdk/model/account_records.hpp"
#include "sdk/model/notification.hpp"
#include "toolbox/singleton_component.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// The signed-in player's record and newest notifications, kept under "User" for the next start, and the
// account actions. Its state is static; the instance runs the backend calls.
class ZarvoUser : public SingletonComponent<ZarvoUser> {
public:
    static constexpr std::string_view USER_KEY = "User";
    static constexpr std::size_t MAX_NOTIFICATIONS = 25;

    static inline StaticEvent<const User*> OnUserUpdated;
    static inline StaticEvent<> OnNotificationsUpdated;
    static inline StaticEvent<> OnLoggedOut;
    static inline StaticEvent<> OnDeleteRequested;

    // The cached user, else the stored one while signed in; nullptr otherwise.
    static const User* GetUser();
    // Replaces the cached user and raises OnUserUpdated; a user (not none) is also stored.
    static void UpdateUser(std::optional<User> user);
    static std::optional<std::string> Username();
    static const std::vector<Notification>& Notifications() { return s_notifications; }
    static void SetNotifications(std::vector<Notification> notifications);
    // Marks the cached notification with this id read, as the list the player opens next shows it.
    static void MarkNotificationRead(std::string_view id);

    // Wipes the whole local store, enters ZarvoPlay and raises OnLoggedOut; nothing when signed out.
    static void Logout();
    static void RequestDelete() { OnDeleteRequested.Raise(); }

    // The body of the analytics-id patch: { "byteBrewId": "<id>" }.
    static std::string AnalyticsIdBody(std::string_view analyticsId);

    void RefreshLocalUser(std::function<void()> onUserRefreshed);
    void FetchNotifications();
    void PatchNotification(const Notification& notification,
                           std::function<void(std::optional<Notification>)> onPatched);
    void PatchUserAnalyticsID();
    void DeleteAccount();
    void ClaimZips(std::function<void(std::optional<User>)> onClaimed);
    void ClaimFirstWorldCupReward();

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void OnSignedIn();

    static inline std::optional<User> s_user;
    static inline std::vector<Notification> s_notifications;
    // Counts log-outs: an answer to a request sent before the last one belongs to a session that ended.
    static inline unsigned s_session = 0;
};

// A component that follows the cached user.
class UserListener : public engine::Component {
protected:
    virtual void OnUserUpdated(const User* user) = 0;
    virtual void OnAwake() {}

    void Awake() override;
    void OnDestroy() override;

private:
    void HandleUserUpdated(const User* user) { OnUserUpdated(user); }
};

} // namespace bw
