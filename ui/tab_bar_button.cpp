/*
 * Ties a tab button to the game state: a click sets the button's state, and the colour follows
 * from the state's change event, not from the click, so changes made elsewhere recolour it too.
 */
#include "ui/tab_bar_button.hpp"

#include "flow/game_state.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "toolbox/game_state_var.hpp"

namespace bw {

void TabBarButton::Start() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener([this] { GameState::SetState(state.get()); }, this);
    }
    if (GameStateVar* var = GameState::Var()) {
        var->AddOnChange(Action::Bind<&TabBarButton::UpdateColor>(this));
    }
    UpdateColor();
}

void TabBarButton::OnDestroy() {
    // At shutdown the game state may be destroyed first; then there is nothing to unsubscribe
    // from.
    if (GameState::IsAlive()) {
        if (GameStateVar* var = GameState::Var()) {
            var->RemoveOnChange(Action::Bind<&TabBarButton::UpdateColor>(this));
        }
    }
}

void TabBarButton::UpdateColor() {
    if (auto* image = GetComponent<engine::Image>()) {
        image->color = state && GameState::CurrentState() == state.get() ? onActiveColor : onInactiveColor;
    }
}

} // namespace bw
