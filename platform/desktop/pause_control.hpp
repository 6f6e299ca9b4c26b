#pragma once

namespace desktop {

// The player's pause: game time stops (time scale 0) and sounds hold. Escape toggles it; the window
// losing focus pauses, and getting it back resumes only a pause that the focus loss made. Resuming
// gives back the time scale the game had.
class PauseControl {
public:
    void Toggle();
    void OnFocusChanged(bool focused);
    bool paused() const { return _paused; }

private:
    void Pause(bool byFocus);
    void Resume();

    bool _paused = false;
    bool _pausedByFocus = false;
    float _timeScaleBefore = 1.0f;
};

} // namespace desktop
