/*
 * Registers the analytics components with the engine, each under a text name equal to its class
 * name. RemoteConfigBase is abstract, cannot be created, and has no entry.
 */
#include "sdk/analytics/register_analytics_types.hpp"

#include "platform/engine/core/settings_table.hpp"
#include "sdk/analytics/analytics_controller.hpp"
#include "sdk/analytics/level_analytics.hpp"
#include "sdk/analytics/remote_config_objects_enabler.hpp"

namespace bw {

void RegisterAnalyticsTypes() {
    engine::RegisterComponent<AnalyticsController>("AnalyticsController");
    engine::RegisterComponent<LevelAnalytics>("LevelAnalytics");
    engine::RegisterComponent<RemoteConfigObjectsEnabler>("RemoteConfigObjectsEnabler");
}

} // namespace bw
