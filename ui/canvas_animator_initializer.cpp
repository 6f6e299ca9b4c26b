/*
 * Sets the active state of the panels below it, inactive ones included, once in Awake.
 */
#include "ui/canvas_animator_initializer.hpp"

#include "platform/engine/core/game_object.hpp"
#include "ui/canvas_animator.hpp"

namespace bw {

void CanvasAnimatorInitializer::Awake() {
    for (CanvasAnimator* panel : gameObject().GetComponentsInChildren<CanvasAnimator>(true)) {
        if (panel->startVisible) {
            panel->gameObject().SetActive(true);
        } else {
            // A panel whose Awake has not finished is activated so that it can run; one already
            // initialized is switched off.
            panel->gameObject().SetActive(!panel->IsInitialized());
        }
    }
}

} // namespace bw
