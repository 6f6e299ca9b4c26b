/*
 * Holds injected touches, mouse state and wheel turns until PollInput turns them into one frame of
 * Input. The touch calls only mark a finger with flags and a pending position; PollInput derives
 * phase and movement from these, clears the began and moved flags and drops fingers whose end has
 * been reported.
 */
#include "platform/headless/headless_input.hpp"

#include "platform/engine/base/log.hpp"

#include <string>

namespace engine {

// Skips fingers that have ended but are not yet reported, so an id can begin again at once. The
// pointer holds only until _fingers changes.
HeadlessInput::Finger* HeadlessInput::FindFinger(int fingerId) {
    for (Finger& finger : _fingers) {
        if (finger.touch.fingerId == fingerId && !finger.ended) {
            return &finger;
        }
    }
    return nullptr;
}

void HeadlessInput::TouchBegin(int fingerId, Vector2 position) {
    if (FindFinger(fingerId) != nullptr) {
        Log::Warning("Touch " + std::to_string(fingerId) + " began twice; the second start is ignored");
        return;
    }
    Finger finger;
    finger.touch.fingerId = fingerId;
    finger.touch.position = position;
    finger.pendingPosition = position;
    finger.began = true;
    _fingers.push_back(finger);
}

void HeadlessInput::TouchMove(int fingerId, Vector2 position) {
    if (Finger* finger = FindFinger(fingerId)) {
        finger->pendingPosition = position;
        finger->moved = true;
    }
}

void HeadlessInput::TouchEnd(int fingerId) {
    if (Finger* finger = FindFinger(fingerId)) {
        finger->ended = true;
    }
}

void HeadlessInput::SetMouse(Vector2 position, bool leftDown) {
    _mousePosition = position;
    _mouseLeftDown = leftDown;
}

void HeadlessInput::PollInput() {
    std::vector<Touch>& touches = _polled;
    touches.clear();
    for (Finger& finger : _fingers) {
        Touch& touch = finger.touch;
        // Several moves between two polls count as one: begun at (10, 10) and moved to (15, 10)
        // before the first poll, a touch reads Began at (15, 10) with a delta of (5, 0).
        touch.deltaPosition = glm::vec2(finger.pendingPosition) - glm::vec2(touch.position);
        touch.position = finger.pendingPosition;
        if (finger.began) {
            touch.phase = TouchPhase::Began;
        } else if (finger.ended) {
            touch.phase = TouchPhase::Ended;
        } else if (finger.moved) {
            touch.phase = TouchPhase::Moved;
        } else {
            touch.phase = TouchPhase::Stationary;
        }
        touches.push_back(touch);
        // A touch that began and ended before a poll still shows Began now and Ended next frame.
        finger.began = false;
        finger.moved = false;
    }
    // `ended` alone is not enough here: a finger reported as Began in this poll must stay for its
    // Ended.
    std::erase_if(_fingers, [](const Finger& finger) {
        return finger.ended && finger.touch.phase == TouchPhase::Ended;
    });
    Input::SetTouches(touches);
    Input::SetMouse(_mousePosition, _mouseLeftDown, false, false);
    Input::SetMouseScrollDelta(_pendingScroll);
    _pendingScroll = Vector2();
}

} // namespace engine
