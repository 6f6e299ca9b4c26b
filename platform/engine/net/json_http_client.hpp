#pragma once

#include "platform/engine/net/http_request.hpp"
#include "platform/engine/net/http_transport.hpp"
#include "platform/engine/time/task.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    long statusCode = 0;
    std::string body;
    std::string error; // the transport's text for a failed exchange

    bool IsSuccessStatus() const {
        return result == HttpResult::Success && statusCode >= 200 && statusCode < 300;
    }
};

// Awaitable JSON POST requests on an HttpTransport. The task completes on the main thread, inside the
// transport's poll, with whatever the exchange gave (error statuses included); judging it is the caller's.
// Destroying the client aborts its requests and cancels their tasks.
class JsonHttpClient {
public:
    explicit JsonHttpClient(HttpTransport& transport) : _transport(transport) {}
    ~JsonHttpClient();
    JsonHttpClient(const JsonHttpClient&) = delete;
    JsonHttpClient& operator=(const JsonHttpClient&) = delete;

    // `body` is sent as UTF-8 with the content type "application/json".
    Task<HttpResponse> PostJson(std::string url, std::string body);

private:
    struct Pending {
        std::unique_ptr<HttpRequest> request;
        TaskCompletionSource<HttpResponse> completion;
    };

    HttpTransport& _transport;
    std::vector<Pending> _pending;
};

} // namespace engine
