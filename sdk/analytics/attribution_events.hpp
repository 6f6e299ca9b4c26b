#pragma once

#include <string_view>

namespace bw {

// The attribution account's event tokens (build settings of that account).
struct AttributionEvents {
    static constexpr std::string_view FIRST_LEVEL_COMPLETED = "flc7k2";
    static constexpr std::string_view FIRST_LEVEL_STARTED = "fls3m8";
    static constexpr std::string_view LEVEL_COMPLETED = "lvc5q1";
    static constexpr std::string_view LEVEL_STARTED = "lvs9w4";
    static constexpr std::string_view SIGNUP = "sgu2x6";
    static constexpr std::string_view IAP = "iap4n0";
};

} // namespace bw
