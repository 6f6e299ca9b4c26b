/*
 * Holds the steps of a backend exchange that do not depend on the answer type; SendWebRequest
 * drives them. Each try goes through Send, a wait and WillRetry; after the last one FinishedBody
 * yields the text to decode, and LogDecodeFailure reports a decode or callback that failed. The
 * steps share one Exchange, whose request is replaced at each try. They are noexcept, so a failed
 * allocation or log write cannot keep SendWebRequest from calling the callback.
 */
#include "sdk/api/web_request.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/net/http_service.hpp"
#include "sdk/api/zarvo_properties.hpp"

#include <cstdlib>
#include <cxxabi.h>

namespace bw {

namespace {

// A local static is built on first use, so a source can be installed even during static
// initialisation. Until one is, requests that need a token fail in Send.
WebRequest::JwtSource& StoredJwtSource() {
    static WebRequest::JwtSource source;
    return source;
}

// Writes one failure line and never throws.
void LogFailure(engine::LogLevel level, std::string_view line) noexcept {
    try {
        engine::Log::Write(level, line);
    } catch (...) {
    }
}

// Writes the line that `compose` makes; when it cannot be made (for want of memory), the fixed `fallback`
// stands in, so a failure never goes unlogged.
template <class Compose>
void LogFailure(engine::LogLevel level, std::string_view fallback, const Compose& compose) noexcept {
    try {
        engine::Log::Write(level, compose());
    } catch (...) {
        LogFailure(level, fallback);
    }
}

// Rethrowing is the way to reach the exception's type. The pointer must not be null, which
// LogDecodeFailure checks before it calls.
std::string Describe(const std::exception_ptr& thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

// The start of a body for a log line: bytes outside printable ASCII are escaped, so no control byte reaches
// the log, and a long body is cut with its length noted.
constexpr std::size_t BODY_EXCERPT_BYTES = 200;

std::string BodyExcerpt(std::string_view body) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string excerpt;
    for (const char c : body.substr(0, BODY_EXCERPT_BYTES)) {
        const auto byte = static_cast<unsigned char>(c);
        // Doubling the backslash keeps escapes unambiguous: a newline byte is written \x0A, while
        // a body that holds those four characters literally gives \\x0A.
        if (byte == '\\') {
            excerpt += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            excerpt += c;
        } else {
            excerpt += {'\\', 'x', HEX[byte >> 4], HEX[byte & 0xF]};
        }
    }
    // The limit counts body bytes, not written characters: 200 control bytes give 800 characters.
    // A body of exactly 200 bytes gets no note.
    if (body.size() > BODY_EXCERPT_BYTES) {
        excerpt += "... (" + std::to_string(body.size()) + " bytes)";
    }
    return excerpt;
}

#ifdef BW_DEVELOPMENT_BUILD
std::string ReadableTypeName(const std::type_info* type) {
    if (type == nullptr) {
        return "null";
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type->name();
    // The demangler allocates its result with malloc, so it is released with free, after the copy
    // into `name`; free accepts null when demangling failed.
    std::free(demangled);
    return name;
}
#endif

} // namespace

void WebRequest::SetStoredJwtSource(JwtSource source) {
    StoredJwtSource() = std::move(source);
}

bool WebRequest::Send(Exchange& exchange, bool requireJWT) noexcept {
    try {
        // Each try gets a new request object. The assignment destroys the previous one, so no
        // pointer into it may be kept across tries.
        exchange.request = std::make_unique<engine::HttpRequest>(exchange.method, exchange.endPoint);
        engine::HttpRequest& request = *exchange.request;
        if (exchange.json) {
            // The body is not moved out of the exchange, because a later try sends it again.
            request.SetUploadBody(*exchange.json);
            request.SetRequestHeader("Content-Type", "application/json");
        }
        if (requireJWT) {
            // The source is asked at each try, so a token renewed during a backoff is used by the
            // next one. An unset source counts as no token.
            const JwtSource& source = StoredJwtSource();
            std::optional<std::string> token = source ? source() : std::nullopt;
            if (!token) {
                exchange.request.reset();
                LogFailure(engine::LogLevel::Error, "A request requires JWT but it is null.", [&] {
                    return "Calling " + exchange.method + " - " + exchange.endPoint +
                           " requires JWT but it is null.";
                });
                return false;
            }
            request.SetRequestHeader("Authorization", "Bearer " + *token);
            exchange.tokenAttached = true;
        }
        if (exchange.customHeader) {
            request.SetRequestHeader(exchange.customHeader->first, exchange.customHeader->second);
        }
        request.SetRequestHeader("X-API-KEY", ZarvoProperties::ApiKey());
        request.SetTimeoutMs(exchange.retry.tryTimeoutMs);
        request.Send(engine::HttpService::Current());
        return true;
    } catch (...) {
        exchange.request.reset();
        // Captured while the handler is active, so that the line can be composed from it later
        // inside LogFailure.
        const std::exception_ptr thrown = std::current_exception();
        LogFailure(engine::LogLevel::Error, "API Error: the request could not be sent",
                   [&] { return "API Error: " + Describe(thrown); });
        return false;
    }
}

bool WebRequest::WillRetry(const Exchange& exchange, int tryNumber, float backoffSec) noexcept {
    const engine::HttpRequest& request = *exchange.request;
    // A 503 is transient, while a 404 is a protocol error below 500 and therefore final.
    const bool transient =
        request.Result() == engine::HttpResult::ConnectionError ||
        (request.Result() == engine::HttpResult::ProtocolError && request.ResponseCode() >= 500);
    // False covers success as well as final failure; FinishedBody tells them apart. With three
    // tries, a failed third one ends here without another wait.
    if (!transient || tryNumber >= exchange.retry.tries) {
        return false;
    }
    // With a first backoff of 0.25 s and three tries, the first warning says 250 ms and try 2 of
    // 3, the second 500 ms and try 3 of 3.
    LogFailure(engine::LogLevel::Warning, "API Error; trying again", [&] {
        return "API Error: " + request.Error() + "; trying " + exchange.method + " - " + exchange.endPoint +
               " again in " + std::to_string(static_cast<int>(backoffSec * 1000.0f)) + " ms (try " +
               std::to_string(tryNumber + 1) + " of " + std::to_string(exchange.retry.tries) + ")";
    });
    return true;
}

// Bodies are decoded where the transport left them, which takes the reader's padding past their end.
static_assert(engine::HttpRequest::DOWNLOAD_SPARE_BYTES >= JSON_PADDING);

// The returned pointer leads into the exchange's request, so it holds only until that request is
// replaced or destroyed.
const std::string* WebRequest::FinishedBody(const Exchange& exchange) noexcept {
    const engine::HttpRequest& request = *exchange.request;
    if (request.Result() == engine::HttpResult::ConnectionError ||
        request.Result() == engine::HttpResult::ProtocolError) {
        LogFailure(engine::LogLevel::Error, "API Error", [&] { return "API Error: " + request.Error(); });
        return nullptr;
    }
    // Written before the empty check, so an exchange with an empty answer still shows its debug
    // lines.
    LogDebugLines(exchange);
    // An empty answer counts as a failure whatever its status, so a call answered without a body
    // gives its callback the default value.
    if (request.DownloadText().empty()) {
        LogFailure(engine::LogLevel::Warning, "Response downloadHandler.text is null or empty.");
        return nullptr;
    }
    return &request.DownloadText();
}

// Development builds only; a debug line that cannot be written is left out.
void WebRequest::LogDebugLines([[maybe_unused]] const Exchange& exchange) noexcept {
#ifdef BW_DEVELOPMENT_BUILD
    try {
        if (!DebugRequests(exchange.method)) {
            return;
        }
        const bool loggable = exchange.payload == Payload::Loggable;
        engine::Log::Message(exchange.method + " - " + exchange.endPoint);
        if (exchange.tokenAttached) {
            engine::Log::Message("JWT attached");
        }
        if (exchange.customHeader) {
            // Only the header's name is logged; its value stays out.
            engine::Log::Message("Header: n:" + exchange.customHeader->first);
        }
        if (exchange.json && loggable) {
            engine::Log::Message("Payload: " + *exchange.json);
        }
        engine::Log::Message("Callback Method: " + ReadableTypeName(exchange.callbackType) + ", Obj: null");
        if (loggable) {
            engine::Log::Message("Response: " + exchange.request->DownloadText());
        }
    } catch (...) {
    }
#endif
}

void WebRequest::LogDecodeFailure(const Exchange& exchange, std::string (*typeName)(), std::string_view error,
                                  const std::exception_ptr& thrown) noexcept {
    // The type name is fetched inside the lambda, so if building it throws, LogFailure still
    // writes the fallback line.
    LogFailure(engine::LogLevel::Warning, "Error deserializing response", [&] {
        // The answers of sign-in and sign-up carry the access token; they stay out of the log.
        const std::string body = exchange.payload == Payload::Loggable
                                     ? BodyExcerpt(exchange.request->DownloadText())
                                     : std::string("(not logged: carries credentials)");
        return "Error deserializing response to type " + typeName() + ". JSON: " + body +
               ". Exception: " + (thrown ? Describe(thrown) : std::string(error)) + ". StackTrace: ";
    });
}

// A method without a flag parses to None, which HasFlag refuses even for All. With a set of 3, GET
// (1) and POST (2) are logged, but PATCH is not, as 3 & 4 is 0.
bool WebRequest::DebugRequests(const std::string& method) {
    return HasFlag(ZarvoProperties::DebugRequests(), ParseDebugRequestType(method));
}

} // namespace bw
