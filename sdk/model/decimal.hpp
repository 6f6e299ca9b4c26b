#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// An exact decimal number as a JSON number gives it: units x 10^-scale. Parsing drops trailing fraction zeros
// (2.50 reads as 2.5), and equality compares values.
struct Decimal {
    std::int64_t units = 0;
    std::uint8_t scale = 0;

    // A JSON number text ("12", "-0.5", "1e3"); nothing when it does not fit 18 significant digits.
    static std::optional<Decimal> Parse(std::string_view text);
    std::string ToString() const;

    bool IsZero() const { return units == 0; }
    Decimal Normalized() const;
    bool operator==(const Decimal& other) const;
};

} // namespace bw
