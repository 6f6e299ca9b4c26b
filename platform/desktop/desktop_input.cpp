/*
 * Translates SDL events into touches, mouse state, scrolling, typed text, pause changes and a quit
 * flag. PollInput matches SDL's text input to the focused field, drains the event queue through
 * Handle, and then passes the mouse state to _touches and polls it. PumpEvents does only the
 * draining. Positions are in drawable pixels counted from the bottom left, using a scale and
 * height that SetPixelScale and size-change events keep up to date.
 */
#include "platform/desktop/desktop_input.hpp"

#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/input_field.hpp"
#include "platform/engine/ui/screen_watcher.hpp"

#include <SDL.h>

namespace desktop {
namespace {

// A key pressed while a field is edited: Backspace deletes (held, it repeats), Enter ends the edit and
// the other keys type (their text comes as text input). Escape is not the field's.
bool EditKey(engine::InputField& field, const SDL_Keysym& key) {
    // True means the key is used up: Handle then neither toggles the pause nor calls onPress.
    switch (key.sym) {
    case SDLK_ESCAPE:
        return false;
    case SDLK_BACKSPACE:
        field.DeleteBackward();
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        field.DeactivateInputField();
        return true;
    default:
        return true;
    }
}

// Text input (and a screen keyboard or input method where there is one) only while a field is edited.
void FollowTheFocusedField() {
    // Comparing with SDL's own state means start and stop are called only when the focus has
    // really changed, though this runs at every poll.
    const bool editing = engine::InputField::Focused() != nullptr;
    if (editing != (SDL_IsTextInputActive() == SDL_TRUE)) {
        editing ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

} // namespace

DesktopInput::DesktopInput(PauseControl& pause, std::uint32_t windowId)
    : _pause(pause), _windowId(windowId) {}

// Call this before mouse events are handled: _height starts at 0, and ToScreen would then place
// every row at or below zero. The values hold until the next size change replaces them.
void DesktopInput::SetPixelScale(float xScale, float yScale, int drawableHeight) {
    _xScale = xScale;
    _yScale = yScale;
    _height = drawableHeight;
}

void DesktopInput::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
    }
}

// The order matters: SetMouse must see the position and button left by the last queued event, and
// _touches is polled after this frame's touches have been fed in.
void DesktopInput::PollInput() {
    FollowTheFocusedField();
    PumpEvents();
    _touches.SetMouse(_mouse, _mouseDown);
    _touches.PollInput();
}

// With an 800 by 600 window and a 1600 by 1200 drawable, both scales are 2 and the window point
// (100, 50) becomes (200, 1100).
engine::Vector2 DesktopInput::ToScreen(float windowX, float windowY) const {
    // SDL counts rows from the top, the engine from the bottom.
    return {windowX * _xScale, static_cast<float>(_height) - windowY * _yScale};
}

void DesktopInput::Press() {
    // Calling an empty std::function throws, so an unset callback is skipped.
    if (onPress) {
        onPress();
    }
}

void DesktopInput::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        _quit = true;
        break;
    case SDL_KEYDOWN:
        // The field gets the key before repeats are filtered out, which is what lets a held
        // Backspace go on deleting.
        if (engine::InputField* field = engine::InputField::Focused();
            field != nullptr && EditKey(*field, event.key.keysym)) {
            break;
        }
        // Without this a held Escape would flip the pause back and forth.
        if (event.key.repeat != 0) {
            break;
        }
        if (event.key.keysym.sym == SDLK_ESCAPE) {
            _pause.Escape();
        } else {
            Press();
        }
        break;
    case SDL_TEXTINPUT:
        if (engine::InputField* field = engine::InputField::Focused()) {
            field->TypeText(event.text.text);
        }
        break;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != _windowId) {
            break;
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            _pause.OnFocusChanged(false);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            _pause.OnFocusChanged(true);
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            SDL_Window* window = SDL_GetWindowFromID(_windowId);
            // The event carries the size in window units, while drawing and touches use pixels. If
            // the window cannot be found the two are taken as equal, giving a scale of 1. The
            // lower bound of 1 avoids dividing by a zero size.
            int width = event.window.data1;
            int height = event.window.data2;
            if (window != nullptr) {
                SDL_GL_GetDrawableSize(window, &width, &height);
            }
            _xScale = static_cast<float>(width) / static_cast<float>(std::max(event.window.data1, 1));
            _yScale = static_cast<float>(height) / static_cast<float>(std::max(event.window.data2, 1));
            _height = height;
            // The new size is set before the watcher runs, so whatever reads the screen size
            // during the check finds the current one.
            engine::Screen::SetSize(width, height);
            engine::ScreenWatcher::Check();
        }
        break;
    case SDL_MOUSEMOTION:
        // The finger events already report this touch; taking the mouse copy too would move finger
        // 0 alongside it.
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        _mouse = ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        if (_mouseDown) {
            _touches.TouchMove(0, _mouse);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            break;
        }
        _mouse = ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        _mouseDown = true;
        _touches.TouchBegin(0, _mouse);
        Press();
        break;
    case SDL_MOUSEBUTTONUP:
        // A release without a press recorded here is dropped, so finger 0 ends only after it has
        // begun.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            !_mouseDown) {
            break;
        }
        _mouse = ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        _mouseDown = false;
        // Finger 0 is moved to the release point first, so the touch ends where the button came
        // up.
        _touches.TouchMove(0, _mouse);
        _touches.TouchEnd(0);
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        {
            // SDL reports a flipped wheel with its signs reversed; multiplying by -1 undoes that.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            _touches.Scroll({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
        }
        break;
    case SDL_FINGERDOWN: {
        // Each contact takes a fresh number, even when SDL reuses its finger id. Number 0 stays
        // with the mouse.
        const int finger = _nextFinger++;
        _fingers[event.tfinger.fingerId] = finger;
        // SDL gives finger positions as fractions from the top left, so the window scale plays no
        // part. On a 1600 by 1200 screen (0.25, 0.25) becomes (400, 900).
        _touches.TouchBegin(finger, {event.tfinger.x * engine::Screen::width(),
                                     (1.0f - event.tfinger.y) * engine::Screen::height()});
        Press();
        break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const auto found = _fingers.find(event.tfinger.fingerId);
        // Movement or lifting of a finger whose start was not recorded is ignored.
        if (found == _fingers.end()) {
            break;
        }
        _touches.TouchMove(found->second, {event.tfinger.x * engine::Screen::width(),
                                           (1.0f - event.tfinger.y) * engine::Screen::height()});
        // Lifting applies the last position, ends the touch and forgets the id, so later events
        // need a new SDL_FINGERDOWN.
        if (event.type == SDL_FINGERUP) {
            _touches.TouchEnd(found->second);
            _fingers.erase(found);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace desktop
