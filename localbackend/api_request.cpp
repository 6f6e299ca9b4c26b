/*
 * Decodes request bodies and reads typed members from them, turning each mismatch into a 400
 * ApiError that the router answers. Handlers call JsonBody first and pass its object to the member
 * readers.
 */
#include "localbackend/api_request.hpp"

#include "localbackend/api_error.hpp"

namespace bw {

nlohmann::json ApiRequest::JsonBody() const {
    // With exceptions off, malformed text yields a discarded value, which fails the object test
    // below like an array would.
    auto body = nlohmann::json::parse(_http.body, nullptr, false);
    if (!body.is_object()) {
        throw ApiError::BadRequest("body is not a JSON object");
    }
    return body;
}

std::optional<std::string> OptionalString(const nlohmann::json& body, const char* name) {
    const auto it = body.find(name);
    // An explicit null counts as absent.
    if (it == body.end() || it->is_null()) {
        return std::nullopt;
    }
    if (!it->is_string()) {
        throw ApiError::BadRequest(std::string("\"") + name + "\" must be a string");
    }
    return it->get<std::string>();
}

std::string RequiredString(const nlohmann::json& body, const char* name) {
    auto value = OptionalString(body, name);
    // An empty string is refused just like a missing one.
    if (!value || value->empty()) {
        throw ApiError::BadRequest(std::string("\"") + name + "\" is required");
    }
    return *value;
}

bool FlagSet(const nlohmann::json& body, const char* name) {
    const auto it = body.find(name);
    if (it == body.end() || it->is_null()) {
        return false;
    }
    if (!it->is_boolean()) {
        throw ApiError::BadRequest(std::string("\"") + name + "\" must be a boolean");
    }
    return it->get<bool>();
}

} // namespace bw
