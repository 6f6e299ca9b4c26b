/*
 * Makes a click pause the application; an object without a button component is left unwired.
 */
#include "ui/pause_button.hpp"

#include "platform/engine/input/device.hpp"
#include "platform/engine/ui/button.hpp"

namespace bw {

void PauseButton::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener([] { engine::Application::SetPaused(true); }, this);
    }
}

} // namespace bw
