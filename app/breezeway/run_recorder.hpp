#pragma once

#include "app/breezeway/rider_view.hpp"
#include "flow/coin_event_data.hpp"

#include <optional>

namespace bw {

// Listens to a run while it lives: the zips picked up, the score the run ended with, and per frame the
// largest stack, the most chunks alive at once, the least track built ahead of the rider, the cubes the
// track took before the finish line and how far the rider was steered sideways.
class RunRecorder {
public:
    RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;
    ~RunRecorder();

    void Sample(const RiderView& view);

    int zips() const { return _zips; }
    // The score the level ended with; none while it runs.
    const std::optional<int>& endScore() const { return _endScore; }
    int cubesMax() const { return _cubesMax; }
    int maxLiveChunks() const { return _maxLiveChunks; }
    // None before a frame with a live level was sampled.
    const std::optional<double>& minTrackAhead() const { return _minTrackAhead; }
    // Cubes that walls, lava and raised floors took before the finish line (the stairs' are not counted).
    int cubesSpent() const { return _cubesSpent; }
    // World units of sideways travel, both ways added up.
    double steering() const { return _steering; }

private:
    void OnCoinCollected(const CoinEventData& data);
    void OnLevelEndWithScore(int score);

    int _zips = 0;
    std::optional<int> _endScore;
    int _cubesMax = 0;
    int _maxLiveChunks = 0;
    std::optional<double> _minTrackAhead;
    int _cubesSpent = 0;
    double _steering = 0.0;
    std::optional<int> _lastCubes;
    std::optional<float> _lastOffset;
};

} // namespace bw
