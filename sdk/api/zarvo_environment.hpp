#pragma once

#include <string>

namespace bw {

// The login network of the social-login service.
enum class Web3AuthNetwork { MAINNET, TESTNET, CYAN };

// One backend environment. apiKey and encryptKey are secrets: they come from the process environment,
// never from a file, and are never logged.
struct ZarvoEnvironment {
    std::string apiURL; // ends with a slash; paths are appended unchanged
    std::string apiKey;
    std::string encryptKey;
    std::string immutableUrl;
    std::string web3ClientId;
    Web3AuthNetwork web3Network = Web3AuthNetwork::TESTNET;
};

} // namespace bw
