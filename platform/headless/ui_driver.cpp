/*
 * Finds UI elements by path and works them through injected touches, as a finger would, while
 * stepping the test world. Press and Drag first call Aim, which checks that the element is active,
 * on the screen and topmost at its centre, and returns the point or the obstacle in words. A
 * failed gesture or wait goes through Refuse, which stores and logs the message and returns false.
 * The Wait methods run frames until a condition holds or a limit is reached.
 */
#include "platform/headless/ui_driver.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/scene.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/input_field.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/scroll_rect.hpp"
#include "platform/engine/ui/selectable.hpp"
#include "platform/engine/ui/text.hpp"

#include <chrono>
#include <sstream>
#include <thread>

namespace engine {
namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string PointText(const Vector2& point) {
    std::ostringstream text;
    text << "(" << point.x << ", " << point.y << ")";
    return text.str();
}

bool IsWithin(const GameObject& object, const GameObject& ancestor) {
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        if (&at->gameObject() == &ancestor) {
            return true;
        }
    }
    return false;
}

// The highest object above (or at) `object` that is switched off itself.
const GameObject* SwitchedOff(const GameObject& object) {
    // Overwritten by each switched-off parent further up, so the one left at the end is the
    // highest; nullptr when none is off.
    const GameObject* off = nullptr;
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        if (!at->gameObject().activeSelf()) {
            off = &at->gameObject();
        }
    }
    return off;
}

// How far `path` leads: the deepest object found on it and the rest that was not.
std::string MissingPart(std::string_view path) {
    // Cuts the path from its end until Find succeeds. For "Menu/Panel/Ok/Icon" where only
    // "Menu/Panel" exists, "Menu/Panel/Ok" fails, "Menu/Panel" is found, the rest is "Ok/Icon",
    // and the message says that "Menu/Panel" has no "Ok".
    std::string_view known = path;
    while (!known.empty()) {
        const std::size_t slash = known.rfind('/');
        if (slash == std::string_view::npos) {
            return "no root object " + Quoted(known);
        }
        known = known.substr(0, slash);
        if (UiDriver::Find(known) != nullptr) {
            const std::string_view rest = path.substr(known.size() + 1);
            return Quoted(known) + " has no " + Quoted(rest.substr(0, rest.find('/')));
        }
    }
    return "an empty path";
}

} // namespace

GameObject* UiDriver::Find(std::string_view path) {
    const std::size_t slash = path.find('/');
    // Without a slash the whole path is the root name. A leading slash would make that name empty,
    // so paths here start with the name of the root itself.
    const std::string_view root = path.substr(0, slash);
    for (const auto& scene : World::Current().scenes()) {
        if (scene->kind() == Scene::Kind::Templates) {
            continue;
        }
        for (GameObject* object : scene->GetRootGameObjects()) {
            if (object->name != root) {
                continue;
            }
            if (slash == std::string_view::npos) {
                return object;
            }
            // A root that lacks the rest of the path does not end the search, as another root may
            // have the same name.
            if (Transform* found = object->transform().Find(path.substr(slash + 1))) {
                return &found->gameObject();
            }
        }
    }
    return nullptr;
}

std::string UiDriver::PathOf(const GameObject& object) {
    // Names need not be unique, so Find on this path may give another object. The overloads that
    // take a GameObject therefore aim at the object itself and use its path only in messages.
    std::string path = object.name;
    for (const Transform* at = object.transform().parent(); at != nullptr; at = at->parent()) {
        path = at->gameObject().name + "/" + path;
    }
    return path;
}

std::optional<std::string> UiDriver::TextAt(std::string_view path) {
    const GameObject* object = Find(path);
    const Text* label = object != nullptr ? object->GetComponent<Text>() : nullptr;
    return label != nullptr ? std::optional<std::string>(label->text) : std::nullopt;
}

bool UiDriver::Refuse(std::string message) {
    _error = std::move(message);
    Log::Error(_error);
    return false;
}

UiDriver::Reach UiDriver::Aim(std::string_view path, bool mustBeInteractable) {
    const GameObject* element = Find(path);
    if (element == nullptr) {
        return {{}, MissingPart(path)};
    }
    return Aim(*element, mustBeInteractable);
}

