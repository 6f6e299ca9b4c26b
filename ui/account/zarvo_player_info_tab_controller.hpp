/*
 * Declares the component that switches the profile between two panels. The listeners live from
 * OnEnable to OnDisable, while the choice of tab lives only in the states of the panels and
 * buttons, since no field holds it.
 */
#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/button.hpp"

namespace bw {

// The profile's two tabs, general and wallet: one panel shown, its button pressed in (non-interactive).
class ZarvoPlayerInfoTabController : public engine::Component {
public:
    engine::Ref<engine::Button> generalTabButton;
    engine::Ref<engine::Button> walletTabButton;
    engine::Ref<engine::GameObject> generalTabPanel;
    engine::Ref<engine::GameObject> walletTabPanel;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("generalTabButton", &ZarvoPlayerInfoTabController::generalTabButton),
        engine::Setting("walletTabButton", &ZarvoPlayerInfoTabController::walletTabButton),
        engine::Setting("generalTabPanel", &ZarvoPlayerInfoTabController::generalTabPanel),
        engine::Setting("walletTabPanel", &ZarvoPlayerInfoTabController::walletTabPanel));

    // True opens the general tab, false the wallet tab; unset refs are skipped.
    void ShowTab(bool general);

protected:
    // General is the first tab; OnEnable picks none, so enabling again leaves the last choice.
    void Start() override { ShowTab(true); }
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace bw
