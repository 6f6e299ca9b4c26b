#pragma once

#include "flow/coin_event_data.hpp"
#include "toolbox/so_event.hpp"

namespace bw {

// A data-asset event carrying one coin record.
class CurrencyEvent : public LoadedSOEvent<CoinEventData> {};

} // namespace bw
