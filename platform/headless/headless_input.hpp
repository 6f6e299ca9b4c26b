#pragma once

#include "platform/engine/core/frame_hooks.hpp"
#include "platform/engine/input/input.hpp"

#include <vector>

namespace engine {

// Input without a device: touches and the mouse are injected and show up in Input from the next frame on.
// A touch reads Began on its first frame, Moved on frames it moved, Stationary otherwise, Ended once.
class HeadlessInput : public InputSource {
public:
    void TouchBegin(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchEnd(int fingerId);
    void SetMouse(Vector2 position, bool leftDown);
    // Turns the mouse wheel; the turns until the next poll add up.
    void Scroll(Vector2 notches) { _pendingScroll += notches; }

    void PollInput() override;

private:
    struct Finger {
        Touch touch;
        Vector2 pendingPosition;
        bool began = false;
        bool moved = false;
        bool ended = false;
    };
    Finger* FindFinger(int fingerId);

    std::vector<Finger> _fingers;
    std::vector<Touch> _polled; // kept so that polling a frame does not allocate
    Vector2 _mousePosition;
    bool _mouseLeftDown = false;
    Vector2 _pendingScroll;
};

} // namespace engine
