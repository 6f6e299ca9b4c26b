#pragma once

#include <string_view>

namespace bw {

// Which request methods write debug lines; the member names are the HTTP method names.
enum class DebugRequestType { None = 0, GET = 1, POST = 2, PATCH = 4, DELETE = 8, All = 15 };

// The flag of an HTTP method name; None for a method without one.
constexpr DebugRequestType ParseDebugRequestType(std::string_view method) {
    if (method == "GET") {
        return DebugRequestType::GET;
    }
    if (method == "POST") {
        return DebugRequestType::POST;
    }
    if (method == "PATCH") {
        return DebugRequestType::PATCH;
    }
    if (method == "DELETE") {
        return DebugRequestType::DELETE;
    }
    return DebugRequestType::None;
}

constexpr bool HasFlag(DebugRequestType set, DebugRequestType flag) {
    return flag != DebugRequestType::None &&
           (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

} // namespace bw
