#pragma once

#include "sdk/api/debug_request_type.hpp"
#include "sdk/api/zarvo_environment.hpp"

#include <optional>
#include <string>

namespace bw {

// The settings of ZarvoProperties, as the settings file and the process environment give them.
struct ZarvoSettings {
    std::string gameName;
    bool useTemp = false;
    DebugRequestType debugRequests = DebugRequestType::None;
    std::string internetProbeUrl; // a public address outside the backend that answers a JSON boolean
    ZarvoEnvironment temp;
    ZarvoEnvironment development;
    ZarvoEnvironment production;
};

// The settings file named by BW_ZARVO_SETTINGS, else "zarvo-settings.json" in the working folder.
std::string ZarvoSettingsPath();

// Reads the JSON settings file; the secrets of each environment come from the variables
// ZARVO_<TEMP|DEVELOPMENT|PRODUCTION>_API_KEY and ..._ENCRYPT_KEY. A missing or broken file gives none and
// an error line.
std::optional<ZarvoSettings> LoadZarvoSettings(const std::string& path);

} // namespace bw
