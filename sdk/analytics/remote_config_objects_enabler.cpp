/*
 * Reads one remote-config value, with "off" as the fallback, and sets every listed object that
 * still exists active or inactive accordingly.
 */
#include "sdk/analytics/remote_config_objects_enabler.hpp"

#include "platform/sdk/product_analytics.hpp"

namespace bw {

void RemoteConfigObjectsEnabler::UpdateCallback() {
    const bool show = platform_sdk::ProductAnalytics::RetrieveRemoteConfigValue(key, "off") == "on";
    for (const engine::Ref<engine::GameObject>& object : objectsToEnable) {
        if (object) {
            object->SetActive(show);
        }
    }
}

} // namespace bw
