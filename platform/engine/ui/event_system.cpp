/*
 * Turns input into press, drag, click, release and scroll calls on components in the scene. Update
 * first cancels pointers whose finger vanished, then passes the touches, or the mouse when there
 * are none, to ProcessTouch, which chooses between Press, Move and Release. What is known about a
 * held pointer stays in _pointers under its id from the press until the release or until the
 * system is disabled. Raycasts pick the target at the press and check it again for a click, while
 * drags stay with the object found at the press.
 */
#include "platform/engine/ui/event_system.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/graphic.hpp"
#include "platform/engine/ui/screen_watcher.hpp"
#include "platform/engine/ui/selectable.hpp"

#include <algorithm>

namespace engine {
namespace {

constexpr int MOUSE_POINTER_ID = -1;

EventSystem* s_current = nullptr;

// Sibling indices from the root down: a graphic later in this order is drawn over earlier ones.
std::vector<int> DrawOrder(const Graphic& graphic) {
    // The path is collected from the graphic up to the root and then reversed, so comparing two
    // paths decides at the first ancestor where they part. A parent's path, such as {0, 2}, is a
    // prefix of its child's {0, 2, 1} and compares lower, which puts the child on top.
    std::vector<int> path;
    for (const Transform* at = &graphic.transform(); at != nullptr; at = at->parent()) {
        path.push_back(at->GetSiblingIndex());
    }
    std::ranges::reverse(path);
    return path;
}

} // namespace

EventSystem* EventSystem::current() {
    return s_current;
}

void EventSystem::OnEnable() {
    s_current = this;
}

void EventSystem::OnDisable() {
    // Another system enabled later may have taken over as current, and disabling this one must not
    // clear it.
    if (s_current == this) {
        s_current = nullptr;
    }
    // After this, further samples of a finger that is still down find no entry and are ignored
    // until a new Began.
    _pointers.clear();
}

std::vector<Graphic*> EventSystem::RaycastAll(const Vector2& screenPoint) const {
    struct Hit {
        Graphic* graphic;
        int sortingOrder;
        std::vector<int> drawOrder;
    };
    std::vector<Hit> hits;
    for (Graphic* graphic : World::Current().FindObjectsOfType<Graphic>()) {
        if (graphic->IsHitBy(screenPoint)) {
            // canvas() can be used without a test here because IsHitBy has already required one.
            hits.push_back({graphic, graphic->canvas()->EffectiveSortingOrder(), DrawOrder(*graphic)});
        }
    }
    // Both comparisons are descending, so the top-most graphic comes first. Sorting order 5 beats
    // 0 whatever the hierarchy says; within one order, path {0, 3} comes before {0, 1}.
    std::ranges::stable_sort(hits, [](const Hit& a, const Hit& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder > b.sortingOrder;
        }
        return a.drawOrder > b.drawOrder;
    });
    std::vector<Graphic*> sorted;
    sorted.reserve(hits.size());
    for (const Hit& hit : hits) {
        sorted.push_back(hit.graphic);
    }
    return sorted;
}

GameObject* EventSystem::RaycastTopmost(const Vector2& screenPoint) const {
    const std::vector<Graphic*> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : &hits.front()->gameObject();
}

void EventSystem::Update() {
    ScreenWatcher::Check();
    const std::vector<Touch>& touches = Input::touches();
    // A finger that disappeared without ending (the backend lost it) is cancelled.
    std::vector<int> lost;
    // The ids are gathered first because Release erases from _pointers, which must not happen
    // while this loop walks it. The mouse is exempt since it does not appear among the touches.
    for (const auto& [id, pointer] : _pointers) {
        const bool present = std::ranges::any_of(
            touches, [fingerId = id](const Touch& touch) { return touch.fingerId == fingerId; });
        if (id != MOUSE_POINTER_ID && !present) {
            lost.push_back(id);
        }
    }
    for (int id : lost) {
        Release(id, _pointers.at(id).data.position, false);
    }
    for (const Touch& touch : touches) {
        ProcessTouch(touch);
    }
    if (touches.empty()) {
        ProcessMouse();
    }
    ProcessWheel();
}

