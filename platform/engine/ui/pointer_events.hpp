#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/math/math.hpp"

namespace engine {

// One pointer (a finger, or the mouse with id -1) as the event system reports it to handlers.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;      // screen pixels, origin bottom left
    Vector2 delta;         // since the previous event of this pointer
    Vector2 pressPosition; // where the press began
    Vector2 scrollDelta;   // the wheel's turn in notches, for scroll events
    bool dragging = false;
    Ref<GameObject> pointerPress; // the object that got the press
    Ref<GameObject> pointerDrag;  // the object that gets the drag events
};

// Handlers are components that implement these; the event system delivers each event to the first
// object, from the touched widget upwards, that carries a handler of its kind.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// Told when the mouse wheel turns over it.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

// Told when a press lands somewhere else after it was the selected widget (an input field ends its edit).
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// The first object from `object` upwards with an active and enabled handler of kind T.
template <class T>
GameObject* FindEventHandler(GameObject* object) {
    for (Transform* at = object ? &object->transform() : nullptr; at != nullptr; at = at->parent()) {
        for (T* handler : at->gameObject().GetComponents<T>()) {
            if (auto* component = dynamic_cast<Component*>(handler);
                component && component->isActiveAndEnabled()) {
                return &at->gameObject();
            }
        }
    }
    return nullptr;
}

// Calls `call` on every active and enabled handler of kind T on `object`; false when it has none.
template <class T, class Call>
bool SendToHandlers(GameObject* object, Call call) {
    if (object == nullptr) {
        return false;
    }
    bool sent = false;
    // By index rather than through a collected list: drags send every frame and must not allocate.
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        Component& component = object->componentAt(i);
        if (auto* handler = dynamic_cast<T*>(&component); handler && component.isActiveAndEnabled()) {
            call(*handler);
            sent = true;
        }
    }
    return sent;
}

} // namespace engine
