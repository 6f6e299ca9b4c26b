/*
 * Runs HTTP exchanges on one curl multi handle, driven by repeated polling. Start creates an easy
 * handle for a request and records it in Impl::transfers; Poll then moves the handles along, while
 * AppendBody and KeepHeader write what arrives straight into the request. When curl reports an
 * exchange as finished, Poll works out the result, releases the handle, completes the request and
 * runs its callback. A request must stay in place until its handle is released, which Poll, Abort
 * and the destructor do through Release.
 */
#include "platform/engine/net/http_transport.hpp"

#include "platform/engine/net/http_request.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <curl/curl.h>
#include <exception>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Where a transfer's unpacked body goes, and how much of it the request accepts.
struct DownloadSink {
    std::string* body = nullptr;
    std::size_t limit = 0;
    // Tells Poll that AppendBody stopped the transfer, since curl itself reports just a failed
    // write.
    bool overLimit = false;
};

// curl hands over the body after undoing its content encoding, so the limit also holds for a small
// compressed answer that unpacks to far more.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto& sink = *static_cast<DownloadSink*>(target);
    std::string& body = *sink.body;
    const std::size_t bytes = size * count;
    // The size held never exceeds the limit, so the subtraction cannot wrap. With a limit of 100
    // and 90 bytes held, 10 more fit and 11 end the transfer.
    if (bytes > sink.limit - body.size()) {
        sink.overLimit = true;
        // Swapping with an empty string gives the memory back, which clear() need not do.
        std::string().swap(body);
        return CURL_WRITEFUNC_ERROR;
    }
    if (const std::size_t needed = body.size() + bytes + HttpRequest::DOWNLOAD_SPARE_BYTES;
        body.capacity() < needed) {
        // Capacity doubles to keep copying rare but stops at the limit plus the spare bytes: with
        // a limit of 1000, a capacity of 600 and 700 needed, it grows to 1064, not 1200.
        const std::size_t most = sink.limit + HttpRequest::DOWNLOAD_SPARE_BYTES;
        body.reserve(std::max(needed, std::min(body.capacity() * 2, most)));
    }
    body.append(data, bytes);
    return bytes;
}

std::string OverLimitText(std::size_t limit) {
    return "Response body exceeds the limit of " + std::to_string(limit) + " bytes";
}

std::string_view TrimmedLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
        line.remove_suffix(1);
    }
    return line;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

// Keeps the last status line ("HTTP/1.1 404 Not Found") and the Location of the last answer; a
// redirect brings new ones.
std::size_t HttpTransport::KeepHeader(char* data, std::size_t size, std::size_t count, void* target) {
    auto& request = *static_cast<HttpRequest*>(target);
    const std::string_view line = TrimmedLine(std::string_view(data, size * count));
    constexpr std::string_view LOCATION = "location:";
    // An answer begins with its status line, so clearing here keeps a followed redirect's Location
    // from passing for the final answer's.
    if (line.starts_with("HTTP/")) {
        request._statusLine.assign(line);
        request._location.clear();
    } else if (StartsWithNoCase(line, LOCATION)) {
        std::string_view value = line.substr(LOCATION.size());
        while (!value.empty() && value.front() == ' ') {
            value.remove_prefix(1);
        }
        request._location.assign(value);
    }
    // curl ends the transfer when the count returned differs from the one it passed, so ignored
    // lines are reported as taken too.
    return size * count;
}

