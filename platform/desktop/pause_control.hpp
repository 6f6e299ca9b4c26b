#pragma once

#include "platform/engine/input/device.hpp"

namespace desktop {

// The player's pause, kept by engine::Application: while it is on, game time stops (time scale 0) and
// sounds hold. Escape first offers the back press to the application and toggles the pause only when
// nothing used it; the window losing focus pauses, and getting it back resumes only a pause that the focus
// loss made. Resuming, from here or from the game's own buttons, gives back the time scale the game had and
// leaves the sound held if it was before the pause.
class PauseControl {
public:
    PauseControl();
    ~PauseControl();
    PauseControl(const PauseControl&) = delete;
    PauseControl& operator=(const PauseControl&) = delete;

    void Escape();
    void Toggle();
    void OnFocusChanged(bool focused);
    bool paused() const { return engine::Application::isPaused(); }

private:
    void OnPauseChanged(bool paused);

    engine::Application::SubscriptionId _subscription = 0;
    bool _pausedByFocus = false;
    float _timeScaleBefore = 1.0f;
    bool _soundHeldBefore = false; // the player's sound switch may hold it already
};

} // namespace desktop
