#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/input/device.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/sdk/store.hpp"

#include <functional>
#include <utility>

namespace bw {

class PopupController;

// The app store's sheet over the game in a window: the product's title and price with a Buy and a Cancel
// button, through which the player approves a store purchase or cancels it (the back key cancels too). Its
// popup controller, on the same object, brings it in and out.
class StoreSheet : public engine::Component {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Button> cancelButton;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("title", &StoreSheet::title), engine::Setting("price", &StoreSheet::price),
        engine::Setting("buyButton", &StoreSheet::buyButton),
        engine::Setting("cancelButton", &StoreSheet::cancelButton));

    // With true, every store purchase from now on waits for the player on the scene's sheet; with false the
    // store approves by itself again.
    static void AskThePlayer(bool ask);

    // Shows the sheet for `product`; `decide` hears true for Buy, false for Cancel. A purchase still asked
    // about is cancelled.
    void Ask(const platform_sdk::Product& product, std::function<void(bool)> decide);
    bool IsAsking() const { return static_cast<bool>(_decide); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Decide(bool buy);
    void StopHearingBack();

    // The scene's sheet, while there is one.
    static inline StoreSheet* s_current = nullptr;
    PopupController* _popup = nullptr;
    std::function<void(bool)> _decide;
    engine::Application::SubscriptionId _backPressed = 0;
};

} // namespace bw
