/*
 * Checks multiplication by a fixed base point from a precomputed table against the library's
 * general scalar multiplication. A tiny curve allows a full sweep of an 8-bit table, including its
 * range limits, and the Stark curve is then sampled at chosen scalars. Both tests compare results
 * through the same point helper.
 */
#include "sdk/l2/fixed_base_table.hpp"
#include "sdk/l2/hex_text.hpp"
#include "sdk/l2/stark_curve.hpp"

#include <gtest/gtest.h>

namespace bw::L2Tools {
namespace {

void ExpectSamePoint(const CryptoPP::ECP::Point& actual, const CryptoPP::ECP::Point& expected) {
    EXPECT_EQ(actual.identity, expected.identity);
    // The coordinates of the identity carry no meaning, so they are compared only for ordinary
    // points.
    if (!expected.identity) {
        EXPECT_EQ(actual.x, expected.x);
        EXPECT_EQ(actual.y, expected.y);
    }
}

// A point of order 17 on y^2 = x^3 + x + 3 over 1019: two 4-bit digits wrap around the group, so the table's
// additions meet equal points (15 + 2·16 = 47 ≡ 15) and opposite points (2 + 2·16 = 34 ≡ 0).
TEST(FixedBaseTable, SmallGroupCoversDoublingAndOppositePoints) {
    const CryptoPP::ECP curve(CryptoPP::Integer(1019L), CryptoPP::Integer::One(), CryptoPP::Integer(3L));
    const CryptoPP::ECP::Point base(CryptoPP::Integer(298L), CryptoPP::Integer(381L));
    const FixedBaseTable table(curve, base, 8);
    // The sweep covers the whole 8-bit range. Multiples of 17, such as 0, 17 and 255 = 15·17, must
    // come out as the identity.
    for (long scalar = 0; scalar < 256; ++scalar) {
        SCOPED_TRACE(scalar);
        ExpectSamePoint(table.Multiply(CryptoPP::Integer(scalar)),
                        curve.ScalarMultiply(base, CryptoPP::Integer(scalar)));
    }
    // Eight bits hold 0 to 255, so 256 is the first scalar too large; it must be refused, not
    // reduced modulo 17.
    EXPECT_THROW(table.Multiply(CryptoPP::Integer(256L)), std::out_of_range);
    EXPECT_THROW(table.Multiply(CryptoPP::Integer(-1L)), std::out_of_range);
}

TEST(FixedBaseTable, StarkGeneratorMatchesLibraryMultiplication) {
    const StarkCurve& stark = StarkCurve::Instance();
    const CryptoPP::Integer& order = stark.Order();
    // Besides the ends of the range, 16 has a zero lowest hex digit, and the value of 7 followed
    // by f digits has the largest digit in all lower places.
    for (const CryptoPP::Integer& scalar :
         {CryptoPP::Integer::One(), CryptoPP::Integer(16L), order - 1, order >> 1,
          HexText::ToInteger("7fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"),
          HexText::ToInteger("3c1e9550e66958296d11b60f8e8e7a7ad990d07fa65d5f7652c4a6c87d4e3cc")}) {
        SCOPED_TRACE(HexText::FromInteger(scalar));
        ExpectSamePoint(stark.MultiplyBase(scalar), stark.Curve().ScalarMultiply(stark.Generator(), scalar));
    }
    // The order itself is still accepted, and gives the identity.
    EXPECT_TRUE(stark.MultiplyBase(order).identity);
}

} // namespace
} // namespace bw::L2Tools
