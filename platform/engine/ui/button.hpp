#pragma once

#include "platform/engine/ui/selectable.hpp"
#include "platform/engine/ui/ui_event.hpp"

namespace engine {

// A widget that runs its click handlers when a press is released on it without dragging away.
// A button that is not interactable (itself or through a canvas group) does not click.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace engine
