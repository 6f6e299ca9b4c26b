#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/pointer_events.hpp"

#include <map>
#include <vector>

namespace engine {

class Graphic;

// Turns the frame's touches (or, without touches, the left mouse button as pointer -1) into pointer
// events for the widgets under them. A press goes to the top-most graphic that catches touches
// under the pointer: the canvas with the highest sorting order first, then the graphic drawn last
// in the hierarchy. From that graphic upwards the first handler of each kind gets the press, the
// click and the drag; a turn of the mouse wheel goes to the first scroll handler from the top-most graphic
// under the mouse upwards. Once the pointer has moved pixelDragThreshold pixels from where it was pressed
// the press can no longer click, and the drag handler (if any) gets OnBeginDrag, OnDrag for every
// move and OnEndDrag on release. A click needs the release over the same click handler.
//
// Place one in the scene before the widgets, so that it runs before their updates.
class EventSystem : public Component {
public:
    float pixelDragThreshold = 10.0f;
    static constexpr auto Settings =
        MakeSettings(Setting("pixelDragThreshold", &EventSystem::pixelDragThreshold));

    // The enabled event system, or none.
    static EventSystem* current();

    // The graphics that catch touches at this screen point, top-most first.
    std::vector<Graphic*> RaycastAll(const Vector2& screenPoint) const;
    GameObject* RaycastTopmost(const Vector2& screenPoint) const;
    bool IsPointerOverGameObject(int pointerId) const { return _pointers.contains(pointerId); }
    // The widget the last press selected (an input field being edited), or none.
    GameObject* selected() const { return _selected.get(); }

    // One pointer sample; Update feeds the frame's input through this, and so can a backend or tool.
    void ProcessTouch(const Touch& touch);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> clickHandler;
        bool eligibleForClick = true;
    };

    void Press(int pointerId, const Vector2& position);
    void Move(Pointer& pointer, const Vector2& position);
    void Release(int pointerId, const Vector2& position, bool canClick);
    void Select(GameObject* pressed);
    void ProcessMouse();
    void ProcessWheel();

    std::map<int, Pointer> _pointers;
    Ref<GameObject> _selected;
};

} // namespace engine
