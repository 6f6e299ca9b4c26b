/*
 * Answers whether a point hits a graphic and how opaque it is drawn, looking up its rectangle,
 * canvas and canvas groups at each call instead of keeping them.
 */
#include "platform/engine/ui/graphic.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>(true);
}

bool Graphic::IsHitBy(const Vector2& screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) {
        return false;
    }
    const Canvas* on = canvas();
    const RectTransform* area = rectTransform();
    // The null tests come first, so a graphic without a canvas or rectangle is simply not hit.
    return on != nullptr && area != nullptr && on->IsShown() && CanvasGroup::AllowsRaycasts(gameObject()) &&
           area->ContainsScreenPoint(screenPoint);
}

Color Graphic::DrawnColor() const {
    Color drawn = color;
    drawn.a *= CanvasGroup::AlphaFor(gameObject());
    return drawn;
}

} // namespace engine
