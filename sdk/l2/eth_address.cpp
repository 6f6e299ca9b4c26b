/*
 * Builds Ethereum addresses as text. FromPublicKey hashes the key into a lowercase address, and
 * Checksum encodes a second hash in the case of the letters.
 */
#include "sdk/l2/eth_address.hpp"

#include "sdk/l2/digests.hpp"
#include "sdk/l2/hex_text.hpp"

#include <algorithm>
#include <cctype>
#include <cryptopp/misc.h>

namespace bw::L2Tools {

namespace {
constexpr std::size_t ADDRESS_DIGITS = 40;
} // namespace

std::string EthAddress::FromPublicKey(std::span<const std::uint8_t, 64> publicKey) {
    const Digest32 hash = Digests::Keccak256(publicKey);
    // The address is the last 20 of the 32 hash bytes, hence the offset of 12.
    return "0x" + HexText::Encode(std::span(hash).subspan(12));
}

std::string EthAddress::Checksum(std::string_view address, const std::optional<CryptoPP::Integer>& chainId) {
    std::string text(address);
    // Lowering the case first also turns a "0X" prefix into the "0x" that RemovePrefix knows.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string lower(HexText::RequireDigits(HexText::RemovePrefix(text), ADDRESS_DIGITS, "address"));
    // The hash covers the digits as text, not the bytes they stand for. With chain id 30 the
    // hashed text starts with "300x".
    const std::string hashed = chainId ? CryptoPP::IntToString(*chainId, 10) + "0x" + lower : lower;
    const std::string hashHex = HexText::Encode(Digests::Keccak256(hashed));
    std::string checksummed = "0x";
    for (std::size_t i = 0; i < lower.size(); ++i) {
        // Hash digits 8 to f select upper case; the letters a to f sort after '7' in ASCII.
        // Decimal digits in the address pass through toupper unchanged.
        const bool upper = i < hashHex.size() && hashHex[i] > '7';
        checksummed +=
            upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(lower[i]))) : lower[i];
    }
    return checksummed;
}

} // namespace bw::L2Tools
