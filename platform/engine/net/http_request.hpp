#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class HttpTransport;

// How an exchange ended. Every HTTP status of 400 and above is a protocol error; a body that the
// request could not turn into its download (an undecodable image) is a data-processing error.
enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

// One HTTP exchange: method, full URL, optional raw upload body, headers and a buffered download.
// Sent through an HttpTransport, which polls it once per frame; destroying a request that is still
// in flight aborts it without calling its completion callback.
class HttpRequest {
public:
    using Header = std::pair<std::string, std::string>;
    using OnDone = std::function<void(HttpRequest&)>;

    HttpRequest(std::string method, std::string url);
    virtual ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    void SetUploadBody(std::string body) { _uploadBody = std::move(body); }
    // The most the answer's body may take once unpacked; a longer one ends the exchange as a connection
    // error. Applies when the request is sent.
    void SetMaxDownloadBytes(std::size_t bytes) { _maxDownloadBytes = bytes; }
    // The most the whole exchange may take, in place of the transport's limits; 0 keeps those. Applies when
    // the request is sent.
    void SetTimeoutMs(long ms) { _timeoutMs = ms; }
    // A header of the same name (compared without case) is replaced.
    void SetRequestHeader(std::string name, std::string value);

    // Starts the exchange; onDone runs on the main thread inside the transport's poll.
    void Send(HttpTransport& transport, OnDone onDone = {});

    const std::string& Method() const { return _method; }
    const std::string& Url() const { return _url; }
    const std::optional<std::string>& UploadBody() const { return _uploadBody; }
    const std::vector<Header>& RequestHeaders() const { return _headers; }
    bool FollowsRedirects() const { return _followRedirects; }
    std::size_t MaxDownloadBytes() const { return _maxDownloadBytes; }
    long TimeoutMs() const { return _timeoutMs; }

    bool IsDone() const { return _result != HttpResult::InProgress; }
    HttpResult Result() const { return _result; }
    long ResponseCode() const { return _responseCode; }
    // The transport's description of a failure ("HTTP/1.1 404 Not Found", "Timeout was reached"); empty on
    // success.
    const std::string& Error() const { return _error; }
    // The downloaded body. A non-empty one keeps DOWNLOAD_SPARE_BYTES of capacity past its end, so readers
    // that load whole blocks (the JSON reader) can parse it where it is.
    const std::string& DownloadText() const { return _download; }
    // The Location header of the answer (a redirect that was not followed); empty when it had none.
    const std::string& Location() const { return _location; }
    static constexpr std::size_t DOWNLOAD_SPARE_BYTES = 64;
    // Fits the largest answer the backend gives, a tournament ranking: 10^5 entries take about 44 MB.
    static constexpr std::size_t DEFAULT_MAX_DOWNLOAD_BYTES = std::size_t{64} << 20;

protected:
    // Turns the downloaded bytes of a successful exchange into the request's own result; a non-empty
    // answer is the error text of a data-processing failure.
    virtual std::string ProcessDownload() { return {}; }
    // Redirects are followed only where no secret header travels along (picture downloads).
    void SetFollowRedirects(bool follow) { _followRedirects = follow; }

private:
    friend class HttpTransport;
    void Complete(HttpResult result, long responseCode, std::string error);

    std::string _method;
    std::string _url;
    std::optional<std::string> _uploadBody;
    std::vector<Header> _headers;
    bool _followRedirects = false;
    std::size_t _maxDownloadBytes = DEFAULT_MAX_DOWNLOAD_BYTES;
    long _timeoutMs = 0;

    HttpResult _result = HttpResult::InProgress;
    long _responseCode = 0;
    std::string _error;
    std::string _download;
    std::string _statusLine;
    std::string _location;
    HttpTransport* _transport = nullptr;
    OnDone _onDone;
};

} // namespace engine
