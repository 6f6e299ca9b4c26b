/*
 * Follows one run from its start to a RunResult. Begin must come first, as it notes the level and
 * finds the rider that the samples read; Sample then counts one frame per call, and Result
 * combines these counters with the recorder's figures and the live game state.
 */
#include "app/breezeway/run_tracker.hpp"

#include "app/breezeway/account_driver.hpp"
#include "game/breeze_way_shared.hpp"
#include "game/score_controller.hpp"
#include "platform/engine/time/time.hpp"
#include "sdk/competition/zarvo_games.hpp"

namespace bw {

bool RunTracker::Begin() {
    // Kept from the start because Result reads the index again for levelIndexAfter, when it may
    // have moved on.
    _level = BreezeWayShared::CurrentLevelIndex();
    _levelType = WireString(ZarvoGames::CurrentLevelType());
    return _view.Find();
}

void RunTracker::Sample() {
    ++_frames;
    _gameSeconds += engine::Time::deltaTime();
    _recorder.Sample(_view);
}

RunResult RunTracker::Result() const {
    RunResult result;
    result.level = _level;
    result.levelType = _levelType;
    result.seed = _identity.seed;
    result.bot = _identity.bot;
    result.frames = _frames;
    result.seconds = _gameSeconds;
    // Until an end score has been recorded, the running score stands in.
    result.score = _recorder.endScore().value_or(ScoreController::Score);
    result.zips = _recorder.zips();
    result.cubesMax = _recorder.cubesMax();
    result.cubesEnd = _view.CubeCount();
    result.distance = BreezeWayShared::DistanceDone;
    const PlayerStackController* stack = _view.stack();
    const bool finished = stack != nullptr && stack->HasReachedEnding();
    // A run that has not ended keeps the default, Capped.
    if (Ended()) {
        result.endReason = finished ? EndReason::Finish : EndReason::Death;
    }
    const int multiplier = stack != nullptr ? stack->SoloPlatformMultiplier() : 0;
    // Only a finished run with a multiplier of 2 or more reports it: 5 stays 5, while 0 becomes 1.
    result.multiplier = finished && multiplier >= 2 ? multiplier : 1;
    result.levelIndexAfter = BreezeWayShared::CurrentLevelIndex();
    result.maxLiveChunks = _recorder.maxLiveChunks();
    result.minTrackAhead = _recorder.minTrackAhead().value_or(0.0);
    result.cubesSpent = _recorder.cubesSpent();
    result.steering = _recorder.steering();
    result.levelId = ZarvoGames::CurrentLevelId();
    result.account = AccountSummary::Current();
    return result;
}

} // namespace bw
