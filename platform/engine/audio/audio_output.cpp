/*
 * Passes plays, stops and pauses to a backend when one is set, and records plays either way. It
 * also keeps a clock that stands still during a pause.
 */
#include "platform/engine/audio/audio_output.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/time/time.hpp"

namespace engine {

AudioOutput& AudioOutput::Current() {
    return World::Current().Extension<AudioOutput>();
}

void AudioOutput::SetPaused(bool paused) {
    if (paused == _paused) {
        return;
    }
    _paused = paused;
    if (s_backend != nullptr) {
        s_backend->SetPaused(paused);
    }
    if (paused) {
        _pausedSinceSec = Time::unscaledTime();
    } else {
        _pausedTotalSec += Time::unscaledTime() - _pausedSinceSec;
    }
}

void AudioOutput::Record(const AudioSource& source, AudioPlay play) {
    if (s_backend != nullptr) {
        s_backend->Play(source, play);
    }
    _played.push_back(std::move(play));
}

void AudioOutput::Stopped(const AudioSource& source) {
    if (s_backend != nullptr) {
        s_backend->Stop(source);
    }
}

double AudioOutput::clockSec() const {
    const double now = _paused ? _pausedSinceSec : Time::unscaledTime();
    // Paused at 10 and resumed at 15, the clock has 5 seconds to take off: time 20 reads as 15.
    // During the pause it stays at 10.
    return now - _pausedTotalSec;
}

} // namespace engine
