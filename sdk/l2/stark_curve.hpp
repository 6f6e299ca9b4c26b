#pragma once

#include "sdk/l2/fixed_base_table.hpp"

#include <cryptopp/ecp.h>
#include <cryptopp/integer.h>
#include <cstdint>
#include <span>

namespace bw::L2Tools {

struct StarkSignatureValue {
    CryptoPP::Integer r;
    CryptoPP::Integer s;
};

// The STARK-friendly curve with a fixed-base table for its generator, built once; read-only afterwards, so
// every thread may share the instance.
class StarkCurve {
public:
    static const StarkCurve& Instance();

    const CryptoPP::Integer& Order() const { return _order; }
    const CryptoPP::ECP& Curve() const { return _curve; }
    const CryptoPP::ECP::Point& Generator() const { return _generator; }

    CryptoPP::ECP::Point MultiplyBase(const CryptoPP::Integer& scalar) const;
    // x coordinate of privateKey·G; throws std::invalid_argument("Invalid Stark private key") outside [1,
    // order).
    CryptoPP::Integer PublicKeyX(const CryptoPP::Integer& privateKey) const;

    // ECDSA over the message bytes as they are (no hashing): e is their leftmost order-length bits, the nonce
    // comes from RFC 6979 with the same bytes as h1.
    StarkSignatureValue Sign(const CryptoPP::Integer& privateKey,
                             std::span<const std::uint8_t> message) const;
    // A public key given by its x coordinate stands for both points with that x.
    bool Verify(const CryptoPP::Integer& publicKeyX, std::span<const std::uint8_t> message,
                const StarkSignatureValue& signature) const;

private:
    StarkCurve();

    CryptoPP::ECP _curve;
    CryptoPP::ECP::Point _generator;
    CryptoPP::Integer _order;
    FixedBaseTable _baseTable;
};

} // namespace bw::L2Tools