UiDriver::Reach UiDriver::Aim(const GameObject& element, bool mustBeInteractable) {
    if (!element.activeInHierarchy()) {
        return {{}, "it is not active (" + Quoted(PathOf(*SwitchedOff(element))) + " is off)"};
    }
    const RectTransform* rect = element.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return {{}, "it has no rectangle on the screen"};
    }
    const Selectable* widget = element.GetComponent<Selectable>();
    // An element without a Selectable passes, so a plain text or image can be pressed too.
    if (mustBeInteractable && widget != nullptr && !widget->IsInteractable()) {
        return {{}, "it is not interactable"};
    }
    const std::array<Vector3, 4> corners = rect->GetWorldCorners();
    // Corners 0 and 2 are opposite: (100, 40) and (300, 80) give the centre (200, 60). World
    // coordinates are compared with the screen size as they are, thus taken as pixels.
    const Vector2 centre{(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x > static_cast<float>(Screen::width()) ||
        centre.y > static_cast<float>(Screen::height())) {
        return {centre, "its centre " + PointText(centre) + " is off the " + std::to_string(Screen::width()) +
                            "x" + std::to_string(Screen::height()) + " screen"};
    }
    const EventSystem* events = EventSystem::current();
    if (events == nullptr) {
        return {centre, "no event system is running"};
    }
    const GameObject* hit = events->RaycastTopmost(centre);
    if (hit == nullptr) {
        return {centre, "nothing catches a touch at its centre " + PointText(centre)};
    }
    // A hit on a child counts, such as the label on a button; a hit on a parent or on an unrelated
    // object does not.
    if (!IsWithin(*hit, element)) {
        return {centre, Quoted(PathOf(*hit)) + " covers it at " + PointText(centre)};
    }
    return {centre, {}};
}

std::optional<Vector2> UiDriver::Reached(std::string_view path, const Reach& reach) {
    if (!reach.obstacle.empty()) {
        Refuse("Cannot reach " + Quoted(path) + ": " + reach.obstacle);
        return std::nullopt;
    }
    return reach.point;
}

bool UiDriver::Tap(Vector2 point) {
    // Began and Ended each need a frame of their own to be seen. The result says that the touch
    // was delivered, not that anything reacted to it.
    _world.TouchBegin(FINGER_ID, point);
    _world.Step();
    _world.TouchEnd(FINGER_ID);
    _world.Step();
    return true;
}

bool UiDriver::Press(std::string_view path) {
    const std::optional<Vector2> point = Reached(path, Aim(path, true));
    return point && Tap(*point);
}

bool UiDriver::Press(const GameObject& element) {
    const std::optional<Vector2> point = Reached(PathOf(element), Aim(element, true));
    return point && Tap(*point);
}

bool UiDriver::Drag(std::string_view path, Vector2 delta, int frames) {
    const std::optional<Vector2> start = Reached(path, Aim(path, false));
    if (!start) {
        return false;
    }
    _world.TouchBegin(FINGER_ID, *start);
    _world.Step();
    const int steps = std::max(frames, 1);
    for (int step = 1; step <= steps; ++step) {
        // Each position is computed from the start, so rounding does not add up and the last step
        // lands on the whole delta: (0, 100) in 4 frames goes through 25, 50, 75 and 100.
        _world.TouchMove(FINGER_ID, *start + delta * (static_cast<float>(step) / static_cast<float>(steps)));
        _world.Step();
    }
    _world.TouchEnd(FINGER_ID);
    _world.Step();
    return true;
}

bool UiDriver::Scroll(std::string_view path, Vector2 delta) {
    const GameObject* view = Find(path);
    // A missing view is passed on to Drag, whose Aim reports which part of the path is missing.
    if (view != nullptr && view->GetComponent<ScrollRect>() == nullptr) {
        return Refuse("Cannot scroll " + Quoted(path) + ": it is no scroll view");
    }
    return Drag(path, delta);
}

