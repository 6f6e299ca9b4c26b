#include "ui/competition/time_left.hpp"

#include <cstdint>

namespace bw {

// Counted in ticks: a record without a date has the minimum date, which the system clock's nanoseconds
// cannot hold.
std::chrono::seconds TimeLeft(DateTime target) {
    const std::int64_t ticks =
        target.ticks - DateTime::FromSystemTime(std::chrono::system_clock::now()).ticks;
    return std::chrono::ceil<std::chrono::seconds>(
        std::chrono::duration<std::int64_t, std::ratio<1, DateTime::TICKS_PER_SECOND>>(ticks));
}

} // namespace bw
