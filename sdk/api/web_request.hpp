#pragma once

#include "platform/engine/net/http_request.hpp"
#include "platform/engine/time/routine.hpp"
#include "platform/engine/time/waits.hpp"
#include "sdk/api/response_decoder.hpp"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>

namespace bw {

// Whether a request's body and answer may appear in logs. Sign-in and sign-up carry credentials and
// the access token, so they never do.
enum class Payload { Loggable, Credentials };

// Sending a request again when it failed for a reason that may pass: no connection, a time-out or a 5xx
// answer. A refusal (4xx) and an answer that does not decode are final. Only for requests the backend takes
// at most once (it refuses a second copy), so a request sent again can never count twice.
struct RetryPolicy {
    int tries = 1;                // in all, the first included
    float firstBackoffSec = 0.0f; // the wait before the second try; each later wait is twice the one before
    long tryTimeoutMs = 0;        // the most one try may take; 0 keeps the transport's limit

    // The longest all tries and their waits can take, when tryTimeoutMs is set.
    constexpr float WorstCaseSec() const {
        float waits = 0.0f;
        for (int wait = 1, doubling = 1; wait < tries; ++wait, doubling *= 2) {
            waits += firstBackoffSec * static_cast<float>(doubling);
        }
        return static_cast<float>(tries) * static_cast<float>(tryTimeoutMs) / 1000.0f + waits;
    }
};

// Sends one backend request as a timed routine of the caller and hands the decoded answer to a callback on
// the main thread. It never throws to the caller: every failure is one log line and one call of the callback
// with the default value (none, or false for a boolean). It sends again only under a caller's RetryPolicy;
// each try sent again is one more warning.
class WebRequest {
public:
    using Header = std::pair<std::string, std::string>;
    template <class T>
    using Callback = std::function<void(ResponseValue<T>)>;
    // Yields the stored access token or none; installed by the sign-in service.
    using JwtSource = std::function<std::optional<std::string>()>;

    static void SetStoredJwtSource(JwtSource source);

    template <class T>
    static engine::Routine Get(std::string path, Callback<T> callback, bool requireJWT,
                               Payload payload = Payload::Loggable) {
        return SendWebRequest<T>("GET", std::move(path), std::move(callback), std::nullopt, requireJWT,
                                 std::nullopt, payload);
    }
    template <class T>
    static engine::Routine Post(std::string path, std::optional<std::string> json, Callback<T> callback,
                                bool requireJWT, std::optional<Header> customHeader = std::nullopt,
                                Payload payload = Payload::Loggable) {
        return SendWebRequest<T>("POST", std::move(path), std::move(callback), std::move(json), requireJWT,
                                 std::move(customHeader), payload);
    }
    template <class T>
    static engine::Routine Patch(std::string path, std::string json, Callback<T> callback, bool requireJWT,
                                 RetryPolicy retry = {}) {
        return SendWebRequest<T>("PATCH", std::move(path), std::move(callback), std::move(json), requireJWT,
                                 std::nullopt, Payload::Loggable, retry);
    }
    template <class T>
    static engine::Routine Delete(std::string path, Callback<T> callback, bool requireJWT) {
        return SendWebRequest<T>("DELETE", std::move(path), std::move(callback), std::nullopt, requireJWT,
                                 std::nullopt, Payload::Loggable);
    }

    template <class T>
    static engine::Routine SendWebRequest(std::string method, std::string endPoint, Callback<T> callback,
                                          std::optional<std::string> json, bool requireJWT,
                                          std::optional<Header> customHeader, Payload payload,
                                          RetryPolicy retry = {});

private:
    struct Exchange {
        std::string method;
        std::string endPoint;
        std::optional<std::string> json;
        std::optional<Header> customHeader;
        Payload payload = Payload::Loggable;
        RetryPolicy retry;
        bool tokenAttached = false;
        const std::type_info* callbackType = nullptr;
        std::unique_ptr<engine::HttpRequest> request;
    };

    // Builds and sends the request; false (after the error line) when the token is needed but none is stored
    // or the request could not be built.
    static bool Send(Exchange& exchange, bool requireJWT) noexcept;
    // Whether the finished try `tryNumber` (from 1) failed in a way its policy sends again; if so, after its
    // warning.
    static bool WillRetry(const Exchange& exchange, int tryNumber, float backoffSec) noexcept;
    // The body to decode, or null after the failure's log line.
    static const std::string* FinishedBody(const Exchange& exchange) noexcept;
    static void LogDebugLines(const Exchange& exchange) noexcept;
    // `thrown`, when set, is what the decode or the callback threw; else `error` says why the decode failed.
    static void LogDecodeFailure(const Exchange& exchange, std::string (*typeName)(), std::string_view error,
                                 const std::exception_ptr& thrown) noexcept;
    static bool DebugRequests(const std::string& method);
};

template <class T>
engine::Routine WebRequest::SendWebRequest(std::string method, std::string endPoint, Callback<T> callback,
                                           std::optional<std::string> json, bool requireJWT,
                                           std::optional<Header> customHeader, Payload payload,
                                           RetryPolicy retry) {
    const auto deliver = [&callback](ResponseValue<T> value) {
        if (callback) {
            callback(std::move(value));
        }
    };
    Exchange exchange;
    exchange.method = std::move(method);
    exchange.endPoint = std::move(endPoint);
    exchange.json = std::move(json);
    exchange.customHeader = std::move(customHeader);
    exchange.payload = payload;
    exchange.retry = retry;
    exchange.callbackType = callback ? &callback.target_type() : nullptr;
    for (int tryNumber = 1;; ++tryNumber) {
        if (!Send(exchange, requireJWT)) {
            deliver(ResponseValue<T>{});
            co_return;
        }
        co_await engine::WaitUntil{[request = exchange.request.get()] { return request->IsDone(); }};
        // Real time: the network's pace, not the game's, whatever the time scale.
        const float backoffSec = retry.firstBackoffSec * static_cast<float>(1 << (tryNumber - 1));
        if (!WillRetry(exchange, tryNumber, backoffSec)) {
            break;
        }
        co_await engine::WaitForSecondsRealtime{backoffSec};
    }

    const std::string* body = FinishedBody(exchange);
    if (body == nullptr) {
        deliver(ResponseValue<T>{});
        co_return;
    }
    // Whatever the decode or the callback throws, the failure is one warning and one call with the default.
    std::string error;
    std::exception_ptr thrown;
    try {
        ResponseValue<T> value{};
        error = DecodeResponse(*body, value);
        if (error.empty()) {
            deliver(std::move(value));
            co_return;
        }
    } catch (...) {
        thrown = std::current_exception();
    }
    LogDecodeFailure(exchange, &ResponseTypeName<T>::Get, error, thrown);
    deliver(ResponseValue<T>{});
}

} // namespace bw
