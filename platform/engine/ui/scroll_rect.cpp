/*
 * Scrolls a content rectangle behind a viewport. Drags and wheel turns reach MoveContent as a
 * distance in viewport units, which becomes a change of normalised position; SetNormalizedPosition
 * clamps that and shifts the content's anchored position. Each step measures afresh through
 * AxisBounds, in the viewport's space. The setters don't invoke onValueChanged themselves:
 * LateUpdate finds changes by comparing snapshots.
 */
#include "platform/engine/ui/scroll_rect.hpp"

#include "platform/engine/core/object_remap.hpp"
#include "platform/engine/math/mathf.hpp"
#include "platform/engine/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Content that exceeds the view by no more than this counts as fitting, which also keeps the
// divisions by the hidden size away from zero.
constexpr float SIZE_EPSILON = 0.001f;

} // namespace

// Null when no viewport is set and the object has no RectTransform, so callers must check.
RectTransform* ScrollRect::ViewRect() const {
    return viewport ? viewport.get() : GetComponent<RectTransform>();
}

// Takes the extremes of all four corners, so rotated content is measured by its enclosing extent.
// Failure gives all zeros, which callers see as nothing hidden and so nothing to scroll.
ScrollRect::Bounds ScrollRect::AxisBounds(int axis) const {
    const RectTransform* view = ViewRect();
    if (!content || view == nullptr) {
        return {};
    }
    const Rect viewArea = view->rect();
    float low = 0.0f;
    float high = 0.0f;
    bool first = true;
    for (const Vector3& corner : content->GetWorldCorners()) {
        const float local = view->transform().InverseTransformPoint(corner)[axis];
        low = first ? local : std::min(low, local);
        high = first ? local : std::max(high, local);
        first = false;
    }
    // A view scaled to nothing (a popup starting to grow) has no inverse: nothing can be measured then.
    if (!std::isfinite(low) || !std::isfinite(high)) {
        return {};
    }
    return axis == 0 ? Bounds{low, high - low, viewArea.xMin(), viewArea.width}
                     : Bounds{low, high - low, viewArea.yMin(), viewArea.height};
}

// Content 300 long starting at -150 behind a view 100 long starting at -50 hides 200, so the
// position is (-50 + 150) / 200 = 0.5.
float ScrollRect::NormalizedPosition(int axis) const {
    const Bounds bounds = AxisBounds(axis);
    const float hidden = bounds.contentSize - bounds.viewSize;
    if (hidden <= SIZE_EPSILON) {
        return bounds.viewMin > bounds.contentMin ? 1.0f : 0.0f;
    }
    return (bounds.viewMin - bounds.contentMin) / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float position) {
    const Bounds bounds = AxisBounds(axis);
    const float hidden = bounds.contentSize - bounds.viewSize;
    if (!content || hidden <= SIZE_EPSILON) {
        return;
    }
    // In the same example, position 0.25 wants the content to start at -50 - 0.25 * 200 = -100, a
    // shift of 50 from -150.
    const float wantedMin = bounds.viewMin - Mathf::Clamp01(position) * hidden;
    Vector2 anchored = content->anchoredPosition();
    anchored[axis] += wantedMin - bounds.contentMin;
    content->SetAnchoredPosition(anchored);
}

float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedPosition(1);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedPosition(0);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalizedPosition(1, position);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetNormalizedPosition(0, position);
}

// There is no start point to remember, as OnDrag works from each event's delta alone.
void ScrollRect::OnBeginDrag(PointerEventData&) {}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    const RectTransform* view = ViewRect();
    if (view == nullptr) {
        return;
    }
    // At a scale of 2, a delta of 30 moves the content 15 units. A zero scale gives no movement
    // instead of a division by zero.
    const Vector3 scale = view->transform().lossyScale();
    // The content follows the finger, in the viewport's units.
    MoveContent({scale.x == 0.0f ? 0.0f : eventData.delta.x / scale.x,
                 scale.y == 0.0f ? 0.0f : eventData.delta.y / scale.y});
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    Vector2 turn = eventData.scrollDelta;
    // A view that scrolls one way only takes the wheel's larger turn for it.
    if (vertical && !horizontal && std::abs(turn.x) > std::abs(turn.y)) {
        turn = {0.0f, turn.x};
    } else if (horizontal && !vertical && std::abs(turn.y) > std::abs(turn.x)) {
        turn = {turn.y, 0.0f};
    }
    // Turning up shows what is above: the content goes down; turning right shows what is to the right.
    MoveContent(Vector2(-turn.x, -turn.y) * scrollSensitivity);
}

void ScrollRect::MoveContent(const Vector2& units) {
    if (!content) {
        return;
    }
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        const Bounds bounds = AxisBounds(axis);
        const float hidden = bounds.contentSize - bounds.viewSize;
        if (!axes[axis] || hidden <= SIZE_EPSILON || units[axis] == 0.0f) {
            continue;
        }
        // Moving the content up by d lowers the position by d over the hidden part.
        SetNormalizedPosition(axis, NormalizedPosition(axis) - units[axis] / hidden);
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) {}

ScrollRect::Snapshot ScrollRect::Take() const {
    return {content ? content->anchoredPosition() : Vector2::zero(), AxisBounds(0), AxisBounds(1)};
}

void ScrollRect::OnEnable() {
    _hasPrevious = false;
}

void ScrollRect::LateUpdate() {
    const Snapshot now = Take();
    const bool changed = _hasPrevious && now != _previous;
    // Stored before the event, so if a listener moves the content, the next frame sees a
    // difference and reports it too.
    _previous = now;
    _hasPrevious = true;
    if (changed) {
        onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::RemapReferences(const ObjectRemap& remap) {
    remap.Apply(content);
    remap.Apply(viewport);
}

} // namespace engine
