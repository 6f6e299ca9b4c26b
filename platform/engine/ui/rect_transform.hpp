#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"

#include <array>

namespace engine {

// An axis-aligned rectangle: corner (x, y) and size, y up.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so a point on the border of two widgets hits both.
    bool Contains(const Vector2& point) const {
        return point.x >= x && point.x <= xMax() && point.y >= y && point.y <= yMax();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The layout rectangle of a widget inside its parent's rectangle. Anchors (0..1 of the parent's
// size) say which part of the parent the widget follows; the pivot (0..1 of its own size) is the
// point that sits at the anchored position. The game object's transform carries the result: its
// local position is the pivot's place in the parent, so tweens of the transform move the widget
// and the anchored position reads them back.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    const Vector2& anchorMin() const { return _anchorMin; }
    const Vector2& anchorMax() const { return _anchorMax; }
    const Vector2& pivot() const { return _pivot; }
    const Vector2& sizeDelta() const { return _sizeDelta; }
    // The pivot's offset from the anchors' reference point in the parent.
    Vector2 anchoredPosition() const;

    // Changing the rectangle keeps the anchored positions of everything below it, so children with
    // stretching anchors follow their parent's new size.
    void SetAnchorMin(const Vector2& anchorMin);
    void SetAnchorMax(const Vector2& anchorMax);
    void SetAnchors(const Vector2& anchorMin, const Vector2& anchorMax);
    void SetPivot(const Vector2& pivot);
    void SetSizeDelta(const Vector2& sizeDelta);
    void SetAnchoredPosition(const Vector2& position);
    // Gives the rectangle this width or height whatever its anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in its own local space, the pivot at the origin.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right, in world space (screen pixels on a canvas).
    std::array<Vector3, 4> GetWorldCorners() const;
    // Whether a point on the screen falls inside the rectangle as the transforms place it.
    bool ContainsScreenPoint(const Vector2& screenPoint) const;

    // The rectangle of the parent object, none at the top of a canvas.
    RectTransform* parentRect() const;

private:
    Vector2 AnchorReference() const;
    template <class Change>
    void ChangeKeepingChildren(Change&& change);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};

public:
    // A scene places the pivot through the object's transform (its local position).
    static constexpr auto Settings = MakeSettings(
        Setting("anchorMin", &RectTransform::_anchorMin), Setting("anchorMax", &RectTransform::_anchorMax),
        Setting("pivot", &RectTransform::_pivot), Setting("sizeDelta", &RectTransform::_sizeDelta));
};

} // namespace engine
