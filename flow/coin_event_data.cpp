/*
 * Builds a coin event's log text from amount, coordinate space and position; offset, scale and
 * fade are left out.
 */
#include "flow/coin_event_data.hpp"

#include "toolbox/value_text.hpp"

namespace bw {

std::string ValueText(const CoinEventData& data) {
    const char* where = data.positionType == CoinEventData::PositionType::World ? "world " : "screen ";
    return "CoinEventData(" + ValueText(data.amount) + " at " + where + ValueText(data.position) + ")";
}

} // namespace bw
