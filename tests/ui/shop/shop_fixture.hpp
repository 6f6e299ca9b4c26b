#pragma once

#include "platform/engine/ui/canvas_group.hpp"
#include "tests/sdk/shop/backend_balance.hpp"
#include "tests/ui/account/account_screen_fixture.hpp"
#include "ui/shop/order_feedback_popup.hpp"
#include "ui/shop/order_interaction_blocker.hpp"
#include "ui/shop/zarvo_order_button.hpp"

#include <string>

namespace bw::test {

// A shop against the local backend: the blocker over it with its loader, the feedback popup and the
// buttons a test adds under the blocker.
class ShopFixture : public AccountScreenFixture {
protected:
    void SetUp() override {
        AccountScreenFixture::SetUp();
        engine::GameObject& feedback = _flow->test.Create("Order Feedback");
        feedback.SetActive(false);
        _feedback = &feedback.AddComponent<OrderFeedbackPopup>();
        _feedback->popup = &Child(feedback, "Popup").transform();
        _feedback->popupBackground = &Child(feedback, "Background").AddComponent<engine::Image>();
        _feedback->text = &Child(feedback, "Text").AddComponent<engine::Text>();
        feedback.SetActive(true);

        _shop = &_flow->test.Create("Shop");
        _shop->SetActive(false);
        _shop->AddComponent<engine::RectTransform>();
        _shopGroup = &_shop->AddComponent<engine::CanvasGroup>();
        _blocker = &_shop->AddComponent<OrderInteractionBlocker>();
        _blocker->loader = &Child(*_shop, "Loader").AddComponent<Loader>();
    }

    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& child = _flow->test.Create(name, &parent.transform());
        child.AddComponent<engine::RectTransform>();
        return child;
    }

    // A button of the shop for `order`; the shop opens (and wires its buttons) with the next frame.
    ZarvoOrderButton& AddButton(ZarvoOrder order) {
        engine::GameObject& object = Child(*_shop, std::string(MemberName(order)));
        object.AddComponent<engine::Button>();
        ZarvoOrderButton& button = object.AddComponent<ZarvoOrderButton>();
        button.zarvoOrder = order;
        return button;
    }
    void OpenShop() {
        _shop->SetActive(true);
        _flow->test.Step();
    }
    static void Tap(ZarvoOrderButton& button) {
        engine::PointerEventData tap;
        button.GetComponent<engine::Button>()->OnPointerClick(tap);
    }

    // The backend's balance of the signed-in player, and the cached user refreshed to it.
    void SetBalance(int gems, int zips) {
        SetBackendBalance(_folder / "backend.sqlite",
                          std::string(ZarvoUser::GetUser()->Username.value_or("")), gems, zips);
        bool refreshed = false;
        _user->RefreshLocalUser([&] { refreshed = true; });
        ASSERT_TRUE(StepUntil([&] { return refreshed; }));
    }

    bool Blocked() const { return !_shopGroup->interactable && _blocker->loader->IsLoading(); }
    bool Free() const { return _shopGroup->interactable && !_blocker->loader->IsLoading(); }
    std::string FeedbackText() const { return _feedback->text->text; }
    bool FeedbackIsSuccess() const { return _feedback->popupBackground->color == _feedback->colorSuccess; }

    // The parameters of the product-analytics events of this name.
    std::vector<std::map<std::string, std::string>> Sent(const std::string& name) const {
        std::vector<std::map<std::string, std::string>> sent;
        for (const auto& event : platform_sdk::ProductAnalytics::Events()) {
            if (event.name == name) {
                sent.push_back(event.parameters);
            }
        }
        return sent;
    }

    OrderFeedbackPopup* _feedback = nullptr;
    engine::GameObject* _shop = nullptr;
    engine::CanvasGroup* _shopGroup = nullptr;
    OrderInteractionBlocker* _blocker = nullptr;
};

} // namespace bw::test
