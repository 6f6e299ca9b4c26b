#pragma once

#include <stdexcept>
#include <string>

namespace bw {

// A refusal with its HTTP status; the router turns it into {"statusCode", "message"}.
class ApiError : public std::runtime_error {
public:
    ApiError(int status, const std::string& message) : std::runtime_error(message), _status(status) {}
    int Status() const { return _status; }

    static ApiError BadRequest(const std::string& m) { return {400, m}; }
    static ApiError Unauthorized(const std::string& m) { return {401, m}; }
    static ApiError PaymentRequired(const std::string& m) { return {402, m}; }
    static ApiError Forbidden(const std::string& m) { return {403, m}; }
    static ApiError NotFound(const std::string& m) { return {404, m}; }
    static ApiError Conflict(const std::string& m) { return {409, m}; }

private:
    int _status;
};

} // namespace bw
