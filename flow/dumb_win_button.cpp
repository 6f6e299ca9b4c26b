/*
 * Makes a click on this object's button end the level. The component passes itself as the
 * listener's owner, which lets OnDestroy remove what Awake added; without a button, both do
 * nothing.
 */
#include "flow/dumb_win_button.hpp"

#include "flow/zarvo_game_manager.hpp"
#include "platform/engine/math/random.hpp"
#include "platform/engine/ui/button.hpp"

namespace bw {

void DumbWinButton::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener([this] { Win(); }, this);
    }
}

void DumbWinButton::OnDestroy() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.RemoveListeners(this);
    }
}

void DumbWinButton::Win() {
    ZarvoGameManager::EndLevel(engine::Random::Range(0, 100));
}

} // namespace bw
