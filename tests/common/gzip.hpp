#pragma once

#include <cryptopp/filters.h>
#include <cryptopp/gzip.h>
#include <string>
#include <string_view>

namespace bwtest {

// The gzip form of `bytes`, for servers that answer with "Content-Encoding: gzip". Level 1, the fastest
// that compresses (0 only stores).
inline std::string Gzip(std::string_view bytes) {
    std::string packed;
    CryptoPP::StringSource source(reinterpret_cast<const CryptoPP::byte*>(bytes.data()), bytes.size(), true,
                                  new CryptoPP::Gzip(new CryptoPP::StringSink(packed), 1));
    return packed;
}

} // namespace bwtest
