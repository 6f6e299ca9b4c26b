/*
 * Computes keyed SHA-256 digests with Crypto++ and compares byte strings in constant time.
 */
#include "localbackend/hmac_sha256.hpp"

#include <cryptopp/filters.h>
#include <cryptopp/hmac.h>
#include <cryptopp/misc.h>
#include <cryptopp/sha.h>

namespace bw {

std::string HmacSha256(const std::string& key, const std::string& message) {
    CryptoPP::HMAC<CryptoPP::SHA256> hmac(reinterpret_cast<const CryptoPP::byte*>(key.data()), key.size());
    std::string mac;
    // `true` pumps the whole message through at construction; the chain owns and frees the filter
    // and the sink. The result is 32 raw bytes, which may include zeros.
    CryptoPP::StringSource(message, true, new CryptoPP::HashFilter(hmac, new CryptoPP::StringSink(mac)));
    return mac;
}

bool SameBytes(const std::string& a, const std::string& b) {
    // The sizes must match first, or the comparison would read past the shorter string.
    return a.size() == b.size() &&
           CryptoPP::VerifyBufsEqual(reinterpret_cast<const CryptoPP::byte*>(a.data()),
                                     reinterpret_cast<const CryptoPP::byte*>(b.data()), a.size());
}

} // namespace bw
