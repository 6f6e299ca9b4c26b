#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// The backend's 128-bit decimal: a sign, a coefficient of up to 96 bits and a scale of 0 to 28, worth
// units x 10^-scale. Parsing drops trailing fraction zeros (2.50 reads as 2.5), and equality compares values.
struct Decimal {
    __extension__ using Units = __int128;
    static constexpr int MAX_SCALE = 28;
    // 2^96 - 1 = 79 228 162 514 264 337 593 543 950 335, the largest coefficient.
    static constexpr Units MAX_UNITS = (Units(1) << 96) - 1;

    Units units = 0;
    std::uint8_t scale = 0;

    // A JSON number text ("12", "-0.5", "1e3"); nothing when it is not one or its value does not fit exactly.
    static std::optional<Decimal> Parse(std::string_view text);
    std::string ToString() const;

    bool IsZero() const { return units == 0; }
    Decimal Normalized() const;
    bool operator==(const Decimal& other) const;
};

} // namespace bw
