/*
 * Applies the application's pause state to game time and sound. Escape, Toggle and focus changes
 * only ask Application to change the state; the effects happen in OnPauseChanged, the subscribed
 * callback, so a pause made elsewhere gets the same treatment.
 */
#include "platform/desktop/pause_control.hpp"

#include "platform/engine/audio/audio_output.hpp"
#include "platform/engine/time/time.hpp"

namespace desktop {

using engine::Application;

PauseControl::PauseControl()
    : _subscription(Application::SubscribePauseChanged([this](bool paused) { OnPauseChanged(paused); })) {
    // A pause that began before the subscription is applied by hand.
    if (Application::isPaused()) {
        OnPauseChanged(true);
    }
}

PauseControl::~PauseControl() {
    Application::UnsubscribePauseChanged(_subscription);
}

void PauseControl::Escape() {
    if (!Application::BackPressed()) {
        Toggle();
    }
}

void PauseControl::Toggle() {
    Application::SetPaused(!Application::isPaused());
}

void PauseControl::OnFocusChanged(bool focused) {
    if (!focused && !Application::isPaused()) {
        // Marks the pause as the focus loss's own; any resume clears the mark.
        _pausedByFocus = true;
        Application::SetPaused(true);
    } else if (focused && Application::isPaused() && _pausedByFocus) {
        Application::SetPaused(false);
    }
}

void PauseControl::OnPauseChanged(bool paused) {
    if (paused) {
        // Saved before the overwrite below, or resuming would restore a scale of zero.
        _timeScaleBefore = engine::Time::timeScale();
        _soundHeldBefore = engine::AudioListener::pause();
        engine::Time::SetTimeScale(0.0f);
        engine::AudioListener::SetPause(true);
    } else {
        engine::Time::SetTimeScale(_timeScaleBefore);
        engine::AudioListener::SetPause(_soundHeldBefore);
        _pausedByFocus = false;
    }
}

} // namespace desktop
