#include "sdk/api/api_url.hpp"

namespace bw {

namespace {

// The unreserved characters but ".": a segment "." or ".." would otherwise be taken as a step in the path.
bool KeptAsItIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '~';
}

} // namespace

std::string PathSegment(std::string_view value) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (KeptAsItIs(byte)) {
            encoded += c;
        } else {
            encoded += {'%', HEX[byte >> 4], HEX[byte & 0xF]};
        }
    }
    return encoded;
}

} // namespace bw
