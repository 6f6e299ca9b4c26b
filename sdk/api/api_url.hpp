#pragma once

#include "sdk/api/zarvo_properties.hpp"

#include <string>
#include <string_view>

namespace bw {

// The full address of a backend path ("auth/me"): the environment's base address, which ends in a slash.
inline std::string ApiUrl(std::string_view path) {
    return ZarvoProperties::ApiUrl() + std::string(path);
}

// The address of a path under the game ("games/" + game name + path).
inline std::string GameUrl(std::string_view path) {
    return ApiUrl("games/" + ZarvoProperties::GameName() + std::string(path));
}

} // namespace bw