namespace {

bool HasHeader(const HttpRequest& request, std::string_view name) {
    for (const auto& [headerName, value] : request.RequestHeaders()) {
        if (headerName.size() == name.size() &&
            std::equal(headerName.begin(), headerName.end(), name.begin(),
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
            return true;
        }
    }
    return false;
}

// The caller owns the list. curl reads it during the transfer, so Start keeps it in the Transfer
// and Release frees it; curl_slist_append copies the text, so `line` may go.
curl_slist* BuildHeaderList(const HttpRequest& request) {
    curl_slist* list = nullptr;
    for (const auto& [name, value] : request.RequestHeaders()) {
        // "Name;" is curl's way of sending a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    // curl would otherwise add a form content type to bodies and an Expect header to large ones.
    if (!HasHeader(request, "Content-Type")) {
        list = curl_slist_append(list, "Content-Type:");
    }
    list = curl_slist_append(list, "Expect:");
    return list;
}

bool MethodCarriesBody(const std::string& method) {
    return method == "POST" || method == "PUT" || method == "PATCH";
}

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

struct HttpTransport::Impl {
    // curl holds pointers to `download` and `errorText`, so a Transfer must not move; an
    // unordered_map leaves its elements in place when it rehashes.
    struct Transfer {
        HttpRequest* request = nullptr;
        curl_slist* headers = nullptr;
        DownloadSink download;
        std::array<char, CURL_ERROR_SIZE> errorText{};
    };

    HttpTimeouts timeouts;
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, Transfer> transfers;

    // `easy` must be a key of `transfers`. It leaves the multi handle before it is destroyed, and
    // references to its Transfer are invalid afterwards.
    void Release(CURL* easy) {
        auto found = transfers.find(easy);
        curl_multi_remove_handle(multi, easy);
        curl_slist_free_all(found->second.headers);
        curl_easy_cleanup(easy);
        transfers.erase(found);
    }

    CURL* FindEasy(const HttpRequest& request) const {
        for (const auto& [easy, transfer] : transfers) {
            if (transfer.request == &request) {
                return easy;
            }
        }
        return nullptr;
    }
};

HttpTransport::HttpTransport(HttpTimeouts timeouts) : _impl(std::make_unique<Impl>()) {
    InitialiseCurlOnce();
    _impl->timeouts = timeouts;
    _impl->multi = curl_multi_init();
}

// Release erases the entry, so the loop takes the first one each time and copies the request
// pointer beforehand. Complete clears the request's transport pointer, so a request that outlives
// the transport does not call Abort on it.
HttpTransport::~HttpTransport() {
    while (!_impl->transfers.empty()) {
        auto& [easy, transfer] = *_impl->transfers.begin();
        HttpRequest* request = transfer.request;
        _impl->Release(easy);
        request->Complete(HttpResult::ConnectionError, 0, "The transport was shut down");
    }
    curl_multi_cleanup(_impl->multi);
}

void HttpTransport::SetTimeouts(HttpTimeouts timeouts) {
    _impl->timeouts = timeouts;
}

HttpTimeouts HttpTransport::Timeouts() const {
    return _impl->timeouts;
}

void HttpTransport::StepFrame(const FrameTime& /*time*/) {
    Poll();
}

std::size_t HttpTransport::InFlightCount() const {
    return _impl->transfers.size();
}

void HttpTransport::Start(HttpRequest& request) {
    CURL* easy = curl_easy_init();
    Impl::Transfer& transfer = _impl->transfers[easy];
    transfer.request = &request;
    transfer.headers = BuildHeaderList(request);
    transfer.download = {&request._download, request.MaxDownloadBytes()};

    curl_easy_setopt(easy, CURLOPT_URL, request.Url().c_str());
    if (request.Method() != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.Method().c_str());
    }
    // A body-less POST still states its empty length, so servers do not wait for a body.
    if (request.UploadBody() || MethodCarriesBody(request.Method())) {
        const std::string& body = request.UploadBody() ? *request.UploadBody() : std::string{};
        // The size goes first because COPYPOSTFIELDS copies as many bytes as it states, embedded
        // nulls included. curl needs its own copy, as `body` may be a temporary that ends with
        // this block.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.download);
    // Refuses an announced length past the limit before any of the body arrives.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.MaxDownloadBytes()));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, KeepHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &request);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText.data());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    const HttpTimeouts& timeouts = _impl->timeouts;
    // A request's own limit replaces the total and also caps the connection phase: with the
    // default limits, 2000 gives 2000 for both, while 60000 leaves 10000 for connecting.
    const long totalMs = request.TimeoutMs() > 0 ? request.TimeoutMs() : timeouts.totalMs;
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeouts.connectMs, totalMs));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, totalMs);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Holds redirects to the same protocols, so an answer cannot lead curl to a file URL.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.FollowsRedirects() ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_multi_add_handle(_impl->multi, easy);
}

void HttpTransport::Abort(HttpRequest& request) {
    if (CURL* easy = _impl->FindEasy(request)) {
        _impl->Release(easy);
    }
}

void HttpTransport::Poll() {
    if (_impl->transfers.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(_impl->multi, &running);

    // Collect first: a callback may start or abort other requests, which invalidates curl's messages.
    std::vector<std::pair<CURL*, CURLcode>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_impl->multi, &queued)) {
        if (message->msg == CURLMSG_DONE) {
            finished.emplace_back(message->easy_handle, message->data.result);
        }
    }

    std::exception_ptr failure;
    for (const auto& [easy, code] : finished) {
        auto found = _impl->transfers.find(easy);
        if (found == _impl->transfers.end()) {
            continue; // aborted by an earlier callback of this poll
        }
        HttpRequest& request = *found->second.request;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        HttpResult result = HttpResult::Success;
        std::string error;
        const Impl::Transfer& transfer = found->second;
        // Both ways of passing the limit get the same text: the length announced up front and the
        // bytes counted by AppendBody. The flag is tested before `code`, which would otherwise
        // give curl's write error.
        if (transfer.download.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
            result = HttpResult::ConnectionError;
            error = OverLimitText(transfer.download.limit);
        } else if (code != CURLE_OK) {
            result = HttpResult::ConnectionError;
            error = transfer.errorText[0] != '\0' ? transfer.errorText.data() : curl_easy_strerror(code);
        } else if (status >= 400) {
            result = HttpResult::ProtocolError;
            error = request._statusLine.empty() ? "HTTP " + std::to_string(status) : request._statusLine;
        }
        // Released before the callback, which may then destroy the request without a handle still
        // pointing at it. `transfer` and `found` are invalid from here on, so `error` had to be
        // copied out first.
        _impl->Release(easy);
        request.Complete(result, status, std::move(error));
        // The callback may destroy the request, so it is moved out before it runs. A callback that
        // throws must not strand the other finished requests of this poll.
        if (HttpRequest::OnDone onDone = std::move(request._onDone)) {
            try {
                onDone(request);
            } catch (...) {
                // The first exception is kept and rethrown after the loop; later ones are dropped.
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace engine
