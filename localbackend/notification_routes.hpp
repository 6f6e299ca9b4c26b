#pragma once

#include "localbackend/backend_context.hpp"
#include "localbackend/backend_router.hpp"

namespace bw {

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

    BackendContext& _context;
};

} // namespace bw
