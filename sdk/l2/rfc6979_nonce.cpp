/*
 * Derives ECDSA nonces from the private key and message hash alone, so equal inputs repeat the
 * same sequence. The constructor mixes both into the HMAC state _k and _v, and Next() draws
 * candidates from that state, advancing it between them.
 */
#include "sdk/l2/rfc6979_nonce.hpp"

#include <algorithm>
#include <cryptopp/hmac.h>
#include <cryptopp/sha.h>

namespace bw::L2Tools {

namespace {

using Hmac = CryptoPP::HMAC<CryptoPP::SHA256>;

CryptoPP::SecByteBlock IntToOctets(const CryptoPP::Integer& value, std::size_t length) {
    CryptoPP::SecByteBlock octets(length);
    value.Encode(octets.data(), octets.size());
    return octets;
}

} // namespace

CryptoPP::Integer Rfc6979Nonce::BitsToInt(std::span<const std::uint8_t> bits, std::size_t orderBits) {
    CryptoPP::Integer value(bits.data(), bits.size());
    const std::size_t bitCount = bits.size() * 8;
    // A 32-byte input with a 252-bit order is shifted right by 4; an input no longer than the
    // order is kept whole.
    if (bitCount > orderBits) {
        value >>= static_cast<unsigned int>(bitCount - orderBits);
    }
    return value;
}

Rfc6979Nonce::Rfc6979Nonce(const CryptoPP::Integer& order, const CryptoPP::Integer& privateKey,
                           std::span<const std::uint8_t> hash)
    : _order(order), _orderBits(order.BitCount()), _k(Hmac::DIGESTSIZE), _v(Hmac::DIGESTSIZE) {
    const std::size_t orderBytes = (_orderBits + 7) / 8;
    // int2octets(x) || bits2octets(h1)
    CryptoPP::SecByteBlock seedMaterial = IntToOctets(privateKey, orderBytes);
    // The hash can still be at or above the order after the shift, hence the reduction before
    // encoding.
    seedMaterial += IntToOctets(BitsToInt(hash, _orderBits) % _order, orderBytes);

    std::fill(_v.begin(), _v.end(), 0x01);
    std::fill(_k.begin(), _k.end(), 0x00);
    constexpr std::uint8_t zero = 0x00;
    constexpr std::uint8_t one = 0x01;
    Mac(std::span(&zero, 1), seedMaterial);
    Mac(std::span(&one, 1), seedMaterial);
}

void Rfc6979Nonce::Mac(std::span<const std::uint8_t> separator, std::span<const std::uint8_t> seedMaterial) {
    Hmac mac(_k.data(), _k.size());
    mac.Update(_v.data(), _v.size());
    mac.Update(separator.data(), separator.size());
    mac.Update(seedMaterial.data(), seedMaterial.size());
    // Final overwrites _k, but the HMAC object still holds the old key, so SetKey must follow
    // before _v is renewed.
    mac.Final(_k.data());
    mac.SetKey(_k.data(), _k.size());
    mac.Update(_v.data(), _v.size());
    mac.Final(_v.data());
}

CryptoPP::Integer Rfc6979Nonce::Next() {
    constexpr std::uint8_t zero = 0x00;
    const std::size_t orderBytes = (_orderBits + 7) / 8;
    for (;;) {
        // The first draw uses the constructor's state as it is; a rejected candidate and a later
        // call both advance it first, so no candidate is drawn twice from one state.
        if (_started) {
            Mac(std::span(&zero, 1), {});
        }
        _started = true;
        CryptoPP::SecByteBlock t;
        Hmac mac(_k.data(), _k.size());
        while (t.size() < orderBytes) {
            mac.Update(_v.data(), _v.size());
            mac.Final(_v.data());
            t += _v;
        }
        t.resize(orderBytes);
        CryptoPP::Integer k = BitsToInt(t, _orderBits);
        // Out-of-range candidates are discarded, not reduced, because a remainder would make some
        // nonces likelier than others.
        if (k.IsPositive() && k < _order) {
            return k;
        }
    }
}

} // namespace bw::L2Tools
