#pragma once

#include <string_view>

namespace bw {

// Starts the attribution SDK once the first scene is loaded.
class AttributionInitializer {
public:
    // The attribution account's app token, a build setting.
    static const std::string_view ATTRIBUTION_APP_TOKEN;

    static void Initialize();
};

} // namespace bw
