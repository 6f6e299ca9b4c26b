#pragma once

#include "app/breezeway/rider_view.hpp"
#include "app/breezeway/run_recorder.hpp"
#include "app/breezeway/run_result.hpp"

#include <cstdint>
#include <string>

namespace bw {

// Who plays a run, known before it is played; the level comes with its first gameplay frame.
struct RunIdentity {
    std::uint32_t seed = 0;
    std::string bot; // the bot's name, or "player"
};

// One run followed from its first gameplay frame, whoever steers: the frames and game time it took, what
// the recorder saw, and the rider's state, read as a RunResult at any point. Made before the run starts, so
// the recorder hears every event of it.
class RunTracker {
public:
    explicit RunTracker(RunIdentity identity) : _identity(std::move(identity)) {}

    // Once gameplay has begun: the level played (the solo index and the type of the level opened) and the
    // rider; false when the scene has no rider or no level.
    bool Begin();
    // After each gameplay frame.
    void Sample();
    // The level ended with a score (the stack emptied or the finish was passed).
    bool Ended() const { return _recorder.endScore().has_value(); }

    int frames() const { return _frames; }
    const RiderView& view() const { return _view; }
    RunResult Result() const;

private:
    RunIdentity _identity;
    int _level = 0;
    std::string _levelType; // "solo", "tournament" or "brawl"
    RunRecorder _recorder;
    RiderView _view;
    int _frames = 0;
    double _gameSeconds = 0.0;
};

} // namespace bw
