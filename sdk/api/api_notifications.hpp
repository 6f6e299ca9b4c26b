/*
 * Declares the backend calls that read the notification list and mark a single notification as
 * read with a fixed body, so callers supply just its id.
 */
#pragma once

#include "sdk/api/web_request.hpp"
#include "sdk/model/notification.hpp"

#include <vector>

namespace bw {

class APINotifications {
public:
    static constexpr std::string_view READ_BODY = "{\"read\": true}";

    static engine::Routine GetNotifications(WebRequest::Callback<std::vector<Notification>> callback);
    static engine::Routine PatchNotification(std::string notificationId,
                                             WebRequest::Callback<Notification> callback);
};

} // namespace bw
