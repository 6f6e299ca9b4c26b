/*
 * Computes a layout rectangle from anchors, pivot and size, and converts between the transform's
 * local position and a position measured from the anchors. rect() and AnchorReference() read the
 * parent's rectangle at each call, so changing one rectangle moves the reference of those below
 * it. The setters for anchors, pivot and size therefore go through ChangeKeepingChildren, which
 * restores anchored positions afterwards.
 */
#include "platform/engine/ui/rect_transform.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/transform.hpp"

#include <utility>
#include <vector>

namespace engine {
namespace {

// Every rectangle below `root`, parents before children, with its anchored position.
void CollectAnchoredPositions(const Transform& root, std::vector<std::pair<RectTransform*, Vector2>>& out) {
    for (Transform* child : root.children()) {
        if (auto* rect = child->gameObject().GetComponent<RectTransform>()) {
            out.emplace_back(rect, rect->anchoredPosition());
        }
        // Goes deeper even where a child has no rectangle. Grandchildren matter too, because a
        // stretched child changes size with its parent and so moves their references.
        CollectAnchoredPositions(*child, out);
    }
}

} // namespace

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 size = _sizeDelta;
    if (const RectTransform* parent = parentRect()) {
        const Rect parentArea = parent->rect();
        // The anchors' span takes a share of the parent and the size delta is added to it. With a
        // parent 200 wide, anchors at 0.25 and 0.75 and a delta of 20, the width is 120. Equal
        // anchors leave the delta as the size.
        size.x += parentArea.width * (_anchorMax.x - _anchorMin.x);
        size.y += parentArea.height * (_anchorMax.y - _anchorMin.y);
    }
    // The pivot is the local origin: a width of 100 with pivot 0.5 starts at -50.
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) {
        return Vector2::zero();
    }
    const Rect area = parent->rect();
    // The reference lies between the anchors at the pivot's fraction. For a parent spanning -100
    // to 100, anchors 0.25 and 0.75 with pivot 0 give u = 0.25 and a reference of -50.
    const float u = _anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x;
    const float v = _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y;
    return {area.x + area.width * u, area.y + area.height * v};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& local = transform().localPosition();
    return Vector2(local.x, local.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    const Vector2 local = AnchorReference() + position;
    // Layout sets x and y only; the depth is carried over.
    transform().SetLocalPosition({local.x, local.y, transform().localPosition().z});
}

// Positions are read before the change because they are derived from the old fields, then written
// back against the new ones. When a centred parent grows from 100 to 200 wide, a child anchored to
// its right edge moves from local x 50 to 100 while its anchored position stays 0.
template <class Change>
void RectTransform::ChangeKeepingChildren(Change&& change) {
    const Vector2 own = anchoredPosition();
    std::vector<std::pair<RectTransform*, Vector2>> below;
    CollectAnchoredPositions(transform(), below);
    std::forward<Change>(change)();
    SetAnchoredPosition(own);
    for (auto& [rect, position] : below) {
        rect->SetAnchoredPosition(position);
    }
}

void RectTransform::SetAnchorMin(const Vector2& anchorMin) {
    SetAnchors(anchorMin, _anchorMax);
}

void RectTransform::SetAnchorMax(const Vector2& anchorMax) {
    SetAnchors(_anchorMin, anchorMax);
}

void RectTransform::SetAnchors(const Vector2& anchorMin, const Vector2& anchorMax) {
    ChangeKeepingChildren([&] {
        _anchorMin = anchorMin;
        _anchorMax = anchorMax;
    });
}

void RectTransform::SetPivot(const Vector2& pivot) {
    ChangeKeepingChildren([&] { _pivot = pivot; });
}

void RectTransform::SetSizeDelta(const Vector2& sizeDelta) {
    ChangeKeepingChildren([&] { _sizeDelta = sizeDelta; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* parent = parentRect();
    // Without a parent rectangle the area is zero, so the delta becomes the requested size.
    const Rect parentArea = parent ? parent->rect() : Rect{};
    Vector2 delta = _sizeDelta;
    if (axis == Axis::Horizontal) {
        // The inverse of the sum in rect(): for a size of 120 in a parent 200 wide with anchors
        // half its width apart, the delta is 20.
        delta.x = size - parentArea.width * (_anchorMax.x - _anchorMin.x);
    } else {
        delta.y = size - parentArea.height * (_anchorMax.y - _anchorMin.y);
    }
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect area = rect();
    const Transform& t = transform();
    // The order is bottom left, top left, top right, bottom right in local space.
    return {t.TransformPoint({area.xMin(), area.yMin(), 0.0f}),
            t.TransformPoint({area.xMin(), area.yMax(), 0.0f}),
            t.TransformPoint({area.xMax(), area.yMax(), 0.0f}),
            t.TransformPoint({area.xMax(), area.yMin(), 0.0f})};
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    const Transform& t = transform();
    // The point is given this transform's depth and brought into local space, so the plain
    // rectangle test there also covers a moved or scaled object.
    const Vector3 local = t.InverseTransformPoint({screenPoint.x, screenPoint.y, t.position().z});
    return rect().Contains({local.x, local.y});
}

} // namespace engine
