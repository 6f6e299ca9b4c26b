/*
 * Checks how ZarvoIAPButton reacts to its product ID and to a tap: purchase buttons log a missing
 * or unknown product, and a restore button reports how many purchases it restored. The tests add
 * configured buttons to the shop, step the flow so the buttons can start, and read the captured
 * log.
 */
#include "tests/ui/shop/shop_fixture.hpp"
#include "ui/shop/zarvo_iap_button.hpp"

namespace bw::test {
namespace {

using engine::LogLevel;

class ZarvoIAPButtonTest : public ShopFixture {
protected:
    ZarvoIAPButton& AddStoreButton(ZarvoIAPButton::ButtonType type, const std::string& productId) {
        return AddConfigured<ZarvoIAPButton>("Store Button", [&](ZarvoIAPButton& button) {
            button.gameObject().AddComponent<engine::Button>();
            button.buttonType = type;
            button.productId = productId;
        });
    }
};

TEST_F(ZarvoIAPButtonTest, APurchaseButtonSaysWhenItsProductIsMissingOrUnknown) {
    AddStoreButton(ZarvoIAPButton::ButtonType::Purchase, "");
    AddStoreButton(ZarvoIAPButton::ButtonType::Purchase, "gems_pack_nine");
    AddStoreButton(ZarvoIAPButton::ButtonType::Purchase, "gems_pack_two");
    _flow->test.Step();
    EXPECT_EQ(_logs.Count(LogLevel::Error, "IAPButton productId is empty"), 1);
    EXPECT_EQ(
        _logs.Count(LogLevel::Warning, "The product catalog has no product with the ID \"gems_pack_nine\""),
        1);
    // This is the opening of the text counted above, so a total of one shows that neither the
    // empty ID nor "gems_pack_two" drew the catalog warning.
    EXPECT_EQ(_logs.Count(LogLevel::Warning, "The product catalog has no product with the ID"), 1);
}

TEST_F(ZarvoIAPButtonTest, ARestoreButtonListsTheEarlierPurchasesWhenTapped) {
    platform_sdk::StandInSettings::Current().storeAccount = "mia-store";
    ZarvoIAPButton& restore = AddStoreButton(ZarvoIAPButton::ButtonType::Restore, "gems_pack_one");
    _flow->test.Step();
    restore.GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(StepUntil([&] { return _logs.Count(LogLevel::Message, "Restored 0 store purchases") == 1; }));
}

} // namespace
} // namespace bw::test