bool UiDriver::Type(std::string_view path, std::string_view text) {
    GameObject* element = Find(path);
    InputField* field = element != nullptr ? element->GetComponent<InputField>() : nullptr;
    if (element != nullptr && field == nullptr) {
        return Refuse("Cannot type into " + Quoted(path) + ": it is no input field");
    }
    // Press refuses a missing element as well, so `field` is not null below.
    if (!Press(path)) {
        return false;
    }
    if (!field->isFocused()) {
        return Refuse("Cannot type into " + Quoted(path) + ": the press did not focus it");
    }
    // One key per character already there; a field that refuses the keys (a listener turned it off) is
    // reported rather than pressed for ever.
    for (std::size_t keys = field->text().size(); keys > 0 && !field->text().empty(); --keys) {
        field->DeleteBackward();
    }
    if (!field->text().empty()) {
        return Refuse("Cannot type into " + Quoted(path) + ": its text would not clear");
    }
    // One key per character, a multi-byte one whole.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t next = at + 1;
        // UTF-8 continuation bytes start with the bits 10: in "é", bytes C3 A9, A9 masked with C0
        // gives 80, so it stays with C3.
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) {
            ++next;
        }
        field->TypeText(text.substr(at, next - at));
        at = next;
    }
    field->DeactivateInputField();
    _world.Step();
    return true;
}

bool UiDriver::WaitUntil(const std::function<bool()>& done, std::string_view what, int maxFrames) {
    // StepUntil runs a frame before it first asks, so asking here lets a condition that already
    // holds cost no frame.
    if (done() || _world.StepUntil(done, maxFrames)) {
        return true;
    }
    return Refuse("Waited " + std::to_string(maxFrames) + " frames for " + std::string(what) + " in vain");
}

bool UiDriver::WaitForAnswer(const std::function<bool()>& done, std::string_view what, double timeoutSec,
                             double frameSec) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](double value) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(value));
    };
    const Clock::time_point giveUp = Clock::now() + seconds(timeoutSec);
    // The condition is asked before the clock, so an answer that came during the last frame counts
    // even when the limit has passed.
    while (!done()) {
        if (Clock::now() > giveUp) {
            std::ostringstream waited;
            waited << "Waited " << timeoutSec << " s for " << what << " in vain";
            return Refuse(waited.str());
        }
        const Clock::time_point frameEnd = Clock::now() + seconds(frameSec);
        _world.Step();
        // Sleeps for what is left of the frame, so that real time passes for the answer to arrive;
        // a frame that took longer than frameSec is followed by the next at once.
        std::this_thread::sleep_until(frameEnd);
    }
    return true;
}

bool UiDriver::WaitSettled(const std::function<Reach()>& aim, std::string_view path, int maxFrames) {
    // Reachable, and where it was a frame before: a finger waits for what still moves in.
    std::optional<Vector2> previous;
    // `previous` lives outside the lambda and is captured by reference, so the copy that StepUntil
    // gets carries on from the call made here. The first call cannot succeed, having nothing to
    // compare with, and an obstacle starts the comparison afresh.
    const auto settled = [&aim, &previous] {
        const Reach reach = aim();
        const bool still =
            reach.obstacle.empty() && previous && (reach.point - *previous).magnitude() <= SETTLED_PIXELS;
        previous = reach.obstacle.empty() ? std::optional<Vector2>(reach.point) : std::nullopt;
        return still;
    };
    if (settled() || _world.StepUntil(settled, maxFrames)) {
        return true;
    }
    return Refuse("Waited " + std::to_string(maxFrames) + " frames to reach " + Quoted(path) +
                  " in vain: " + aim().obstacle);
}

bool UiDriver::WaitReachable(std::string_view path, bool interactable, int maxFrames) {
    // The path is looked up again on each try, so the element may appear or be replaced during the
    // wait.
    return WaitSettled([path, interactable] { return Aim(path, interactable); }, path, maxFrames);
}

bool UiDriver::WaitReachable(const GameObject& element, bool interactable, int maxFrames) {
    return WaitSettled([&element, interactable] { return Aim(element, interactable); }, PathOf(element),
                       maxFrames);
}

bool UiDriver::WaitActive(std::string_view path, int maxFrames) {
    return WaitUntil(
        [path] {
            const GameObject* element = Find(path);
            return element != nullptr && element->activeInHierarchy();
        },
        Quoted(path) + " to be active", maxFrames);
}

bool UiDriver::WaitText(std::string_view path, std::string_view text, int maxFrames) {
    // An absent label gives nullopt, which equals no text, not even an empty one, so the wait also
    // covers a label that is still to be created.
    return WaitUntil([path, text] { return TextAt(path) == text; }, Quoted(path) + " to read " + Quoted(text),
                     maxFrames);
}

} // namespace engine
