/*
 * Collects a run's figures from two sources: static game events, bound to this object for its
 * lifetime, and Sample, which updates the extremes and adds up changes since the previous sample.
 */
#include "app/breezeway/run_recorder.hpp"

#include "flow/zarvo_game_manager.hpp"
#include "game/breeze_way_shared.hpp"

#include <algorithm>
#include <cmath>

namespace bw {

namespace {
using CoinHandler = Delegate<void(const CoinEventData&)>;
using ScoreHandler = Delegate<void(int)>;
} // namespace

RunRecorder::RunRecorder() {
    BreezeWayShared::OnCoinCollected.Add(CoinHandler::Bind<&RunRecorder::OnCoinCollected>(this));
    ZarvoGameManager::OnLevelEndWithScore.Add(ScoreHandler::Bind<&RunRecorder::OnLevelEndWithScore>(this));
}

RunRecorder::~RunRecorder() {
    BreezeWayShared::OnCoinCollected.Remove(CoinHandler::Bind<&RunRecorder::OnCoinCollected>(this));
    ZarvoGameManager::OnLevelEndWithScore.Remove(ScoreHandler::Bind<&RunRecorder::OnLevelEndWithScore>(this));
}

void RunRecorder::Sample(const RiderView& view) {
    _cubesMax = std::max(_cubesMax, view.CubeCount());
    _maxLiveChunks = std::max(_maxLiveChunks, view.LiveChunkCount());
    if (const std::optional<double> ahead = view.TrackAhead()) {
        _minTrackAhead = std::min(_minTrackAhead.value_or(*ahead), *ahead);
    }
    const int cubes = view.CubeCount();
    const bool beforeFinish = view.stack() != nullptr && !view.stack()->HasReachedEnding();
    if (_lastCubes && beforeFinish) {
        // Only drops count, and a later gain does not offset them: samples of 5, 3, 4 and 2 cubes
        // add 2 + 0 + 2 = 4.
        _cubesSpent += std::max(*_lastCubes - cubes, 0);
    }
    _lastCubes = cubes;
    const float offset = view.OffsetX();
    // The first sample is compared with itself and adds 0; offsets 0, 1.5 and 0.5 add up to 2.5.
    _steering += std::abs(offset - _lastOffset.value_or(offset));
    _lastOffset = offset;
}

void RunRecorder::OnCoinCollected(const CoinEventData&) {
    ++_zips;
}

void RunRecorder::OnLevelEndWithScore(int score) {
    // The first score stays; later events are ignored.
    if (!_endScore) {
        _endScore = score;
    }
}

} // namespace bw
