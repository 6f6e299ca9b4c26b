/*
 * Keeps this frame's and the last frame's button states and derives presses and releases by
 * comparing them. A button index out of range reads as not held, pressed or released.
 */
#include "platform/engine/input/input.hpp"

namespace engine {

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < BUTTONS && s_buttons[button];
}

bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < BUTTONS && s_buttons[button] && !s_previousButtons[button];
}

bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < BUTTONS && !s_buttons[button] && s_previousButtons[button];
}

// Must run once per frame: a second call with the same buttons would copy the new state over the
// previous one and lose the press or release.
void Input::SetMouse(Vector2 position, bool left, bool right, bool middle) {
    s_mousePosition = position;
    const bool now[BUTTONS] = {left, right, middle};
    for (int i = 0; i < BUTTONS; ++i) {
        s_previousButtons[i] = s_buttons[i];
        s_buttons[i] = now[i];
    }
}

void Input::Reset() {
    s_touches.clear();
    s_mousePosition = Vector2();
    s_mouseScrollDelta = Vector2();
    for (int i = 0; i < BUTTONS; ++i) {
        s_buttons[i] = false;
        s_previousButtons[i] = false;
    }
}

} // namespace engine
