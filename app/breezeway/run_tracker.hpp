#pragma once

#include "app/breezeway/rider_view.hpp"
#include "app/breezeway/run_recorder.hpp"
#include "app/breezeway/run_result.hpp"

#include <cstdint>
#include <string>

namespace bw {

// What a run is, before it is played.
struct RunIdentity {
    int level = 0;
    std::string levelType; // "solo" or "tournament"
    std::uint32_t seed = 0;
    std::string bot; // the bot's name, or "player"
};

// One run followed from its first gameplay frame, whoever steers: the frames and game time it took, what
// the recorder saw, and the rider's state, read as a RunResult at any point. Made before the run starts, so
// the recorder hears every event of it.
class RunTracker {
public:
    explicit RunTracker(RunIdentity identity) : _identity(std::move(identity)) {}

    // Finds the rider and the level once gameplay has begun; false when the scene has none of them.
    bool Begin() { return _view.Find(); }
    // After each gameplay frame.
    void Sample();
    // The level ended with a score (the stack emptied or the finish was passed).
    bool Ended() const { return _recorder.endScore().has_value(); }

    int frames() const { return _frames; }
    const RiderView& view() const { return _view; }
    RunResult Result() const;

private:
    RunIdentity _identity;
    RunRecorder _recorder;
    RiderView _view;
    int _frames = 0;
    double _gameSeconds = 0.0;
};

} // namespace bw
