/*
 * Puts the shared checks and error answers around route handlers and registers them on the HTTP
 * server. Public, Protected and Open wrap a handler so that a request passes the key check, then
 * the token check, as far as the route needs them, and then the handler, all inside Answer, which
 * turns the outcome into JSON. Page has its own wrapper because its handlers write the response
 * themselves and its errors are plain text.
 */
#include "localbackend/backend_router.hpp"

#include "localbackend/api_error.hpp"

#include <cryptopp/misc.h>
#include <iostream>

namespace bw {

namespace {

std::string ErrorBody(int status, const std::string& message) {
    return nlohmann::json{{"statusCode", status}, {"message", message}}.dump();
}

// The sizes are compared first because VerifyBufsEqual reads the same number of bytes from both
// buffers. It takes the same time wherever the first difference lies, which a plain == does not
// promise.
bool SameSecret(const std::string& given, const std::string& expected) {
    return given.size() == expected.size() &&
           CryptoPP::VerifyBufsEqual(reinterpret_cast<const CryptoPP::byte*>(given.data()),
                                     reinterpret_cast<const CryptoPP::byte*>(expected.data()), given.size());
}

} // namespace

std::string BearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    // Searching backwards from position 0 can match only at the very start, so "Bearer abc" gives
    // "abc" and another scheme gives an empty string.
    return header.rfind(prefix, 0) == 0 ? header.substr(prefix.size()) : std::string();
}

// The server, token verifier and clock are kept as references, and the Public and Protected
// wrappers capture this. All of them, and the router, must outlive the serving of requests.
BackendRouter::BackendRouter(httplib::Server& server, std::string apiKey, const SignedToken& accessTokens,
                             const BackendClock& clock)
    : _server(server), _apiKey(std::move(apiKey)), _accessTokens(accessTokens), _clock(clock) {}

void BackendRouter::Public(HttpMethod method, const std::string& pattern, Handler handler) {
    Add(method, pattern, [this, handler](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response, [&] {
            // The check runs inside Answer's callback so that its ApiError becomes a 401 reply.
            CheckApiKey(request);
            return handler(ApiRequest(request, {}));
        });
    });
}

void BackendRouter::Protected(HttpMethod method, const std::string& pattern, Handler handler) {
    Add(method, pattern, [this, handler](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response, [&] {
            CheckApiKey(request);
            // The token's user id is the only source of UserId(); on the other JSON routes it is
            // empty.
            return handler(ApiRequest(request, CheckAccessToken(request)));
        });
    });
}

void BackendRouter::Open(HttpMethod method, const std::string& pattern, Handler handler) {
    Add(method, pattern, [handler](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response, [&] { return handler(ApiRequest(request, {})); });
    });
}

void BackendRouter::Page(HttpMethod method, const std::string& pattern, PageHandler handler) {
    Add(method, pattern, [handler](const httplib::Request& request, httplib::Response& response) {
        try {
            // Whatever the handler wrote before throwing has its status and content replaced
            // below.
            handler(request, response);
        } catch (const ApiError& error) {
            std::clog << "[zarvo-local] " << request.method << " " << request.path << " refused ("
                      << error.Status() << "): " << error.what() << "\n";
            response.status = error.Status();
            response.set_content(std::string(error.what()) + "\n", "text/plain; charset=utf-8");
        } catch (const std::exception& error) {
            std::clog << "[zarvo-local] " << request.method << " " << request.path
                      << " failed: " << error.what() << "\n";
            response.status = 500;
            response.set_content("internal error\n", "text/plain; charset=utf-8");
        }
    });
}

void BackendRouter::Add(HttpMethod method, const std::string& pattern, httplib::Server::Handler handler) {
    switch (method) {
    case HttpMethod::Get:
        _server.Get(pattern, std::move(handler));
        break;
    case HttpMethod::Post:
        _server.Post(pattern, std::move(handler));
        break;
    case HttpMethod::Patch:
        _server.Patch(pattern, std::move(handler));
        break;
    case HttpMethod::Delete:
        _server.Delete(pattern, std::move(handler));
        break;
    }
}

void BackendRouter::CheckApiKey(const httplib::Request& request) const {
    if (!SameSecret(request.get_header_value("X-API-KEY"), _apiKey)) {
        throw ApiError::Unauthorized("missing or wrong API key");
    }
}

std::string BackendRouter::CheckAccessToken(const httplib::Request& request) const {
    const std::string token = BearerToken(request);
    if (token.empty()) {
        throw ApiError::Unauthorized("missing access token");
    }
    // Verification works in seconds, hence NowSec and not NowMs.
    const auto claims = _accessTokens.Verify(token, _clock.NowSec());
    // A token that verifies but has no string "sub" names no user and is refused too, with the
    // same message as a failed verification.
    if (!claims || !claims->contains("sub") || !(*claims)["sub"].is_string()) {
        throw ApiError::Unauthorized("invalid or expired access token");
    }
    return (*claims)["sub"].get<std::string>();
}

void BackendRouter::Answer(const httplib::Request& request, httplib::Response& response,
                           const std::function<std::string()>& work) {
    try {
        // The work finishes before any content is set, so a handler that throws leaves no partial
        // reply.
        response.set_content(work(), "application/json");
        return;
    } catch (const ApiError& error) {
        std::clog << "[zarvo-local] " << request.method << " " << request.path << " refused ("
                  << error.Status() << "): " << error.what() << "\n";
        response.status = error.Status();
        response.set_content(ErrorBody(error.Status(), error.what()), "application/json");
    } catch (const std::exception& error) {
        // The exception's text goes to the log only; the client gets a fixed message. This catch
        // must follow the one for ApiError, which also derives from std::exception.
        std::clog << "[zarvo-local] " << request.method << " " << request.path << " failed: " << error.what()
                  << "\n";
        response.status = 500;
        response.set_content(ErrorBody(500, "internal error"), "application/json");
    }
}

} // namespace bw
