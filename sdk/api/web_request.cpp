#include "sdk/api/web_request.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/net/http_service.hpp"
#include "sdk/api/zarvo_properties.hpp"

#include <cstdlib>
#include <cxxabi.h>

namespace bw {

namespace {

WebRequest::JwtSource& StoredJwtSource() {
    static WebRequest::JwtSource source;
    return source;
}

#ifdef BW_DEVELOPMENT_BUILD
std::string ReadableTypeName(const std::type_info* type) {
    if (type == nullptr) {
        return "null";
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type->name();
    std::free(demangled);
    return name;
}
#endif

} // namespace

void WebRequest::SetStoredJwtSource(JwtSource source) {
    StoredJwtSource() = std::move(source);
}

bool WebRequest::Send(Exchange& exchange, bool requireJWT) {
    exchange.request = std::make_unique<engine::HttpRequest>(exchange.method, exchange.endPoint);
    engine::HttpRequest& request = *exchange.request;
    if (exchange.json) {
        request.SetUploadBody(*exchange.json);
        request.SetRequestHeader("Content-Type", "application/json");
    }
    if (requireJWT) {
        const JwtSource& source = StoredJwtSource();
        std::optional<std::string> token = source ? source() : std::nullopt;
        if (!token) {
            engine::Log::Error("Calling " + exchange.method + " - " + exchange.endPoint +
                               " requires JWT but it is null.");
            exchange.request.reset();
            return false;
        }
        request.SetRequestHeader("Authorization", "Bearer " + *token);
        exchange.tokenAttached = true;
    }
    if (exchange.customHeader) {
        request.SetRequestHeader(exchange.customHeader->first, exchange.customHeader->second);
    }
    request.SetRequestHeader("X-API-KEY", ZarvoProperties::ApiKey());
    request.Send(engine::HttpService::Current());
    return true;
}

// Bodies are decoded where the transport left them, which takes the reader's padding past their end.
static_assert(engine::HttpRequest::DOWNLOAD_SPARE_BYTES >= JSON_PADDING);

const std::string* WebRequest::FinishedBody(const Exchange& exchange) {
    const engine::HttpRequest& request = *exchange.request;
    if (request.Result() == engine::HttpResult::ConnectionError ||
        request.Result() == engine::HttpResult::ProtocolError) {
        engine::Log::Error("API Error: " + request.Error());
        return nullptr;
    }
#ifdef BW_DEVELOPMENT_BUILD
    if (DebugRequests(exchange.method)) {
        const bool loggable = exchange.payload == Payload::Loggable;
        engine::Log::Message(exchange.method + " - " + exchange.endPoint);
        if (exchange.tokenAttached) {
            engine::Log::Message("JWT attached");
        }
        if (exchange.customHeader) {
            engine::Log::Message("Header: n:" + exchange.customHeader->first);
        }
        if (exchange.json && loggable) {
            engine::Log::Message("Payload: " + *exchange.json);
        }
        engine::Log::Message("Callback Method: " + ReadableTypeName(exchange.callbackType) + ", Obj: null");
        if (loggable) {
            engine::Log::Message("Response: " + request.DownloadText());
        }
    }
#endif
    if (request.DownloadText().empty()) {
        engine::Log::Warning("Response downloadHandler.text is null or empty.");
        return nullptr;
    }
    return &request.DownloadText();
}

void WebRequest::LogDecodeFailure(const Exchange& exchange, const std::string& typeName,
                                  std::string_view error) {
    // The answers of sign-in and sign-up carry the access token; they stay out of the log.
    const std::string_view body = exchange.payload == Payload::Loggable
                                      ? std::string_view(exchange.request->DownloadText())
                                      : std::string_view("(not logged: carries credentials)");
    engine::Log::Warning("Error deserializing response to type " + typeName + ". JSON: " + std::string(body) +
                         ". Exception: " + std::string(error) + ". StackTrace: ");
}

bool WebRequest::DebugRequests(const std::string& method) {
    return HasFlag(ZarvoProperties::DebugRequests(), ParseDebugRequestType(method));
}

} // namespace bw
