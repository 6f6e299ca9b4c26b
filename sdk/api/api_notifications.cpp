/*
 * Lists the user's notifications and marks one of them as read. Both requests need the stored
 * token; without one nothing is sent and the callback gets none.
 */
#include "sdk/api/api_notifications.hpp"

#include "sdk/api/api_url.hpp"

namespace bw {

engine::Routine APINotifications::GetNotifications(WebRequest::Callback<std::vector<Notification>> callback) {
    return WebRequest::Get<std::vector<Notification>>(ApiUrl("notifications"), std::move(callback), true);
}

engine::Routine APINotifications::PatchNotification(std::string notificationId,
                                                    WebRequest::Callback<Notification> callback) {
    // The id is encoded, so it cannot reach into another path.
    return WebRequest::Patch<Notification>(ApiUrl("notifications/" + PathSegment(notificationId)),
                                           std::string(READ_BODY), std::move(callback), true);
}

} // namespace bw
