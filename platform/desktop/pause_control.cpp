#include "platform/desktop/pause_control.hpp"

#include "platform/engine/audio/audio_output.hpp"
#include "platform/engine/time/time.hpp"

namespace desktop {

using engine::Application;

PauseControl::PauseControl()
    : _subscription(Application::SubscribePauseChanged([this](bool paused) { OnPauseChanged(paused); })) {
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
        _pausedByFocus = true;
        Application::SetPaused(true);
    } else if (focused && Application::isPaused() && _pausedByFocus) {
        Application::SetPaused(false);
    }
}

void PauseControl::OnPauseChanged(bool paused) {
    if (paused) {
        _timeScaleBefore = engine::Time::timeScale();
        engine::Time::SetTimeScale(0.0f);
    } else {
        engine::Time::SetTimeScale(_timeScaleBefore);
        _pausedByFocus = false;
    }
    engine::AudioListener::SetPause(paused);
}

} // namespace desktop
