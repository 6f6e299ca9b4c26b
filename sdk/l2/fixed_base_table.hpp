#pragma once

#include <array>
#include <cryptopp/ecp.h>
#include <cryptopp/integer.h>
#include <cryptopp/modarith.h>
#include <vector>

namespace bw::L2Tools {

// Multiples d·16^i·B (d = 1..15) of a fixed point B, in Montgomery form. Multiplying B by a scalar is then
// one mixed Jacobian addition per non-zero 4-bit digit and a single inversion at the end, with no doublings.
// Crypto++'s own ECP arithmetic is affine and inverts at every addition, about ten times slower.
// The run time depends on the scalar's digits: this is for a client's own keys, not for a shared signing
// service.
class FixedBaseTable {
public:
    FixedBaseTable(const CryptoPP::ECP& curve, const CryptoPP::ECP::Point& base, unsigned int scalarBits);

    // Throws std::out_of_range for a negative scalar or one longer than scalarBits.
    CryptoPP::ECP::Point Multiply(const CryptoPP::Integer& scalar) const;

private:
    struct Jacobian {
        CryptoPP::Integer x;
        CryptoPP::Integer y;
        CryptoPP::Integer z;
        bool identity = true;
    };

    void AddAffine(Jacobian& sum, const CryptoPP::ECP::Point& point) const;
    void Double(Jacobian& point) const;

    CryptoPP::MontgomeryRepresentation _field;
    CryptoPP::Integer _a;
    std::vector<std::array<CryptoPP::ECP::Point, 15>> _rows;
};

} // namespace bw::L2Tools
