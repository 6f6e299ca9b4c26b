/*
 * Carries out the registration over HTTP as a chain of coroutines. The service first returns a
 * message and a payload hash for an address and a Stark public key; the Ethereum key signs the
 * message, the Stark key signs the hash, and a second request sends both signatures back. Both
 * requests go through Post, which throws on a failed exchange, and then through ParseAnswer, which
 * throws on a body it cannot use, so a later step runs only after the earlier one succeeded.
 */
#include "platform/engine/net/http_service.hpp"
#include "sdk/l2/registration.hpp"
#include "sdk/model/json_codec.hpp"

#include <stdexcept>

namespace bw::L2Tools {

namespace {

constexpr std::string_view INVALID_SIGNABLE_REGISTRATION = "Invalid signable registration off chain response";
constexpr std::string_view INVALID_REGISTER_USER = "Invalid register user response";

// Compares the body without its surrounding blanks: " null\n" has first 1 and last 4, which leaves
// "null".
bool IsNothing(std::string_view body) {
    const std::size_t first = body.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return true;
    }
    const std::size_t last = body.find_last_not_of(" \t\r\n");
    return body.substr(first, last - first + 1) == "null";
}

// An empty body or the JSON null fails with `nothingMessage`; other undecodable text with the decoder's
// reason.
template <Record T>
T ParseAnswer(std::string_view body, std::string_view nothingMessage) {
    // Tested before decoding so that an empty or null answer gives the plain message without a
    // decoder's reason.
    if (IsNothing(body)) {
        throw std::runtime_error(std::string(nothingMessage));
    }
    T answer;
    if (const JsonResult result = FromJson(body, answer); !result) {
        throw std::runtime_error(std::string(nothingMessage) + ": " + result.error);
    }
    return answer;
}

} // namespace

// The current transport is looked up here, at construction, and not again for each request.
Registration::Registration(std::string immutableXClientBaseAddress)
    : Registration(std::move(immutableXClientBaseAddress), engine::HttpService::Current()) {}

Registration::Registration(std::string immutableXClientBaseAddress, engine::HttpTransport& transport)
    : _immutableXClientBaseAddress(std::move(immutableXClientBaseAddress)), _immutableXClient(transport) {}

// A base of host/api with the path /v1/users gives host/v1/users, while v1/users gives
// host/api/v1/users. The search for the host's end starts after "://" so that the scheme's own
// slashes are not taken for it; a base without a path is kept whole, because substr accepts npos
// as its length.
std::string Registration::ResolveUrl(std::string_view baseAddress, std::string_view path) {
    if (!path.starts_with('/')) {
        return std::string(baseAddress) + (baseAddress.ends_with('/') ? "" : "/") + std::string(path);
    }
    const std::size_t hostStart = baseAddress.find("://");
    const std::size_t pathStart =
        baseAddress.find('/', hostStart == std::string_view::npos ? 0 : hostStart + 3);
    return std::string(baseAddress.substr(0, pathStart)) + std::string(path);
}

// The path is a view, so its text must outlive the task's use of it; the callers here pass static
// constants.
engine::Task<std::string> Registration::Post(std::string_view path, std::string body) {
    const engine::HttpResponse response =
        co_await _immutableXClient.PostJson(ResolveUrl(_immutableXClientBaseAddress, path), std::move(body));
    const long status = response.statusCode;
    // Status 0 means that no HTTP status arrived, so it is left to the next test, which reports
    // the transport's error instead of a number.
    if (status != 0 && (status < 200 || status >= 300)) {
        throw std::runtime_error("Response status code does not indicate success: " + std::to_string(status));
    }
    // Otherwise the exchange itself failed (refused, timed out, cut short), and the transport says how.
    if (!response.IsSuccessStatus()) {
        throw std::runtime_error(response.error);
    }
    co_return response.body;
}

engine::Task<GetSignableRegistrationOffchainResponse>
Registration::GetSignableRegistrationOffChain(std::string etherKey, std::string starkKey) {
    const GetSignableRegistrationRequest request{.EtherKey = String(etherKey), .StarkKey = String(starkKey)};
    const std::string body =
        co_await Post(IMMUTABLE_X_API_SIGNABLE_REGISTRATION_OFFCHAIN, ToJson(request, JsonStyle::Compact));
    co_return ParseAnswer<GetSignableRegistrationOffchainResponse>(body, INVALID_SIGNABLE_REGISTRATION);
}

// The strings are taken by value so that the coroutine frame owns them while the request is
// pending.
engine::Task<RegisterUserResponse> Registration::RegisterUser(std::string ethSignature,
                                                              std::string userAddress,
                                                              std::string starkSignature,
                                                              std::string starkPublicKey) {
    const RegisterUserRequest request{.EthSignature = String(ethSignature),
                                      .EtherKey = String(userAddress),
                                      .StarkKey = String(starkPublicKey),
                                      .StarkSignature = String(starkSignature)};
    const std::string body = co_await Post(IMMUTABLE_X_API_USERS, ToJson(request, JsonStyle::Compact));
    co_return ParseAnswer<RegisterUserResponse>(body, INVALID_REGISTER_USER);
}

engine::Task<RegisterUserResponse> Registration::RegisterOffchainWorkflow(EthSigner ethSigner,
                                                                          StarkWallet starkSigner) {
    // Both requests must name the same address and Stark public key, since the signatures are made
    // for the answer to the first.
    const std::string etherKey = ethSigner.Address();
    const GetSignableRegistrationOffchainResponse signable =
        co_await GetSignableRegistrationOffChain(etherKey, starkSigner.PublicKey());
    const std::string ethSignature = SignRaw(*signable.SignableMessage, ethSigner);
    const std::string starkSignature = GetStarkSignature(*signable.PayloadHash, starkSigner);
    co_return co_await RegisterUser(ethSignature, etherKey, starkSignature, starkSigner.PublicKey());
}

engine::Task<RegisterUserResponse> Registration::RegisterUserOffChain(std::string privateKey) {
    // An invalid private key throws here, before a request is sent. The Stark key has to be
    // derived before ethSigner is moved into the workflow.
    EthSigner ethSigner = CreateEthSigner(privateKey);
    StarkWallet starkSigner = CreateStarkSigner(GenerateLegacyStarkPrivateKey(ethSigner));
    co_return co_await RegisterOffchainWorkflow(std::move(ethSigner), std::move(starkSigner));
}

} // namespace bw::L2Tools
