/*
 * Swaps the two panels by one flag: ShowTab sets both panels and both buttons together, and the
 * button listeners only call it with true or false.
 */
#include "ui/account/zarvo_player_info_tab_controller.hpp"

#include "platform/engine/core/game_object.hpp"

namespace bw {

void ZarvoPlayerInfoTabController::ShowTab(bool general) {
    if (generalTabPanel) {
        generalTabPanel->SetActive(general);
    }
    if (walletTabPanel) {
        walletTabPanel->SetActive(!general);
    }
    if (generalTabButton) {
        // ShowTab(true) turns the general button off and the wallet button on, so the open tab
        // can't be pressed again.
        generalTabButton->interactable = !general;
    }
    if (walletTabButton) {
        walletTabButton->interactable = general;
    }
}

void ZarvoPlayerInfoTabController::OnEnable() {
    if (generalTabButton) {
        generalTabButton->onClick.AddListener([this] { ShowTab(true); }, this);
    }
    if (walletTabButton) {
        walletTabButton->onClick.AddListener([this] { ShowTab(false); }, this);
    }
}

void ZarvoPlayerInfoTabController::OnDisable() {
    if (generalTabButton) {
        // Removal goes by owner, as the lambdas can't be compared.
        generalTabButton->onClick.RemoveListeners(this);
    }
    if (walletTabButton) {
        walletTabButton->onClick.RemoveListeners(this);
    }
}

} // namespace bw
