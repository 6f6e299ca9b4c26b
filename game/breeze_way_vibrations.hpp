#pragma once

#include "flow/coin_event_data.hpp"
#include "platform/engine/core/component.hpp"

namespace bw {

// Haptic feedback for the runner's moments: cubes gained and lost, the end of the run, zips.
class BreezeWayVibrations : public engine::Component {
public:
    void OnCurrency(const CoinEventData& data);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace bw