void EventSystem::ProcessWheel() {
    const Vector2 turn = Input::mouseScrollDelta();
    if (turn.x == 0.0f && turn.y == 0.0f) {
        return;
    }
    // The wheel uses event data of its own and leaves _pointers alone, so it works with or without
    // a held button.
    PointerEventData data;
    data.pointerId = MOUSE_POINTER_ID;
    data.position = Input::mousePosition();
    data.scrollDelta = turn;
    // With nothing under the mouse the null passes through both helpers, and no event is sent.
    GameObject* handler = FindEventHandler<IScrollHandler>(RaycastTopmost(data.position));
    SendToHandlers<IScrollHandler>(handler, [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::ProcessMouse() {
    const Vector2 position = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        ProcessTouch({MOUSE_POINTER_ID, position, {}, TouchPhase::Began});
    } else if (Input::GetMouseButtonUp(0)) {
        ProcessTouch({MOUSE_POINTER_ID, position, {}, TouchPhase::Ended});
    } else if (Input::GetMouseButton(0)) {
        // A held mouse reports Moved even when it rests; Move sends no OnDrag for a zero delta.
        ProcessTouch({MOUSE_POINTER_ID, position, {}, TouchPhase::Moved});
    }
}

void EventSystem::ProcessTouch(const Touch& touch) {
    // Besides outside callers, this stops the remaining touches of a frame once a handler has
    // disabled the system.
    if (!isActiveAndEnabled()) {
        return;
    }
    auto known = _pointers.find(touch.fingerId);
    switch (touch.phase) {
    case TouchPhase::Began:
        if (known != _pointers.end()) {
            Release(touch.fingerId, known->second.data.position, false);
        }
        Press(touch.fingerId, touch.position);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (known != _pointers.end()) {
            // Handlers may end this pointer (or the whole system), so they work on a copy.
            Pointer pointer = known->second;
            Move(pointer, touch.position);
            // A handler may have erased the entry, so the old iterator cannot be reused. Writing
            // back only to an entry that is still there keeps an ended pointer from coming back.
            if (auto still = _pointers.find(touch.fingerId); still != _pointers.end()) {
                still->second = pointer;
            }
        }
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        // An end without a known press is ignored. Ended may click, Canceled may not.
        if (known != _pointers.end()) {
            Release(touch.fingerId, touch.position, touch.phase == TouchPhase::Ended);
        }
        break;
    }
}

void EventSystem::Press(int pointerId, const Vector2& position) {
    GameObject* hit = RaycastTopmost(position);
    // Selecting first means the old widget gets OnDeselect before the new one gets OnPointerDown.
    // A press on empty space passes null and clears the selection.
    Select(hit);
    Pointer pointer;
    pointer.data.pointerId = pointerId;
    pointer.data.position = position;
    pointer.data.pressPosition = position;
    pointer.clickHandler = FindEventHandler<IPointerClickHandler>(hit);
    GameObject* pressed = FindEventHandler<IPointerDownHandler>(hit);
    // The fallback lets an object that handles clicks but not presses still receive OnPointerUp.
    pointer.data.pointerPress = pressed ? pressed : pointer.clickHandler.get();
    pointer.data.pointerDrag = FindEventHandler<IDragHandler>(hit);
    // Stored before the handlers run, so they already find this pointer in the map. Changes they
    // make to the event data affect the local copy and are not kept.
    _pointers[pointerId] = pointer;
    SendToHandlers<IPointerDownHandler>(pressed,
                                        [&](IPointerDownHandler& h) { h.OnPointerDown(pointer.data); });
}

void EventSystem::Move(Pointer& pointer, const Vector2& position) {
    PointerEventData& data = pointer.data;
    data.delta = position - data.position;
    data.position = position;
    // Squares are compared to avoid a square root. The distance is measured from the press, not
    // summed along the way: an offset of (6, 8) gives 100, which just reaches the default
    // threshold of 10.
    const bool beyondThreshold =
        Vector2(position - data.pressPosition).sqrMagnitude() >= pixelDragThreshold * pixelDragThreshold;
    if (beyondThreshold) {
        // This is not set back, so returning to the press point does not make the pointer
        // clickable again.
        pointer.eligibleForClick = false;
    }
    if (!data.dragging && beyondThreshold && data.pointerDrag) {
        data.dragging = true;
        SendToHandlers<IBeginDragHandler>(data.pointerDrag.get(),
                                          [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // The step that begins a drag also comes through here, so OnBeginDrag is followed at once by
    // OnDrag with that step's delta.
    if (data.dragging && data.delta.sqrMagnitude() > 0.0f) {
        SendToHandlers<IDragHandler>(data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::Release(int pointerId, const Vector2& position, bool canClick) {
    auto found = _pointers.find(pointerId);
    Pointer pointer = std::move(found->second);
    _pointers.erase(found);
    Move(pointer, position);
    PointerEventData& data = pointer.data;
    SendToHandlers<IPointerUpHandler>(data.pointerPress.get(),
                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The raycast runs after OnPointerUp, so it sees what that handler changed. Handlers are
    // compared rather than graphics: pressing a button's label and releasing over its icon still
    // clicks.
    const bool clickable =
        canClick && pointer.eligibleForClick && pointer.clickHandler &&
        FindEventHandler<IPointerClickHandler>(RaycastTopmost(position)) == pointer.clickHandler.get();
    if (clickable) {
        SendToHandlers<IPointerClickHandler>(pointer.clickHandler.get(),
                                             [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // Move starts a drag only past the threshold, where it also rules out the click, so a plain
    // drag ends here without one.
    if (data.dragging) {
        SendToHandlers<IEndDragHandler>(data.pointerDrag.get(),
                                        [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
}

void EventSystem::Select(GameObject* pressed) {
    Selectable* selectable = pressed ? pressed->GetComponentInParent<Selectable>() : nullptr;
    GameObject* next = selectable ? &selectable->gameObject() : nullptr;
    if (_selected.get() == next) {
        return;
    }
    GameObject* previous = _selected.get();
    // Updated before the call, so selected() already gives the new widget inside OnDeselect.
    _selected = next;
    SendToHandlers<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
}

} // namespace engine
