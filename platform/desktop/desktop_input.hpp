#pragma once

#include "platform/desktop/pause_control.hpp"
#include "platform/engine/core/frame_hooks.hpp"
#include "platform/headless/headless_input.hpp"

#include <cstdint>
#include <functional>
#include <map>

union SDL_Event;

namespace desktop {

// The window's events, read at the start of every frame: the left mouse button is finger 0 and each
// touch-screen finger gets its own id from 1 on (SDL's mouse copies of touches are ignored), the mouse
// position is kept, the wheel turns go to the engine's scroll delta, Escape toggles the pause and losing
// focus pauses, a resize sets the screen size. While an input field is focused the keyboard types into it.
class DesktopInput : public engine::InputSource {
public:
    DesktopInput(PauseControl& pause, std::uint32_t windowId);

    void PollInput() override;
    // Handles the queued events without touching the engine's input.
    void PumpEvents();
    // Handles one event; PollInput feeds it everything SDL queued.
    void Handle(const SDL_Event& event);

    bool quitRequested() const { return _quit; }
    // Called for a key other than Escape (and not typed into a field) or a mouse click.
    std::function<void()> onPress;
    // The drawable size against the window size, for screens with more pixels than points.
    void SetPixelScale(float xScale, float yScale, int drawableHeight);

private:
    engine::Vector2 ToScreen(float windowX, float windowY) const;
    void Press();

    PauseControl& _pause;
    engine::HeadlessInput _touches;
    std::uint32_t _windowId;
    std::map<std::int64_t, int> _fingers; // SDL finger id -> engine finger id
    int _nextFinger = 1;
    engine::Vector2 _mouse;
    bool _mouseDown = false;
    float _xScale = 1.0f;
    float _yScale = 1.0f;
    int _height = 0;
    bool _quit = false;
};

} // namespace desktop
