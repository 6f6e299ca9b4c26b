#include "platform/engine/ui/selectable.hpp"

#include "platform/engine/core/object_remap.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/graphic.hpp"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

Color Selectable::TransitionColor() const {
    if (transition == Transition::None) {
        return Color::white();
    }
    if (!IsInteractable()) {
        return colors.disabledColor;
    }
    return _pressed ? colors.pressedColor : colors.normalColor;
}

void Selectable::OnPointerDown(PointerEventData&) {
    _pressed = IsInteractable();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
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
