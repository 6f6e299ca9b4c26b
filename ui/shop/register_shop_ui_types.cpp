/*
 * Makes the shop's component classes known by the names used in scene and template files, as
 * RegisterUiTypes does for the general UI. Each string must match those files, whatever the class
 * is called.
 */
#include "ui/shop/register_shop_ui_types.hpp"

#include "platform/engine/core/settings_table.hpp"
#include "ui/shop/order_confirmation_popup.hpp"
#include "ui/shop/order_feedback_popup.hpp"
#include "ui/shop/order_interaction_blocker.hpp"
#include "ui/shop/shop_item_setter.hpp"
#include "ui/shop/skin_button_controller.hpp"
#include "ui/shop/store_sheet.hpp"
#include "ui/shop/zarvo_iap_button.hpp"
#include "ui/shop/zarvo_order_button.hpp"

namespace bw {

void RegisterShopUiTypes() {
    // OrderInteractionBlocker searches its children for this type and listens to their order
    // events.
    engine::RegisterComponent<ZarvoOrderButton>("ZarvoOrderButton");
    engine::RegisterComponent<ZarvoIAPButton>("ZarvoIAPButton");
    engine::RegisterComponent<OrderInteractionBlocker>("OrderInteractionBlocker");
    engine::RegisterComponent<OrderFeedbackPopup>("OrderFeedbackPopup");
    engine::RegisterComponent<OrderConfirmationPopup>("OrderConfirmationPopup");
    engine::RegisterComponent<SkinButtonController>("SkinButtonController");
    engine::RegisterComponent<ShopItemSetter>("ShopItemSetter");
    engine::RegisterComponent<StoreSheet>("StoreSheet");
}

} // namespace bw
