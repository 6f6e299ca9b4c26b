/*
 * Declares a store button whose buttonType, set before Start, decides whether it buys or restores.
 * Its two events carry the store's results for productId alone, so the order code on the same
 * object can listen here instead of filtering the store's announcements itself.
 */
#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/enum_entry.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/ui_event.hpp"
#include "platform/sdk/store.hpp"

#include <array>
#include <string>

namespace bw {

// The store's ready-made button: a purchase button buys its product when its order asks for it, a restore
// button lists the player's earlier store purchases when tapped.
class ZarvoIAPButton : public engine::Component {
public:
    enum class ButtonType { Purchase = 0, Restore = 1 };

    ButtonType buttonType = ButtonType::Purchase;
    std::string productId;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("buttonType", &ZarvoIAPButton::buttonType),
                             engine::Setting("productId", &ZarvoIAPButton::productId));

    engine::UIEvent<const platform_sdk::Product&> onPurchaseComplete;
    engine::UIEvent<const platform_sdk::Product&, const platform_sdk::PurchaseFailure&> onPurchaseFailed;

    void PurchaseProduct();
    void Restore();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Button* _button = nullptr;
    // Both ids hold a subscription only once _subscribed is true; before that they are default
    // values.
    platform_sdk::Store::SubscriptionId _completed{};
    platform_sdk::Store::SubscriptionId _failed{};
    bool _subscribed = false;
};

// The argument only picks the overload by its type. A new enumerator needs an entry here and a
// larger array size.
constexpr std::array<engine::EnumEntry<ZarvoIAPButton::ButtonType>, 2>
EnumEntries(ZarvoIAPButton::ButtonType) {
    return {{{ZarvoIAPButton::ButtonType::Purchase, "Purchase"},
             {ZarvoIAPButton::ButtonType::Restore, "Restore"}}};
}

} // namespace bw
