/*
 * Derives public keys and makes and checks ECDSA signatures on the curve whose constants
 * Registration holds as hexadecimal text. PublicKeyX, Sign and Verify all reach the generator
 * through MultiplyBase and its precomputed table. Sign and Verify take e from the message with the
 * same BitsToInt call; a change to one side alone would make valid signatures fail.
 */
#include "sdk/l2/stark_curve.hpp"

#include "sdk/l2/hex_text.hpp"
#include "sdk/l2/registration.hpp"
#include "sdk/l2/rfc6979_nonce.hpp"

#include <cryptopp/nbtheory.h>
#include <stdexcept>
#include <string>

namespace bw::L2Tools {

// Members initialise in declaration order, so _baseTable, declared last, finds the curve, the
// generator and the order ready. Moving it up in the class would break that.
StarkCurve::StarkCurve()
    : _curve(HexText::ToIntegerSkippingBlanks(Registration::PRIME),
             HexText::ToIntegerSkippingBlanks(Registration::A),
             HexText::ToIntegerSkippingBlanks(Registration::B)),
      _generator(HexText::ToIntegerSkippingBlanks(Registration::X),
                 HexText::ToIntegerSkippingBlanks(Registration::Y)),
      _order(HexText::ToIntegerSkippingBlanks(Registration::STARK_EC_ORDER)),
      _baseTable(_curve, _generator, _order.BitCount()) {}

const StarkCurve& StarkCurve::Instance() {
    static const StarkCurve s_instance;
    return s_instance;
}

CryptoPP::ECP::Point StarkCurve::MultiplyBase(const CryptoPP::Integer& scalar) const {
    // n·G is the identity, so reducing keeps the point and keeps the scalar inside the table.
    return _baseTable.Multiply(scalar % _order);
}

CryptoPP::Integer StarkCurve::PublicKeyX(const CryptoPP::Integer& privateKey) const {
    // Zero would give the identity, which has no x coordinate, and a scalar of the order or more
    // would repeat the point of a smaller key.
    if (!privateKey.IsPositive() || privateKey >= _order) {
        throw std::invalid_argument("Invalid Stark private key");
    }
    return MultiplyBase(privateKey).x;
}

StarkSignatureValue StarkCurve::Sign(const CryptoPP::Integer& privateKey,
                                     std::span<const std::uint8_t> message) const {
    if (!privateKey.IsPositive() || privateKey >= _order) {
        throw std::invalid_argument("Invalid Stark private key");
    }
    const CryptoPP::Integer e = Rfc6979Nonce::BitsToInt(message, _order.BitCount());
    Rfc6979Nonce nonces(_order, privateKey, message);
    // A zero r would drop the private key out of s, and a zero s has no inverse for Verify, so
    // either one draws the next nonce.
    for (;;) {
        const CryptoPP::Integer k = nonces.Next();
        const CryptoPP::Integer r = MultiplyBase(k).x % _order;
        if (r.IsZero()) {
            continue;
        }
        const CryptoPP::Integer s = (k.InverseMod(_order) * (e + r * privateKey)) % _order;
        if (!s.IsZero()) {
            return {r, s};
        }
    }
}

bool StarkCurve::Verify(const CryptoPP::Integer& publicKeyX, std::span<const std::uint8_t> message,
                        const StarkSignatureValue& signature) const {
    const auto& [r, s] = signature;
    // The range check comes first because a zero s has no inverse modulo the order.
    if (!r.IsPositive() || r >= _order || !s.IsPositive() || s >= _order) {
        return false;
    }
    const CryptoPP::ECP& curve = Curve();
    const CryptoPP::Integer& p = curve.GetField().GetModulus();
    if (publicKeyX.IsNegative() || publicKeyX >= p) {
        return false;
    }
    const CryptoPP::Integer ySquared =
        (publicKeyX * publicKeyX * publicKeyX + curve.GetA() * publicKeyX + curve.GetB()) % p;
    // If no point has this x, the result does not square back to ySquared, and VerifyPoint below
    // turns it away.
    const CryptoPP::Integer y = CryptoPP::ModularSquareRoot(ySquared, p);
    const CryptoPP::ECP::Point publicKey(publicKeyX, y);
    if (!curve.VerifyPoint(publicKey) || publicKey.identity) {
        return false;
    }
    const CryptoPP::Integer w = s.InverseMod(_order);
    const CryptoPP::Integer e = Rfc6979Nonce::BitsToInt(message, _order.BitCount());
    const CryptoPP::ECP::Point fromBase = MultiplyBase((e * w) % _order);
    const CryptoPP::Integer u2 = (r * w) % _order;
    // Which of the two roots came out is arbitrary, so the point and its negative are both tried.
    // Sign reduced r modulo the order, hence the same reduction of sum.x.
    for (const CryptoPP::ECP::Point& candidate : {publicKey, curve.Inverse(publicKey)}) {
        const CryptoPP::ECP::Point sum = curve.Add(fromBase, curve.ScalarMultiply(candidate, u2));
        if (!sum.identity && sum.x % _order == r) {
            return true;
        }
    }
    return false;
}

} // namespace bw::L2Tools
