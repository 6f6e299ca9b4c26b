/*
 * Holds the state of one HTTP exchange from set-up to result. Send stores the callback and hands
 * the request to a transport; Complete settles the result and leaves running the callback to that
 * transport. _transport is non-null just while the exchange is in flight, which Send and the
 * destructor rely on.
 */
#include "platform/engine/net/http_request.hpp"

#include "platform/engine/net/http_transport.hpp"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool SameHeaderName(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

HttpRequest::HttpRequest(std::string method, std::string url)
    : _method(std::move(method)), _url(std::move(url)) {}

HttpRequest::~HttpRequest() {
    if (_transport != nullptr) {
        _transport->Abort(*this);
    }
}

// A replaced header keeps its place and its first spelling: "content-type" set after
// "Content-Type" changes just the value.
void HttpRequest::SetRequestHeader(std::string name, std::string value) {
    auto same =
        std::ranges::find_if(_headers, [&](const Header& h) { return SameHeaderName(h.first, name); });
    if (same != _headers.end()) {
        same->second = std::move(value);
    } else {
        _headers.emplace_back(std::move(name), std::move(value));
    }
}

void HttpRequest::Send(HttpTransport& transport, OnDone onDone) {
    if (_transport != nullptr || IsDone()) {
        return; // a request is sent once
    }
    _onDone = std::move(onDone);
    _transport = &transport;
    transport.Start(*this);
}

// ProcessDownload runs while IsDone() is still false, and its text replaces `error`, so a 200
// answer with an unusable body ends as DataProcessingError.
void HttpRequest::Complete(HttpResult result, long responseCode, std::string error) {
    _transport = nullptr;
    _responseCode = responseCode;
    if (result == HttpResult::Success) {
        error = ProcessDownload();
        if (!error.empty()) {
            result = HttpResult::DataProcessingError;
        }
    }
    _result = result;
    _error = std::move(error);
}

} // namespace engine
