#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/ui/pointer_events.hpp"
#include "platform/engine/ui/ui_event.hpp"

namespace engine {

class RectTransform;

// A scroll view: the content rectangle moves behind the viewport when dragged or when the mouse wheel
// turns over it (scrollSensitivity units a notch, turning up shows what is above), held inside it
// (no overshoot, no inertia). Normalised positions run from 0 (bottom or left end) to 1 (top or
// right end). onValueChanged runs after the frame's updates whenever the content moved or either
// rectangle changed size since the previous frame, whoever moved it; the first frame after enabling
// only takes note of where things are.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // the scroll view's own rectangle when not set
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 40.0f;
    UIEvent<Vector2> onValueChanged;
    static constexpr auto Settings = MakeSettings(
        Setting("content", &ScrollRect::content), Setting("viewport", &ScrollRect::viewport),
        Setting("horizontal", &ScrollRect::horizontal), Setting("vertical", &ScrollRect::vertical),
        Setting("scrollSensitivity", &ScrollRect::scrollSensitivity));

    float verticalNormalizedPosition() const;
    float horizontalNormalizedPosition() const;
    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    // Moves the content to a position, clamped to 0..1.
    void SetVerticalNormalizedPosition(float position);
    void SetHorizontalNormalizedPosition(float position);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void RemapReferences(const ObjectRemap& remap) override;

private:
    struct Bounds {
        float contentMin = 0.0f;
        float contentSize = 0.0f;
        float viewMin = 0.0f;
        float viewSize = 0.0f;
        friend bool operator==(const Bounds&, const Bounds&) = default;
    };
    struct Snapshot {
        Vector2 contentPosition;
        Bounds x;
        Bounds y;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };

    RectTransform* ViewRect() const;
    // Content and viewport extents along an axis (0 x, 1 y), in the viewport's space.
    Bounds AxisBounds(int axis) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float position);
    Snapshot Take() const;
    // Moves the content by `units` of the viewport along each enabled axis, held inside the viewport.
    void MoveContent(const Vector2& units);

    Snapshot _previous;
    bool _hasPrevious = false;
};

} // namespace engine
