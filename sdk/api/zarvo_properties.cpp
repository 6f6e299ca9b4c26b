/*
 * Picks the backend environment by build type and, on waking, fills the inherited settings from
 * the first source that has any. Env returns a reference into the live instance, so a later Apply
 * changes what a holder of that reference sees.
 */
#include "sdk/api/zarvo_properties.hpp"

#include "platform/engine/base/log.hpp"

namespace bw {

const ZarvoEnvironment& ZarvoProperties::Env() {
    const ZarvoProperties& properties = Instance();
    if constexpr (engine::Log::IsDevelopmentBuild()) {
        return properties.useTemp ? properties.temp : properties.development;
    }
    return properties.production;
}

DebugRequestType ZarvoProperties::DebugRequests() {
    if constexpr (engine::Log::IsDevelopmentBuild()) {
        return Instance().debugRequests;
    }
    return DebugRequestType::None;
}

void ZarvoProperties::OnAwake() {
    if (s_startupSettings) {
        Apply(*s_startupSettings);
        return;
    }
    if (!gameName.empty()) {
        return; // set with the scene
    }
    // A failed load leaves the member defaults: empty texts and no request logging.
    if (std::optional<ZarvoSettings> loaded = LoadZarvoSettings(ZarvoSettingsPath())) {
        Apply(*loaded);
    }
}

} // namespace bw
