#pragma once

#include <string>
#include <string_view>

namespace engine {

// `url` as a log line may show it: without its query and fragment, which can carry results and keys.
inline std::string LinkForLog(std::string_view url) {
    return std::string(url.substr(0, url.find_first_of("?#")));
}

} // namespace engine
