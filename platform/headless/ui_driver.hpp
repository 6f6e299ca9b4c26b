#pragma once

#include "platform/engine/math/math.hpp"
#include "platform/headless/test_world.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Operates a headless world's UI the way a finger does: elements are named by their object path ("UI/Popups/
// Sign In/Body/Google Button", from a scene's root object down), touches go into the world's input at the
// centre of the element's rectangle on the screen and reach the widgets only through the event system. Each
// action runs the frames it needs and refuses (false, with error() saying why, and an error line) when a
// player could not do it: the element missing, switched off, not interactable, off the screen or covered by
// another graphic at that point.
class UiDriver {
public:
    // Apart from the finger that steers the rider.
    static constexpr int FINGER_ID = 7;
    static constexpr int DRAG_FRAMES = 8;
    static constexpr int WAIT_FRAMES = 600;
    // A finger takes an element that moves less than this between frames as still: the tail of an ease,
    // a pulse around its centre.
    static constexpr float SETTLED_PIXELS = 0.5f;
    // Waits on other threads (a backend's answers) give up after this much wall-clock time.
    static constexpr double ANSWER_TIMEOUT_SEC = 60.0;
    // Frames stepped while waiting on other threads last at least this much wall-clock time each.
    static constexpr double ANSWER_FRAME_SEC = 0.001;

    explicit UiDriver(TestWorld& world) : _world(world) {}

    // The object at `path`, active or not; none when there is no such object.
    static GameObject* Find(std::string_view path);
    // The path of an object from its scene's root, the form Find takes.
    static std::string PathOf(const GameObject& object);

    // A tap: down at the centre, a frame, up, a frame.
    bool Press(std::string_view path);
    // The same for an element a path cannot tell from its siblings (copies of one template).
    bool Press(const GameObject& element);
    // A swipe from the centre by `delta` screen pixels (x right, y up) over `frames` frames, then the lift.
    bool Drag(std::string_view path, Vector2 delta, int frames = DRAG_FRAMES);
    // A drag of a scroll view's content: a positive y moves the content up, showing what is below.
    bool Scroll(std::string_view path, Vector2 delta);
    // Presses an input field to focus it, clears it key by key, types `text` character by character and
    // ends the edit as the return key does.
    bool Type(std::string_view path, std::string_view text);

    // Whether a press (with `interactable`, of an interactable element) would reach the element now.
    static bool CanReach(std::string_view path, bool interactable = true) {
        return Aim(path, interactable).obstacle.empty();
    }
    static bool CanReach(const GameObject& element, bool interactable = true) {
        return Aim(element, interactable).obstacle.empty();
    }
    // Steps frames until a press (with `interactable`, of an interactable element) could reach the element
    // and it has stopped moving: a popup that is still coming in, a button the game enables later.
    bool WaitReachable(std::string_view path, bool interactable = true, int maxFrames = WAIT_FRAMES);
    bool WaitReachable(const GameObject& element, bool interactable = true, int maxFrames = WAIT_FRAMES);
    // Steps frames until the element is active (at most `maxFrames`).
    bool WaitActive(std::string_view path, int maxFrames = WAIT_FRAMES);
    // Steps frames until the element's label reads `text`.
    bool WaitText(std::string_view path, std::string_view text, int maxFrames = WAIT_FRAMES);
    // Steps frames until `done` holds; false with `what` in the error when it never did.
    bool WaitUntil(const std::function<bool()>& done, std::string_view what, int maxFrames = WAIT_FRAMES);
    // Steps frames until `done` holds while other threads (a backend's answers) get the time they need: each
    // frame lasts at least `frameSec` of wall-clock time (its game time for a player's pace); false with
    // `what` in the error after `timeoutSec` of wall-clock time.
    bool WaitForAnswer(const std::function<bool()>& done, std::string_view what,
                       double timeoutSec = ANSWER_TIMEOUT_SEC, double frameSec = ANSWER_FRAME_SEC);

    // The label of a text element at `path`; none when it has no Text.
    static std::optional<std::string> TextAt(std::string_view path);
    // Why the last refused action was refused.
    const std::string& error() const { return _error; }

private:
    // The screen point a finger touches to reach the element, after the checks a player's eyes make; or why
    // it cannot.
    struct Reach {
        Vector2 point;
        std::string obstacle; // empty when the element is reachable
    };
    static Reach Aim(std::string_view path, bool mustBeInteractable);
    static Reach Aim(const GameObject& element, bool mustBeInteractable);
    std::optional<Vector2> Reached(std::string_view path, const Reach& reach);
    bool Tap(Vector2 point);
    bool WaitSettled(const std::function<Reach()>& aim, std::string_view path, int maxFrames);
    bool Refuse(std::string message);

    TestWorld& _world;
    std::string _error;
};

} // namespace engine
