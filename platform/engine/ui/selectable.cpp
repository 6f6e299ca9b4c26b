/*
 * Tracks whether a widget is held down and derives its look from that. Pointer events and
 * disabling go through SetPressed, which also swaps the sprite, while the tint is worked out on
 * request by TransitionColor.
 */
#include "platform/engine/ui/selectable.hpp"

#include "platform/engine/core/object_remap.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/graphic.hpp"
#include "platform/engine/ui/image.hpp"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

Color Selectable::TransitionColor() const {
    if (transition != Transition::ColorTint) {
        return Color::white();
    }
    // Tested before the pressed state, so a widget that stops being interactable while held shows
    // the disabled tint.
    if (!IsInteractable()) {
        return colors.disabledColor;
    }
    return _pressed ? colors.pressedColor : colors.normalColor;
}

void Selectable::OnPointerDown(PointerEventData&) {
    SetPressed(IsInteractable());
}

void Selectable::OnPointerUp(PointerEventData&) {
    SetPressed(false);
}

void Selectable::SetPressed(bool pressed) {
    // Stored ahead of the early return, because ColorTint depends on it though no sprite is
    // swapped.
    _pressed = pressed;
    auto* image = dynamic_cast<Image*>(targetGraphic.get());
    if (image == nullptr || transition != Transition::SpriteSwap) {
        return;
    }
    // Only the swap this widget made is undone, so a sprite someone else put there stays.
    if (pressed && pressedSprite) {
        image->overrideSprite = pressedSprite;
    } else if (!pressed && image->overrideSprite == pressedSprite) {
        image->overrideSprite = nullptr;
    }
}

void Selectable::RemapReferences(const ObjectRemap& remap) {
    remap.Apply(targetGraphic);
}

void Selectable::Awake() {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
}

} // namespace engine
