#pragma once

#include "platform/engine/net/json_http_client.hpp"
#include "platform/engine/time/task.hpp"
#include "sdk/l2/eth_signer.hpp"
#include "sdk/l2/registration_records.hpp"
#include "sdk/l2/signature_options.hpp"
#include "sdk/l2/stark_wallet.hpp"

#include <cryptopp/integer.h>
#include <optional>
#include <string>
#include <string_view>

namespace bw::L2Tools {

// Stark keys derived from an Ethereum wallet, the two signatures of the Immutable X off-chain registration,
// and that registration itself. The static functions are pure and may run on any thread; failures are thrown.
// An instance serves one sign-up: its calls are tasks that resume on the main thread and fail with the error;
// it must outlive them.
class Registration {
public:
    static constexpr std::string_view IMMUTABLE_X_API_SIGNABLE_REGISTRATION_OFFCHAIN =
        "/v1/signable-registration-offchain";
    static constexpr std::string_view IMMUTABLE_X_API_USERS = "/v1/users";
    static constexpr std::string_view IMMUTABLE_X_API_URL_PRODUCTION = "https://api.x.immutable.com";
    static constexpr std::string_view IMMUTABLE_X_API_URL_SANDBOX = "https://api.sandbox.x.immutable.com";
    static constexpr std::string_view IMMUTABLE_X_API_URL_ENVIRONMENT_VARIABLE_NAME = "IMMUTABLE_X_API_URL";

    static constexpr std::string_view DEFAULT_SIGNATURE_MESSAGE =
        "Only sign this request if you\xE2\x80\x99ve initiated an action with Immutable X.";
    static constexpr std::string_view DEFAULT_ACCOUNT_LAYER = "starkex";
    static constexpr std::string_view DEFAULT_ACCOUNT_APPLICATION = "immutablex";
    static constexpr std::string_view DEFAULT_ACCOUNT_INDEX = "1";

    // The STARK-friendly curve y^2 = x^3 + A x + B over PRIME, generator (X, Y); blanks are ignored.
    static constexpr std::string_view PRIME =
        "800000000000011000000000000000000000000000000000000000000000001";
    static constexpr std::string_view A =
        "00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000001";
    static constexpr std::string_view B =
        "06f21413 efbe40de 150e596d 72f7a8c5 609ad26c 15c915c1 f4cdfcb9 9cee9e89";
    static constexpr std::string_view STARK_EC_ORDER =
        "08000000 00000010 ffffffff ffffffff b781126d cae7b232 1e66a241 adc64d2f";
    static constexpr std::string_view X = "1ef15c18599971b7beced415a40f0c7deacfd9b0d1819e03d723d8bc943cfca";
    static constexpr std::string_view Y = "5668060aa49730b7be4801df46ec62de53ecd11abe43a32873000c36e8dc1f";
    static constexpr std::string_view SHA256_EC_MAX_DIGEST =
        "1 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000";

    static std::string RemoveHexPrefix(std::string_view hex);
    static std::string AddHexPrefix(std::string_view hex);
    // Bits [length + start, length + end) of the hexadecimal text's bit string (to its end without `end`).
    static int GetIntFromBits(std::string_view hex, int start, std::optional<int> end = {});
    // EIP-2645: "m/2645'/layer'/application'/address low 31 bits'/next 31 bits'/index".
    static std::string GetAccountPath(std::string_view layer, std::string_view application,
                                      std::string_view ethereumAddress, std::string_view index);
    static CryptoPP::Integer HashKeyWithIndex(std::string_view key, int index);
    static std::string GrindKey(const CryptoPP::Integer& keySeed, const CryptoPP::Integer& keyValLimit);
    static std::string GetKeyFromPath(std::string_view seed, std::string_view path);
    static std::string GenerateLegacyStarkPrivateKey(const EthSigner& ethSigner);
    static StarkKeyPair GetStarkKeyPair();
    // Private keys are 64 hexadecimal digits, "0x" optional; other text throws std::invalid_argument.
    static StarkWallet CreateStarkSigner(std::string_view starkPrivateKey);
    static StarkWallet GenerateStarkWallet(const EthSigner& account);
    static EthSigner CreateEthSigner(std::string_view privateKey);
    static std::string ConvertToChecksumAddress(std::string_view address,
                                                const std::optional<CryptoPP::Integer>& chainId = {});
    // Throws std::invalid_argument("Invalid message length") for a value of 64 or more hexadecimal digits,
    // and for text without digits.
    static std::string FixMsgHashLen(std::string_view msgHash);
    // "0x" + r + s, 64 digits each.
    static std::string GetStarkSignature(std::string_view payloadHash, const StarkWallet& starkWallet);
    // "0x" + r + s + v with v as 00 or 01, the form Immutable X expects.
    static std::string SignRaw(std::string_view signableMessage, const EthSigner& ethWallet);
    static SignatureOptions DeserializeSignature(std::string_view sig, int size);
    static std::string ImportRecoveryParam(std::string_view v);
    static std::string SerializeEthSignature(const SignatureOptions& sig);

    // Requests go to `immutableXClientBaseAddress` over the current world's HTTP transport unless one is
    // given.
    explicit Registration(std::string immutableXClientBaseAddress);
    Registration(std::string immutableXClientBaseAddress, engine::HttpTransport& transport);

    engine::Task<GetSignableRegistrationOffchainResponse>
    GetSignableRegistrationOffChain(std::string etherKey, std::string starkKey);
    engine::Task<RegisterUserResponse> RegisterUser(std::string ethSignature, std::string userAddress,
                                                    std::string starkSignature, std::string starkPublicKey);
    // Asks for the texts to sign, signs them with both keys, and registers the user.
    engine::Task<RegisterUserResponse> RegisterOffchainWorkflow(EthSigner ethSigner, StarkWallet starkSigner);
    // The whole registration from an Ethereum private key in hexadecimal.
    engine::Task<RegisterUserResponse> RegisterUserOffChain(std::string privateKey);

    // The address a request path goes to: a path beginning with "/" starts at the base address's host root.
    static std::string ResolveUrl(std::string_view baseAddress, std::string_view path);

    // Checks for the receiving side of a registration.
    // The checksummed address whose key made `ethSignature` (the SignRaw form or v = 27/28) over the message.
    static std::string RecoverEthSignerAddress(std::string_view signableMessage,
                                               std::string_view ethSignature);
    // True when `starkSignature` (GetStarkSignature's form) signs `payloadHash` for `starkPublicKey`.
    static bool VerifyStarkSignature(std::string_view payloadHash, std::string_view starkSignature,
                                     std::string_view starkPublicKey);

private:
    // POSTs the body and returns the answer's text; a non-success status or a failed exchange is thrown.
    engine::Task<std::string> Post(std::string_view path, std::string body);

    std::string _immutableXClientBaseAddress;
    engine::JsonHttpClient _immutableXClient;
};

} // namespace bw::L2Tools
