/*
 * Keeps the signed-in player's record and notifications in static caches and refreshes them from
 * the backend. A sign-in event leads to RefreshLocalUser, which fetches the user, publishes it
 * through UpdateUser, fetches the notifications and then runs the caller's callback. The user and
 * notification fetches remember `s_session` when they start, and an answer that finds it changed
 * is dropped. UserListener lets a component follow the cached user through OnUserUpdated.
 */
#include "sdk/account/zarvo_user.hpp"

#include "flow/game_state.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/storage/player_prefs.hpp"
#include "platform/sdk/product_analytics.hpp"
#include "sdk/account/zarvo_auth.hpp"
#include "sdk/analytics/analytics_controller.hpp"
#include "sdk/api/api_context.hpp"
#include "sdk/api/api_notifications.hpp"
#include "sdk/api/api_user.hpp"
#include "sdk/model/json.hpp"
#include "toolbox/encrypted_prefs.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace bw {

// The pointer leads into the static cache, so it must not be kept across UpdateUser, Logout or the
// service's destruction. A stored record that is read successfully fills the cache, so later calls
// do not parse it again.
const User* ZarvoUser::GetUser() {
    if (s_user) {
        return &*s_user;
    }
    if (ZarvoAuth::IsLogged()) {
        const std::string stored = EncryptedPrefs::GetString(USER_KEY);
        if (!stored.empty()) {
            User user;
            if (FromJson(stored, user)) {
                s_user = std::move(user);
                return &*s_user;
            }
            engine::Log::Warning("Failed to deserialize user");
        }
        engine::Log::Warning("No stored zarvo user found...");
        return nullptr;
    }
    s_user.reset();
    engine::Log::Message("Zarvo GetUser: Not logged in");
    return nullptr;
}

void ZarvoUser::UpdateUser(std::optional<User> user) {
    s_user = std::move(user);
    const User* current = s_user ? &*s_user : nullptr;
    // Listeners run before the record is written to the store, and get nullptr when the user is
    // cleared. Clearing leaves the stored entry in place; Logout is what wipes it.
    OnUserUpdated.Raise(current);
    if (current != nullptr) {
        EncryptedPrefs::SetString(USER_KEY, ToJson(*current, JsonStyle::Compact));
    }
}

std::optional<std::string> ZarvoUser::Username() {
    // Looks at the cache alone, so the name is missing until GetUser or UpdateUser has filled it,
    // even while signed in.
    if (!s_user || !s_user->Username) {
        return std::nullopt;
    }
    return std::string(*s_user->Username);
}

void ZarvoUser::SetNotifications(std::vector<Notification> notifications) {
    s_notifications = std::move(notifications);
    OnNotificationsUpdated.Raise();
}

void ZarvoUser::Logout() {
    // Keeps a repeated log-out from wiping the store and raising the events again.
    if (!ZarvoAuth::IsLogged()) {
        return;
    }
    engine::PlayerPrefs::DeleteAll();
    GameState::SetState(GameState::ZarvoPlay());
    AnalyticsController::NewCustomEvent("loggedOut");
    engine::Log::Message("Logged out");
    s_user.reset();
    // Raised before OnLoggedOut, so a request that a handler starts already belongs to the new
    // session. A fetch begun at 4 finds 5 when it answers and is dropped.
    ++s_session;
    OnLoggedOut.Raise();
}

std::string ZarvoUser::AnalyticsIdBody(std::string_view analyticsId) {
    // dump() adds the quotes and escapes the identifier, so an id such as a"b becomes "a\"b" and
    // the body stays valid JSON.
    return "{ \"byteBrewId\": " + nlohmann::json(std::string(analyticsId)).dump() + " }";
}

void ZarvoUser::OnAwake() {
    ZarvoAuth::OnSignedIn.Add(Action::Bind<&ZarvoUser::OnSignedIn>(this));
    // A function is handed over instead of the name, because no user may be loaded yet at this
    // point.
    ApiContext::Current().username = [] { return Username(); };
}

void ZarvoUser::OnDestroy() {
    ZarvoAuth::OnSignedIn.Remove(Action::Bind<&ZarvoUser::OnSignedIn>(this));
    // The cache belongs to this service: a new one reads the stored record again.
    s_user.reset();
    s_notifications.clear();
    SingletonComponent::OnDestroy();
}

void ZarvoUser::OnSignedIn() {
    // The analytics calls wait for the refresh, so GetUser() returns the record just fetched and
    // not one stored by an earlier start.
    RefreshLocalUser([this] {
        AnalyticsController::SetAnalyticsCustomUserData(GetUser(), ZarvoAuth::StoredProvider().value_or(""));
        PatchUserAnalyticsID();
    });
}

