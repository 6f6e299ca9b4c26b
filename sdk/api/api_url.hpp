#pragma once

#include "sdk/api/zarvo_properties.hpp"

#include <string>
#include <string_view>

namespace bw {

// The full address of a backend path ("auth/me"): the environment's base address, which ends in a slash.
inline std::string ApiUrl(std::string_view path) {
    return ZarvoProperties::ApiUrl() + std::string(path);
}

// A value as one segment of a path ("users/" + name): every byte but letters, digits, "-", "_" and "~" is
// percent-encoded, so a name holding " ", "?", "#", "%", "/" or only dots stays one segment of its own.
std::string PathSegment(std::string_view value);

// The address of a path under the game ("games/" + game name + path).
inline std::string GameUrl(std::string_view path) {
    return ApiUrl("games/" + PathSegment(ZarvoProperties::GameName()) + std::string(path));
}

} // namespace bw
