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

// Sends one backend request as a timed routine of the caller and hands the decoded answer to a callback on
// the main thread. It never retries and never throws to the caller: every failure is one log line and one
// call of the callback with the default value (none, or false for a boolean).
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
    static engine::Routine Patch(std::string path, std::string json, Callback<T> callback, bool requireJWT) {
        return SendWebRequest<T>("PATCH", std::move(path), std::move(callback), std::move(json), requireJWT,
                                 std::nullopt, Payload::Loggable);
    }
    template <class T>
    static engine::Routine Delete(std::string path, Callback<T> callback, bool requireJWT) {
        return SendWebRequest<T>("DELETE", std::move(path), std::move(callback), std::nullopt, requireJWT,
                                 std::nullopt, Payload::Loggable);
    }

    template <class T>
    static engine::Routine SendWebRequest(std::string method, std::string endPoint, Callback<T> callback,
                                          std::optional<std::string> json, bool requireJWT,
                                          std::optional<Header> customHeader, Payload payload);

private:
    struct Exchange {
        std::string method;
        std::string endPoint;
        std::optional<std::string> json;
        std::optional<Header> customHeader;
        Payload payload = Payload::Loggable;
        bool tokenAttached = false;
        const std::type_info* callbackType = nullptr;
        std::unique_ptr<engine::HttpRequest> request;
    };

    // Builds and sends the request; false (after the error line) when the token is needed but none is stored
    // or the request could not be built.
    static bool Send(Exchange& exchange, bool requireJWT) noexcept;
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
                                           std::optional<Header> customHeader, Payload payload) {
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
    exchange.callbackType = callback ? &callback.target_type() : nullptr;
    if (!Send(exchange, requireJWT)) {
        deliver(ResponseValue<T>{});
        co_return;
    }
    co_await engine::WaitUntil{[request = exchange.request.get()] { return request->IsDone(); }};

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
