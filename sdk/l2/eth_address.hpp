#pragma once

#include <cryptopp/integer.h>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bw::L2Tools {

// Ethereum addresses: derived from a public key, and written with the mixed-case checksum.
struct EthAddress {
    // 64 bytes of an uncompressed public key without its 0x04 prefix -> lowercase "0x" + 40 digits.
    static std::string FromPublicKey(std::span<const std::uint8_t, 64> publicKey);
    // EIP-55, or EIP-1191 when a chain id is given. Throws std::invalid_argument unless the address is 40
    // hexadecimal digits ("0x" optional).
    static std::string Checksum(std::string_view address,
                                const std::optional<CryptoPP::Integer>& chainId = {});
};

} // namespace bw::L2Tools
