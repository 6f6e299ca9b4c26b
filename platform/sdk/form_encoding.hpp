#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform_sdk {

// Percent-encoding of RFC 3986 unreserved characters kept, everything else as %XX.
std::string PercentEncoded(std::string_view text);
// "%41" and "+" (as a space) decoded; a broken escape is kept as written.
std::string PercentDecoded(std::string_view text);
// name=value pairs joined with "&", both sides percent-encoded (a query or a form body).
std::string FormEncoded(const std::vector<std::pair<std::string, std::string>>& fields);

} // namespace platform_sdk