// The callback runs only after a successful fetch. It is skipped when signed out, when the session
// has changed and when the fetch fails, so callers must not rely on it for clean-up. An empty
// function is allowed.
void ZarvoUser::RefreshLocalUser(std::function<void()> onUserRefreshed) {
    if (!ZarvoAuth::IsLogged()) {
        UpdateUser(std::nullopt);
        return;
    }
    StartCoroutine(APIUser::GetUser(
        [this, session = s_session, onUserRefreshed = std::move(onUserRefreshed)](std::optional<User> user) {
            if (session != s_session) {
                engine::Log::Warning("The user answer arrived after a log-out and is dropped");
                return;
            }
            // A missing user is treated as a session that no longer works, so the player is logged
            // out.
            if (!user) {
                engine::Log::Warning("Failed to fetch user, logging out");
                Logout();
                return;
            }
            // Updated before the callback runs, which may read the new user through GetUser().
            UpdateUser(std::move(user));
            FetchNotifications();
            if (onUserRefreshed) {
                onUserRefreshed();
            }
        }));
}

void ZarvoUser::FetchNotifications() {
    StartCoroutine(APINotifications::GetNotifications(
        [session = s_session](std::optional<std::vector<Notification>> answer) {
            if (session != s_session) {
                return;
            }
            if (!answer) {
                engine::Log::Warning("Failed to fetch notifications");
                return;
            }
            std::vector<Notification> newest = std::move(*answer);
            // Newest first, and this must come before the cut: of 30 notifications the 5 oldest
            // are dropped. The stable sort keeps the backend's order among equal times.
            std::stable_sort(newest.begin(), newest.end(), [](const Notification& a, const Notification& b) {
                return a.CreatedAt > b.CreatedAt;
            });
            if (newest.size() > MAX_NOTIFICATIONS) {
                newest.resize(MAX_NOTIFICATIONS);
            }
            SetNotifications(std::move(newest));
        }));
}

void ZarvoUser::MarkNotificationRead(std::string_view id) {
    // Changes the cache alone: no request is sent and OnNotificationsUpdated is not raised. The
    // loop does not stop at a match, so duplicates of an id are marked too.
    for (Notification& cached : s_notifications) {
        if (cached.Id && *cached.Id == id) {
            cached.Read = true;
        }
    }
}

void ZarvoUser::PatchNotification(const Notification& notification,
                                  std::function<void(std::optional<Notification>)> onPatched) {
    StartCoroutine(APINotifications::PatchNotification(
        std::string(notification.Id.value_or("")),
        [onPatched = std::move(onPatched)](std::optional<Notification> answer) {
            // The callback is optional, and it also receives an empty answer, so the caller has to
            // check for one.
            if (onPatched) {
                onPatched(std::move(answer));
            }
        }));
}

void ZarvoUser::PatchUserAnalyticsID() {
    const std::string analyticsId = platform_sdk::ProductAnalytics::GetUserID();
    // Without an identifier no patch is sent, as it would replace the stored one with an empty
    // string.
    if (analyticsId.empty()) {
        engine::Log::Warning("The analytics identifier is null: the user keeps the one it has");
        return;
    }
    StartCoroutine(APIUser::PatchUser(AnalyticsIdBody(analyticsId), {}));
}

void ZarvoUser::DeleteAccount() {
    StartCoroutine(APIUser::DeleteAccount([](bool) { Logout(); }));
}

void ZarvoUser::ClaimZips(std::function<void(std::optional<User>)> onClaimed) {
    StartCoroutine(APIUser::ClaimZips([this, onClaimed = std::move(onClaimed)](std::optional<User> answer) {
        // The cached user comes from a new fetch, not from the claim's answer. `onClaimed` does
        // not wait for that fetch, so it should use the answer it is given instead of GetUser().
        RefreshLocalUser(nullptr);
        AnalyticsController::ClaimDailyRewardEvent();
        if (onClaimed) {
            onClaimed(std::move(answer));
        }
    }));
}

void ZarvoUser::ClaimFirstWorldCupReward() {
    StartCoroutine(APIUser::ClaimFirstWorldCupReward([this](std::optional<User>) {
        RefreshLocalUser(nullptr);
        AnalyticsController::ClaimFirstWorldCupRewardEvent();
    }));
}

void UserListener::Awake() {
    // Subscribes before OnAwake(), so an update raised from a subclass's OnAwake() already reaches
    // it.
    ZarvoUser::OnUserUpdated.Add(ActionOf<const User*>::Bind<&UserListener::HandleUserUpdated>(this));
    OnAwake();
}

void UserListener::OnDestroy() {
    // A subclass that overrides OnDestroy must call this one, or the static event keeps a handler
    // bound to a destroyed component.
    ZarvoUser::OnUserUpdated.Remove(ActionOf<const User*>::Bind<&UserListener::HandleUserUpdated>(this));
}

} // namespace bw
