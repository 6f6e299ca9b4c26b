#pragma once

#include <cryptopp/integer.h>
#include <cryptopp/secblock.h>
#include <cstdint>
#include <span>

namespace bw::L2Tools {

// Deterministic ECDSA nonces of RFC 6979 (section 3.2) with HMAC-SHA-256, for any group order. Each Next()
// after the first continues from step h.3, as the RFC asks when a nonce gives r = 0 or s = 0.
class Rfc6979Nonce {
public:
    Rfc6979Nonce(const CryptoPP::Integer& order, const CryptoPP::Integer& privateKey,
                 std::span<const std::uint8_t> hash);

    CryptoPP::Integer Next();

    // The leftmost bit-length-of-order bits of `bits`, read big-endian.
    static CryptoPP::Integer BitsToInt(std::span<const std::uint8_t> bits, std::size_t orderBits);

private:
    void Mac(std::span<const std::uint8_t> separator, std::span<const std::uint8_t> seedMaterial);

    CryptoPP::Integer _order;
    std::size_t _orderBits;
    CryptoPP::SecByteBlock _k;
    CryptoPP::SecByteBlock _v;
    bool _started = false;
};

} // namespace bw::L2Tools
