#pragma once

#include "flow/coin_event_data.hpp"
#include "platform/engine/core/component.hpp"

namespace bw {

// The run's score: one point per zip collected on the track, back to 0 on the return home.
class ScoreController : public engine::Component {
public:
    static inline int Score = 0;

    static void ResetScore() { Score = 0; }
    // Every zip is worth exactly one, whatever its payload says.
    static void AddOneToScore(const CoinEventData& data);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool _subscribed = false;
};

} // namespace bw
