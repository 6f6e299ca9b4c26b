/*
 * Turns callback-based requests into tasks. PostJson keeps each request with its completion source
 * in _pending until the transport's callback takes the entry out and sets the task's result; the
 * destructor cancels whatever is left.
 */
#include "platform/engine/net/json_http_client.hpp"

#include <algorithm>

namespace engine {

JsonHttpClient::~JsonHttpClient() {
    // Moved out first: a cancelled task's continuations may call back into this client.
    std::vector<Pending> pending = std::move(_pending);
    for (Pending& entry : pending) {
        entry.request.reset();
        entry.completion.Cancel();
    }
}

Task<HttpResponse> JsonHttpClient::PostJson(std::string url, std::string body) {
    auto request = std::make_unique<HttpRequest>("POST", std::move(url));
    request->SetUploadBody(std::move(body));
    request->SetRequestHeader("Content-Type", "application/json");
    HttpRequest* sent = request.get();
    TaskCompletionSource<HttpResponse> completion;
    _pending.push_back({std::move(request), completion});

    sent->Send(_transport, [this](HttpRequest& done) {
        auto entry =
            std::ranges::find_if(_pending, [&](const Pending& p) { return p.request.get() == &done; });
        // Taken out of _pending before SetResult, in case a continuation calls PostJson and
        // changes the vector; `finished` keeps the request alive until the callback ends.
        Pending finished = std::move(*entry);
        _pending.erase(entry);
        finished.completion.SetResult(
            HttpResponse{done.Result(), done.ResponseCode(), done.DownloadText(), done.Error()});
    });
    return completion.task();
}

} // namespace engine
