#pragma once

#include "localbackend/backend_context.hpp"
#include "localbackend/backend_router.hpp"
#include "sdk/model/records.hpp"

namespace bw {

struct NotificationRow;
struct UserRow;

// The player's notifications. Brawl results are written when a brawl ends; the daily zips and the
// World Cup start and end are noticed when the player asks, once per claim date or game week.
class NotificationRoutes {
public:
    explicit NotificationRoutes(BackendContext& context) : _context(context) {}
    void Register(BackendRouter& router);

private:
    std::string List(const ApiRequest& request);
    std::string MarkRead(const ApiRequest& request);
    void AddDueNotifications(const UserRow& user);
    // The notification as the player sees it, with its brawl when it has one; the list and the
    // answer to marking it read are the same record.
    Notification Record(const NotificationRow& row, const UserRow& owner);

    BackendContext& _context;
};

} // namespace bw
