#pragma once

#include "platform/engine/math/math.hpp"

#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;      // screen pixels, origin bottom left
    Vector2 deltaPosition; // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The pointer state of the current frame, written by the backend before the frame's components run.
class Input {
public:
    static int touchCount() { return static_cast<int>(s_touches.size()); }
    static const Touch& GetTouch(int index) { return s_touches.at(static_cast<std::size_t>(index)); }
    static const std::vector<Touch>& touches() { return s_touches; }
    static Vector2 mousePosition() { return s_mousePosition; }
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The wheel's turn this frame in notches: y up (away from the player) positive, x to the right.
    static Vector2 mouseScrollDelta() { return s_mouseScrollDelta; }

    // Backend side: set once per frame.
    // Copies into the frame's list, whose storage is kept from frame to frame.
    static void SetTouches(const std::vector<Touch>& touches) {
        s_touches.assign(touches.begin(), touches.end());
    }
    static void SetMouse(Vector2 position, bool left, bool right, bool middle);
    static void SetMouseScrollDelta(Vector2 delta) { s_mouseScrollDelta = delta; }
    static void Reset();

private:
    static constexpr int BUTTONS = 3;
    static inline std::vector<Touch> s_touches;
    static inline Vector2 s_mousePosition;
    static inline Vector2 s_mouseScrollDelta;
    static inline bool s_buttons[BUTTONS] = {};
    static inline bool s_previousButtons[BUTTONS] = {};
};

// The size of the screen (or window) in pixels, set by the backend.
class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static void SetSize(int width, int height) {
        s_width = width;
        s_height = height;
    }

private:
    static inline int s_width = 1080;
    static inline int s_height = 1920;
};

} // namespace engine
