#include "platform/engine/input/device.hpp"
#include "platform/sdk/store.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "tests/app/game_screens_fixture.hpp"
#include "ui/shop/store_sheet.hpp"

namespace bw::test {
namespace {

using engine::UiDriver;

constexpr const char* SHOP_TAB = "UI/Tab Bar/Shop Tab";
constexpr const char* GEM_PACK = "UI/Shop/Card/List/Content/Gem Packs Row 1/GemsPackOne";
constexpr const char* SHEET_TITLE = "UI/Popups/Store Sheet/Body/Title";
constexpr const char* SHEET_PRICE = "UI/Popups/Store Sheet/Body/Price";
constexpr const char* BUY = "UI/Popups/Store Sheet/Body/Buy Button";
constexpr const char* CANCEL = "UI/Popups/Store Sheet/Body/Cancel Button";
constexpr const char* FEEDBACK = "UI/Popups/Order Feedback/Popup/Text";
// Long enough for a store that would buy by itself to have bought.
constexpr int UNANSWERED_FRAMES = 120;

// The game's shop with the store asking the player on its sheet, as in a window, the sheet and the shop
// pressed by a finger.
class StoreSheetTest : public GameScreensTest {
protected:
    void SetUp() override {
        GameScreensTest::SetUp();
        StoreSheet::AskThePlayer(true);
    }
    void TearDown() override {
        StoreSheet::AskThePlayer(false);
        GameScreensTest::TearDown();
    }

    // Taps the gem pack's tile; true once the store's sheet is there to press.
    bool TapTheGemPack() {
        return _ui->WaitReachable(GEM_PACK) && _ui->Press(GEM_PACK) &&
               _ui->WaitForAnswer([] { return UiDriver::CanReach(BUY); }, "the store's sheet") &&
               _ui->WaitReachable(BUY);
    }
    // The sheet went, the order failed with the store's message and the shop is free again.
    void ExpectCancelled(int gems) {
        EXPECT_TRUE(_ui->WaitText(FEEDBACK, platform_sdk::Store::CANCELLED_MESSAGE)) << _ui->error();
        EXPECT_TRUE(_ui->WaitReachable(GEM_PACK)) << _ui->error();
        EXPECT_FALSE(UiDriver::CanReach(BUY));
        EXPECT_EQ(Gems(), gems);
    }
    static int Gems() { return ZarvoUser::GetUser() != nullptr ? ZarvoUser::GetUser()->Gems : -1; }
};

TEST_F(StoreSheetTest, TheSheetWaitsForThePlayerWhoBuysOrCancelsWithTheButtonsOrTheBackKey) {
    StartGame(SignUp("google", "sheet@example.com", "sheeter"));
    const int gems = Gems();
    ASSERT_TRUE(_ui->WaitReachable(SHOP_TAB) && _ui->Press(SHOP_TAB)) << _ui->error();

    ASSERT_TRUE(TapTheGemPack()) << _ui->error();
    EXPECT_EQ(UiDriver::TextAt(SHEET_TITLE), "Gems x100");
    EXPECT_EQ(UiDriver::TextAt(SHEET_PRICE), "$1.00");
    _app->world().Step(UNANSWERED_FRAMES);
    EXPECT_TRUE(UiDriver::CanReach(BUY)) << "the store waits for the player";
    EXPECT_FALSE(UiDriver::CanReach(GEM_PACK)) << "the sheet lies over the shop";
    EXPECT_EQ(Gems(), gems);

    ASSERT_TRUE(_ui->Press(CANCEL)) << _ui->error();
    ExpectCancelled(gems);

    ASSERT_TRUE(TapTheGemPack()) << _ui->error();
    EXPECT_TRUE(engine::Application::BackPressed()) << "the sheet takes the back key";
    ExpectCancelled(gems);

    ASSERT_TRUE(TapTheGemPack()) << _ui->error();
    ASSERT_TRUE(_ui->Press(BUY)) << _ui->error();
    EXPECT_TRUE(_ui->WaitForAnswer([gems] { return Gems() == gems + 100; }, "the hundred gems"))
        << _ui->error();
    EXPECT_TRUE(_ui->WaitText(FEEDBACK, "Thank you for your purchase!")) << _ui->error();
    EXPECT_TRUE(_ui->WaitReachable(GEM_PACK)) << _ui->error();
}

} // namespace
} // namespace bw::test
