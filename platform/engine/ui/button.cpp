/*
 * Drops clicks that reach an inactive, disabled or non-interactable button.
 */
#include "platform/engine/ui/button.hpp"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

} // namespace engine
