#pragma once

#include "localbackend/backend_context.hpp"
#include "localbackend/backend_router.hpp"

#include <map>
#include <string>

namespace bw {

// The analytics collector and the remote-config values of the product-analytics and attribution
// stand-ins. Their clients send no platform key, like the real services' SDKs.
class AnalyticsRoutes {
public:
    explicit AnalyticsRoutes(BackendContext& context) : _context(context) {}
    void Register(BackendRouter& router);

private:
    // Keeps a batch {"events": [...]}; an event whose id was received before is skipped.
    std::string Collect(const ApiRequest& request);
    std::string RemoteConfig(const ApiRequest& request);
    // The received events, oldest first, filtered by "name" and "since" (ISO 8601, on the event's time).
    std::string Received(const ApiRequest& request);

    BackendContext& _context;
};

// Writes the values into the database, replacing stored ones with the same key.
void StoreRemoteConfigs(SqliteDatabase& db, const std::map<std::string, std::string>& values);

} // namespace bw
