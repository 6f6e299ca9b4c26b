/*
 * Converts between hexadecimal text, bytes and Crypto++ integers. Decoding refuses bad characters
 * before Crypto++ sees them, and the integer readers build on Decode. Encoding yields lowercase
 * digits without a prefix, and FromInteger and FromBytes then bring the result to a minimum width.
 * Callers strip "0x" with RemovePrefix first, since the x is not a hex digit.
 */
#include "sdk/l2/hex_text.hpp"

#include <algorithm>
#include <cctype>
#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <stdexcept>

namespace bw::L2Tools {

namespace {

// Empty text passes, so callers that need digits check for that themselves. The unsigned char
// parameter matters because isxdigit is undefined for negative values.
bool AllHexDigits(std::string_view hex) {
    return std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

void RequireHexDigits(std::string_view hex) {
    // Crypto++'s decoder skips characters it does not know, so bad text is refused here first.
    if (!AllHexDigits(hex)) {
        throw std::invalid_argument("Invalid hexadecimal text");
    }
}

} // namespace

std::vector<std::uint8_t> HexText::Decode(std::string_view hex) {
    RequireHexDigits(hex);
    // Odd-length text decodes as if a leading "0" stood before it, so the value is kept.
    std::string even(hex.size() % 2, '0');
    even.append(hex);
    std::string bytes;
    // The true argument pumps the whole text inside the constructor, so bytes is complete on the
    // next line. The source owns the filters created with new and deletes them.
    CryptoPP::StringSource source(even, true, new CryptoPP::HexDecoder(new CryptoPP::StringSink(bytes)));
    return {bytes.begin(), bytes.end()};
}

std::string HexText::Encode(std::span<const std::uint8_t> bytes) {
    std::string hex;
    CryptoPP::ArraySource source(bytes.data(), bytes.size(), true,
                                 new CryptoPP::HexEncoder(new CryptoPP::StringSink(hex), false));
    return hex;
}

CryptoPP::Integer HexText::ToInteger(std::string_view hex) {
    // Decode accepts empty text and returns no bytes, which would read as zero here.
    if (hex.empty()) {
        throw std::invalid_argument("Invalid hexadecimal text: no digits");
    }
    // The bytes are read as unsigned big-endian, so "ff00" gives 65280.
    const std::vector<std::uint8_t> bytes = Decode(hex);
    return {bytes.data(), bytes.size()};
}

// Returns the view it was given, so the caller's text must stay alive. Content is tested before
// length, and text that fails both is reported as not hexadecimal.
std::string_view HexText::RequireDigits(std::string_view hex, std::size_t digits, std::string_view what) {
    const std::string invalid = "Invalid " + std::string(what) + ": ";
    if (!AllHexDigits(hex)) {
        throw std::invalid_argument(invalid + "not hexadecimal");
    }
    if (hex.size() != digits) {
        throw std::invalid_argument(invalid + std::to_string(digits) + " hexadecimal digits expected, " +
                                    std::to_string(hex.size()) + " given");
    }
    return hex;
}

CryptoPP::Integer HexText::ToIntegerSkippingBlanks(std::string_view groupedHex) {
    std::string digits(groupedHex);
    // Only spaces are dropped; a tab or line break still makes ToInteger throw.
    digits.erase(std::remove(digits.begin(), digits.end(), ' '), digits.end());
    return ToInteger(digits);
}

std::string HexText::FromInteger(const CryptoPP::Integer& value, std::size_t width) {
    // Zero still takes one byte, so it is written as "0".
    std::vector<std::uint8_t> bytes(value.MinEncodedSize());
    value.Encode(bytes.data(), bytes.size());
    return FromBytes(bytes, width);
}

std::string HexText::FromBytes(std::span<const std::uint8_t> bigEndian, std::size_t width) {
    std::string hex = Encode(bigEndian);
    // Leading zeros go first, so the width alone decides the padding: bytes 00 0A give "a" at
    // width 0 and "000a" at width 4. For empty or all-zero input the search finds nothing, min
    // gives the full length, and a single "0" is used.
    const std::size_t firstDigit = std::min(hex.find_first_not_of('0'), hex.size());
    const std::string_view digits = firstDigit == hex.size() ? "0" : std::string_view(hex).substr(firstDigit);
    return PadLeft(digits, width);
}

std::string HexText::PadLeft(std::string_view text, std::size_t width) {
    // The width is a minimum: longer text comes back whole, and the comparison keeps the unsigned
    // subtraction from wrapping round.
    std::string padded(text.size() < width ? width - text.size() : 0, '0');
    padded.append(text);
    return padded;
}

std::string_view HexText::RemovePrefix(std::string_view hex) {
    // Removes one lowercase "0x" at most; an "0X" stays in the text.
    return hex.starts_with("0x") ? hex.substr(2) : hex;
}

} // namespace bw::L2Tools
