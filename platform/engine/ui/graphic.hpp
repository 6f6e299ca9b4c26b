#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"

namespace engine {

class Canvas;
class RectTransform;

// Something drawn on a canvas inside its layout rectangle: the base of images and labels. A graphic
// with raycastTarget set catches touches inside its rectangle; a soft-masked one is faded out at the edges
// of the scroll view that clips it, instead of being cut hard.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    bool softMasked = false;
    static constexpr auto Settings =
        MakeSettings(Setting("color", &Graphic::color), Setting("raycastTarget", &Graphic::raycastTarget),
                     Setting("softMasked", &Graphic::softMasked));

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object, none when it is not on a canvas.
    Canvas* canvas() const;
    // Whether a touch at this screen point hits it now: active, on a shown canvas, not behind a
    // canvas group that lets touches through, and inside the rectangle.
    bool IsHitBy(const Vector2& screenPoint) const;
    // The colour it is drawn with: its own, faded by the canvas groups above it.
    Color DrawnColor() const;
};

} // namespace engine
