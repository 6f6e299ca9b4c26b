#pragma once

#include "localbackend/api_request.hpp"
#include "localbackend/backend_clock.hpp"
#include "localbackend/signed_token.hpp"

#include <functional>
#include <httplib.h>
#include <string>

namespace bw {

enum class HttpMethod { Get, Post, Patch, Delete };

// Registers handlers on the HTTP server behind the checks every route shares. A handler answers
// the JSON text of a 200 reply or throws ApiError; any other exception becomes a logged 500, so a
// faulty request never takes the server down.
class BackendRouter {
public:
    using Handler = std::function<std::string(const ApiRequest&)>;
    // Writes a whole answer (an HTML page, a redirect) itself.
    using PageHandler = std::function<void(const httplib::Request&, httplib::Response&)>;

    BackendRouter(httplib::Server& server, std::string apiKey, const SignedToken& accessTokens,
                  const BackendClock& clock);

    // Needs the right "X-API-KEY".
    void Public(HttpMethod method, const std::string& pattern, Handler handler);
    // Needs the API key and a bearer access token this server issued that has not expired.
    void Protected(HttpMethod method, const std::string& pattern, Handler handler);
    // Needs neither: the stand-ins of outside services, whose clients send no platform key.
    void Open(HttpMethod method, const std::string& pattern, Handler handler);
    // Like Open, for pages a browser shows; a refusal is a plain-text answer with its status.
    void Page(HttpMethod method, const std::string& pattern, PageHandler handler);

private:
    void Add(HttpMethod method, const std::string& pattern, httplib::Server::Handler handler);
    void CheckApiKey(const httplib::Request& request) const;
    std::string CheckAccessToken(const httplib::Request& request) const;
    static void Answer(const httplib::Request& request, httplib::Response& response,
                       const std::function<std::string()>& work);

    httplib::Server& _server;
    std::string _apiKey;
    const SignedToken& _accessTokens;
    const BackendClock& _clock;
};

// The bearer credential of an "Authorization" header; empty when there is none.
std::string BearerToken(const httplib::Request& request);

} // namespace bw
