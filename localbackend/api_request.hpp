#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>

namespace bw {

// What a route handler sees of a request: the path captures, the decoded body and, on protected
// routes, the id of the user whose access token came with it.
class ApiRequest {
public:
    ApiRequest(const httplib::Request& http, std::string userId) : _http(http), _userId(std::move(userId)) {}

    const httplib::Request& Http() const { return _http; }
    const std::string& UserId() const { return _userId; }
    // Path capture i (1 is the first group of the route's pattern).
    std::string Capture(std::size_t i) const { return _http.matches[static_cast<int>(i)].str(); }
    // The body as a JSON object; a body that does not decode to one is refused with 400.
    nlohmann::json JsonBody() const;

private:
    const httplib::Request& _http;
    std::string _userId;
};

// Typed members of a decoded body; a member of the wrong kind is refused with 400.
std::optional<std::string> OptionalString(const nlohmann::json& body, const char* name);
std::string RequiredString(const nlohmann::json& body, const char* name);
bool FlagSet(const nlohmann::json& body, const char* name);

} // namespace bw
