/*
 * Multiplies one fixed curve point by many scalars using precomputed multiples. The constructor
 * fills one row per 4-bit digit, and Multiply adds one entry for each non-zero digit through
 * AddAffine, which turns to Double when both points are equal. Coordinates stay in Montgomery form
 * from the constructor until the final conversion in Multiply. The running sum is Jacobian, so the
 * costly inversion is left to the end.
 */
#include "sdk/l2/fixed_base_table.hpp"

#include <stdexcept>

namespace bw::L2Tools {

namespace {

constexpr unsigned int DIGIT_BITS = 4;

} // namespace

// AddAffine does not look at a table point's identity flag, so no entry may be the identity. A
// base of prime order above 15 ensures this, since such a prime divides neither the digit nor a
// power of 16.
FixedBaseTable::FixedBaseTable(const CryptoPP::ECP& curve, const CryptoPP::ECP::Point& base,
                               unsigned int scalarBits)
    : _field(curve.GetField().GetModulus()), _a(_field.ConvertIn(curve.GetA())) {
    // The table is built once with the library's own (affine) arithmetic over the Montgomery form.
    const CryptoPP::ECP montgomeryCurve(curve, true);
    CryptoPP::ECP::Point rowBase(_field.ConvertIn(base.x), _field.ConvertIn(base.y));
    // Rounds up to whole digits: 256 bits need 64 rows and 251 bits need 63.
    _rows.resize((scalarBits + DIGIT_BITS - 1) / DIGIT_BITS);
    for (auto& row : _rows) {
        // Index 0 holds the multiple for digit 1, because digit 0 needs no addition; hence the
        // digit - 1 in Multiply.
        row[0] = rowBase;
        for (std::size_t digit = 1; digit < row.size(); ++digit) {
            row[digit] = montgomeryCurve.Add(row[digit - 1], rowBase);
        }
        // The last entry is 15 times the row's base, so one more addition gives 16 times it, the
        // base of the next row.
        rowBase = montgomeryCurve.Add(row.back(), rowBase);
    }
}

CryptoPP::ECP::Point FixedBaseTable::Multiply(const CryptoPP::Integer& scalar) const {
    // Digits beyond the last row would otherwise be left out of the sum without notice.
    if (scalar.IsNegative() || scalar.BitCount() > _rows.size() * DIGIT_BITS) {
        throw std::out_of_range("Scalar outside the fixed-base table");
    }
    Jacobian sum;
    for (std::size_t row = 0; row < _rows.size(); ++row) {
        // Scalar 0x2F3 has the digits 3, 15 and 2 from the lowest up, so the sum is 3B + 240B +
        // 512B = 755B.
        const unsigned long digit = scalar.GetBits(row * DIGIT_BITS, DIGIT_BITS);
        if (digit != 0) {
            AddAffine(sum, _rows[row][digit - 1]);
        }
    }
    // Reached with a zero scalar, for example. A default-constructed point is Crypto++'s identity,
    // and there is no z to invert.
    if (sum.identity) {
        return {};
    }
    // Jacobian coordinates stand for x / z² and y / z³, so a single inverse of z serves both.
    const CryptoPP::Integer zInverse = _field.MultiplicativeInverse(sum.z);
    const CryptoPP::Integer zInverse2 = _field.Square(zInverse);
    const CryptoPP::Integer zInverse3 = _field.Multiply(zInverse2, zInverse);
    const CryptoPP::Integer x = _field.Multiply(sum.x, zInverse2);
    const CryptoPP::Integer y = _field.Multiply(sum.y, zInverse3);
    return {_field.ConvertOut(x), _field.ConvertOut(y)};
}

// madd-2004-hmv. Every field result is copied out at once: Crypto++ returns references to one scratch value.
void FixedBaseTable::AddAffine(Jacobian& sum, const CryptoPP::ECP::Point& point) const {
    if (sum.identity) {
        // The first point is taken over with z = 1, which must be the field's own one, since that
        // differs from the integer 1 in Montgomery form.
        sum = {point.x, point.y, _field.MultiplicativeIdentity(), false};
        return;
    }
    const CryptoPP::Integer zz = _field.Square(sum.z);
    const CryptoPP::Integer u2 = _field.Multiply(point.x, zz);
    const CryptoPP::Integer zzz = _field.Multiply(zz, sum.z);
    const CryptoPP::Integer s2 = _field.Multiply(point.y, zzz);
    const CryptoPP::Integer h = _field.Subtract(u2, sum.x);
    const CryptoPP::Integer r = _field.Subtract(s2, sum.y);
    // Equal x coordinates would make the new z zero. If y matches too, the points are the same and
    // must be doubled; otherwise they are opposite and cancel out. The old coordinates may stay,
    // because the flag makes the next addition overwrite them.
    if (h.IsZero()) {
        if (r.IsZero()) {
            Double(sum);
        } else {
            sum.identity = true;
        }
        return;
    }
    const CryptoPP::Integer hh = _field.Square(h);
    const CryptoPP::Integer hhh = _field.Multiply(hh, h);
    const CryptoPP::Integer v = _field.Multiply(sum.x, hh);
    const CryptoPP::Integer rr = _field.Square(r);
    const CryptoPP::Integer rrMinusHhh = _field.Subtract(rr, hhh);
    const CryptoPP::Integer twoV = _field.Double(v);
    const CryptoPP::Integer x3 = _field.Subtract(rrMinusHhh, twoV);
    const CryptoPP::Integer vMinusX3 = _field.Subtract(v, x3);
    const CryptoPP::Integer rTimes = _field.Multiply(r, vMinusX3);
    const CryptoPP::Integer yHhh = _field.Multiply(sum.y, hhh);
    // The sum is overwritten only here, after the last reads of its old x and y; z follows with
    // its own old value.
    sum.y = _field.Subtract(rTimes, yHhh);
    sum.x = x3;
    sum.z = _field.Multiply(sum.z, h);
}

// dbl-2007-bl for any curve coefficient a; reached only when an addition meets the same point.
void FixedBaseTable::Double(Jacobian& point) const {
    // A point with y = 0 is its own opposite, so doubling it gives the identity.
    if (point.y.IsZero()) {
        point.identity = true;
        return;
    }
    const CryptoPP::Integer xx = _field.Square(point.x);
    const CryptoPP::Integer yy = _field.Square(point.y);
    const CryptoPP::Integer yyyy = _field.Square(yy);
    const CryptoPP::Integer zz = _field.Square(point.z);
    const CryptoPP::Integer xYy = _field.Multiply(point.x, yy);
    const CryptoPP::Integer twoXYy = _field.Double(xYy);
    // s is 4xy² and m below is 3x² + az⁴. The small factors are built from doublings and additions
    // rather than multiplications.
    const CryptoPP::Integer s = _field.Double(twoXYy);
    const CryptoPP::Integer zzzz = _field.Square(zz);
    const CryptoPP::Integer aZzzz = _field.Multiply(_a, zzzz);
    const CryptoPP::Integer twoXx = _field.Double(xx);
    const CryptoPP::Integer threeXx = _field.Add(twoXx, xx);
    const CryptoPP::Integer m = _field.Add(threeXx, aZzzz);
    const CryptoPP::Integer mm = _field.Square(m);
    const CryptoPP::Integer twoS = _field.Double(s);
    const CryptoPP::Integer x3 = _field.Subtract(mm, twoS);
    const CryptoPP::Integer sMinusX3 = _field.Subtract(s, x3);
    const CryptoPP::Integer mTimes = _field.Multiply(m, sMinusX3);
    const CryptoPP::Integer twoYyyy = _field.Double(yyyy);
    const CryptoPP::Integer fourYyyy = _field.Double(twoYyyy);
    const CryptoPP::Integer eightYyyy = _field.Double(fourYyyy);
    // Taken before y is replaced, because the new z is twice the product of the old y and z.
    const CryptoPP::Integer yz = _field.Multiply(point.y, point.z);
    point.y = _field.Subtract(mTimes, eightYyyy);
    point.z = _field.Double(yz);
    point.x = x3;
}

} // namespace bw::L2Tools
