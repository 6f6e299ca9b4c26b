/*
 * Tests what the shop shows around a purchase: the confirmation window, the short feedback note
 * and the lock on skin buttons. ShopFixture supplies the shop, its blocker and the feedback popup,
 * and each test adds the confirmation or skin button it needs. Animations are advanced frame by
 * frame with StepSeconds, while orders and sign-ups go through the local backend and change the
 * static ZarvoUser that the skin button follows.
 */
#include "platform/engine/ui/button.hpp"
#include "tests/ui/shop/shop_fixture.hpp"
#include "ui/shop/order_confirmation_popup.hpp"
#include "ui/shop/skin_button_controller.hpp"

namespace bw::test {
namespace {

class ShopPopupsTest : public ShopFixture {
protected:
    // The text is a child of the popup, so it hides along with it. The background is a sibling and
    // must be shown and hidden separately, which is why the tests check both.
    OrderConfirmationPopup& MakeConfirmation() {
        return AddConfigured<OrderConfirmationPopup>(
            "Confirmation", [&](OrderConfirmationPopup& confirmation) {
                engine::GameObject& popup = Child(confirmation.gameObject(), "Popup");
                confirmation.popup = &popup.transform();
                confirmation.bg =
                    &Child(confirmation.gameObject(), "Background").AddComponent<engine::Image>();
                confirmation.text = &Child(popup, "Text").AddComponent<engine::Text>();
            });
    }
    // Takes 60 frames as one second. The extra frame makes up for the fraction the cast cuts off,
    // so 0.6 seconds become 36 + 1 = 37 frames.
    void StepSeconds(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) + 1; ++frame) {
            _flow->test.Step();
        }
    }
};

TEST_F(ShopPopupsTest, TheConfirmationThanksForThePrizeByItsTitleAndHidesAgain) {
    OrderConfirmationPopup& confirmation = MakeConfirmation();
    EXPECT_FALSE(confirmation.popup->gameObject().activeSelf());
    EXPECT_FALSE(confirmation.bg->gameObject().activeSelf());

    confirmation.Show(ZarvoOrder::Eth50);
    EXPECT_EQ(confirmation.text->text, "Thank you for purchasing: ETH $50");
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(confirmation.popup->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(confirmation.bg->color.a, 0.75f);

    confirmation.Hide();
    StepSeconds(0.6f);
    EXPECT_FALSE(confirmation.popup->gameObject().activeSelf());
    EXPECT_FALSE(confirmation.bg->gameObject().activeSelf());
}

TEST_F(ShopPopupsTest, AConfirmedPrizeShowsTheConfirmationWhenTheButtonAsksForIt) {
    SignUpSocially("jon@example.com", "jon");
    OrderConfirmationPopup& confirmation = MakeConfirmation();
    ZarvoOrderButton& skin = AddButton(ZarvoOrder::SkinLimited);
    // Filled in while the shop is still inactive; OpenShop then activates it and runs a frame,
    // which wires the button.
    skin.showConfirmationPopup = true;
    skin.orderConfirmationPopup = &confirmation;
    OpenShop();
    Tap(skin);
    // The order is answered some frames later, so the test steps until the popup turns active
    // instead of reading it right after the tap.
    ASSERT_TRUE(StepUntil([&] { return confirmation.popup->gameObject().activeSelf(); })) << Errors();
    EXPECT_EQ(confirmation.text->text, "Thank you for purchasing: Limited Exclusive Skin");
}

TEST_F(ShopPopupsTest, TheFeedbackPopsInAndShrinksAwayAfterTwoSeconds) {
    EXPECT_FLOAT_EQ(_feedback->popup->localScale().x, 0.0f);
    _feedback->Show("You can't buy this item", false);
    EXPECT_EQ(_feedback->popupBackground->color, _feedback->colorFailure);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(_feedback->popup->localScale().x, 1.0f);
    // 37 + 73 = 110 frames, about 1.83 seconds since Show, so the note must still be at full size.
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(_feedback->popup->localScale().x, 1.0f) << "still shown within the two seconds";
    // Another 43 frames bring it to 153, about 2.55 seconds, which leaves room for the shrinking
    // after the two seconds.
    StepSeconds(0.7f);
    EXPECT_FLOAT_EQ(_feedback->popup->localScale().x, 0.0f);
}

TEST_F(ShopPopupsTest, ASkinCanBeTappedOnlyBySignedInPlayers) {
    SkinButtonController& skin =
        AddConfigured<SkinButtonController>("Skin", [&](SkinButtonController& controller) {
            controller.gameObject().AddComponent<engine::Button>();
            controller.disabledImage = &Child(controller.gameObject(), "Disabled");
        });
    _flow->test.Step();
    const engine::Button& button = *skin.GetComponent<engine::Button>();
    EXPECT_FALSE(button.interactable);
    EXPECT_TRUE(skin.disabledImage->activeSelf());

    SignUpSocially("kim@example.com", "kim");
    EXPECT_TRUE(button.interactable);
    EXPECT_FALSE(skin.disabledImage->activeSelf());
    ZarvoUser::Logout();
    // No frame is stepped after Logout, so the button has to react to the log-out itself rather
    // than look at the user on its next update.
    EXPECT_FALSE(button.interactable) << "locked at the log-out, while the shop is open";
    EXPECT_TRUE(skin.disabledImage->activeSelf());
    // Switching the object off and on stands for closing and reopening the shop; the lock must
    // hold when the button is enabled again.
    skin.gameObject().SetActive(false);
    skin.gameObject().SetActive(true);
    EXPECT_FALSE(button.interactable) << "the shop opens again signed out";
    EXPECT_TRUE(skin.disabledImage->activeSelf());
}

} // namespace
} // namespace bw::test
