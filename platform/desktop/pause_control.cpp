#include "platform/desktop/pause_control.hpp"

#include "platform/engine/audio/audio_output.hpp"
#include "platform/engine/time/time.hpp"

namespace desktop {

void PauseControl::Toggle() {
    if (_paused) {
        Resume();
    } else {
        Pause(false);
    }
}

void PauseControl::OnFocusChanged(bool focused) {
    if (!focused && !_paused) {
        Pause(true);
    } else if (focused && _paused && _pausedByFocus) {
        Resume();
    }
}

void PauseControl::Pause(bool byFocus) {
    _timeScaleBefore = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    engine::AudioListener::SetPause(true);
    _paused = true;
    _pausedByFocus = byFocus;
}

void PauseControl::Resume() {
    engine::Time::SetTimeScale(_timeScaleBefore);
    engine::AudioListener::SetPause(false);
    _paused = false;
    _pausedByFocus = false;
}

} // namespace desktop
