#pragma once

#include <cryptopp/integer.h>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bw::L2Tools {

// Hexadecimal text as the layer-2 code writes it: lowercase, no prefix, no leading zeros unless a width is
// given ("0" for zero).
struct HexText {
    // Throws std::invalid_argument("Invalid hexadecimal text") on any non-hexadecimal character.
    static std::vector<std::uint8_t> Decode(std::string_view hex);
    static std::string Encode(std::span<const std::uint8_t> bytes);

    // A number needs at least one digit: empty text throws std::invalid_argument.
    static CryptoPP::Integer ToInteger(std::string_view hex);
    // The text itself when it is exactly `digits` hexadecimal digits (a key, an address); otherwise throws
    // std::invalid_argument("Invalid <what>: ..."), saying what was wrong but never repeating the text.
    static std::string_view RequireDigits(std::string_view hex, std::size_t digits, std::string_view what);
    // For constants written in groups of eight digits separated by blanks.
    static CryptoPP::Integer ToIntegerSkippingBlanks(std::string_view groupedHex);
    static std::string FromInteger(const CryptoPP::Integer& value, std::size_t width = 0);
    static std::string FromBytes(std::span<const std::uint8_t> bigEndian, std::size_t width = 0);

    static std::string PadLeft(std::string_view text, std::size_t width);
    static std::string_view RemovePrefix(std::string_view hex);
};

} // namespace bw::L2Tools
