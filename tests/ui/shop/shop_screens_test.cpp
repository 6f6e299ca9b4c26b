/*
 * Plays purchases on the game's real screen files instead of objects built in code. SetUp
 * registers the types, points the loaders at the assets, places the feedback note and signs a
 * player up. Each test then places its screen, enters the matching state, clicks a tile and waits
 * for the backend's answer to reach the note, the confirmation and the cached ZarvoUser. Objects
 * are found by their path in the screen, so renaming or moving one in those files breaks the
 * lookups here.
 */
#include "flow/register_flow_types.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/sprite_catalogue.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "tests/ui/shop/shop_fixture.hpp"
#include "ui/register_ui_types.hpp"
#include "ui/shop/register_shop_ui_types.hpp"

#include <filesystem>

namespace bw::test {
namespace {

// Points into the source tree, so a change to the shipped screens is tested without copying them.
const std::filesystem::path ASSETS = std::filesystem::path(BW_SOURCE_DIR) / "assets";

// The game's own shop and prizes tabs and order note, as the screen generator writes them, against the
// local backend.
class ShopScreensTest : public AccountScreenFixture {
protected:
    void SetUp() override {
        AccountScreenFixture::SetUp();
        engine::RegisterEngineTypes();
        RegisterFlowTypes();
        RegisterUiTypes();
        RegisterShopUiTypes();
        // Both folders must be set before the first Place, which loads its file from them.
        engine::SpriteCatalogue::UseFolder(ASSETS);
        engine::Scenes().SetAssetFolder(ASSETS);
        engine::GameObject& ui = _flow->test.Create("UI");
        ui.AddComponent<engine::RectTransform>();
        ui.AddComponent<engine::Canvas>();
        // Place puts every screen under this canvas, so the pointer has to be set before the note
        // is placed.
        _ui = &ui;
        Place("ui/screens/order_feedback.json");
        SignUpSocially("lea@example.com", "lea");
    }

    // Loads the file as a template, puts a copy under the canvas and runs one frame so the copy's
    // components can start. EXPECT is used because a gtest ASSERT cannot return from a function
    // with a result.
    engine::GameObject& Place(const std::string& file) {
        engine::GameObject* screen = engine::Scenes().LoadTemplate(file);
        EXPECT_NE(screen, nullptr) << ::testing::PrintToString(engine::Scenes().problems());
        engine::GameObject& placed = engine::Instantiate(*screen, &_ui->transform());
        _flow->test.Step();
        return placed;
    }
    static engine::Text& Note() {
        return *engine::GameObject::Find("Order Feedback/Popup/Text")->GetComponent<engine::Text>();
    }
    static ZarvoOrderButton& Tile(const std::string& path) {
        engine::GameObject* tile = engine::GameObject::Find(path);
        EXPECT_NE(tile, nullptr) << path;
        return *tile->GetComponent<ZarvoOrderButton>();
    }
    void SetGems(int gems) {
        // The call sets both currencies, so the zips are passed back unchanged. The name must
        // match the player signed up in SetUp. The cached user only learns of the new balance
        // through the refresh below.
        SetBackendBalance(_folder / "backend.sqlite", "lea", gems, ZarvoUser::GetUser()->Zips);
        bool refreshed = false;
        _user->RefreshLocalUser([&] { refreshed = true; });
        ASSERT_TRUE(StepUntil([&] { return refreshed; }));
    }

    engine::GameObject* _ui = nullptr;
};

TEST_F(ShopScreensTest, AZipPackTappedInTheShopIsPaidWithGemsAndTheNoteThanksThePlayer) {
    Place("ui/screens/shop.json");
    GameState::SetState(GameState::ZarvoShop());
    // The condition is never true, so this simply lets half a second pass while the screen comes
    // in.
    StepUntil([] { return false; }, 0.5);
    ZarvoOrderButton& pack = Tile("Shop/Card/List/Content/Zip Packs Row 1/ZipsPackOne");
    const auto& blocker = *engine::GameObject::Find("Shop/Card")->GetComponent<engine::CanvasGroup>();

    engine::PointerEventData tap;
    pack.GetComponent<engine::Button>()->OnPointerClick(tap);
    // Checked with no frame after the click, so the shop must be blocked within the click itself.
    // The group turning interactable again then marks the end of the order.
    EXPECT_FALSE(blocker.interactable) << "the order is on its way";
    ASSERT_TRUE(StepUntil([&] { return blocker.interactable; })) << Errors();
    EXPECT_EQ(Note().text, "Thank you for your purchase!");
    // The cached balance may follow later than the note, so it gets its own wait.
    EXPECT_TRUE(StepUntil([] { return ZarvoUser::GetUser()->Zips == 20000; }));
    EXPECT_EQ(ZarvoUser::GetUser()->Gems, 0);

    pack.GetComponent<engine::Button>()->OnPointerClick(tap);
    // With 0 gems left the pack cannot be paid for, and the refusal must be in the note before
    // another frame runs.
    EXPECT_EQ(Note().text, "You can't buy this item");
}

TEST_F(ShopScreensTest, AnEthPrizeIsConfirmedByItsTitleAndTheConfirmationCloses) {
    GameStateSO& prizesState = _flow->test.world().activeScene().AddAsset<GameStateSO>("ZarvoPrizes");
    // Without this entry zarvoPlay would refuse the switch to the prizes state below.
    _flow->zarvoPlay->validNextStates.push_back(&prizesState);
    engine::GameObject& prizes = Place("ui/screens/prizes.json");
    // Exactly the price of the prize: the balance has to end at 0 once the order is through.
    SetGems(5000);
    GameState::SetState(&prizesState);
    StepUntil([] { return false; }, 0.5);
    Tile("Prizes/Card/List/Content/Ethereum Row 1/Eth50").GetComponent<engine::Button>()->onClick.Invoke();
    const auto& popup = *prizes.GetComponentInChildren<OrderConfirmationPopup>(true);
    engine::GameObject& confirmation = popup.popup->gameObject();
    ASSERT_TRUE(StepUntil([&] { return confirmation.activeSelf(); })) << Errors();
    EXPECT_EQ(popup.text->text, "Thank you for purchasing: ETH $50");
    EXPECT_TRUE(StepUntil([] { return ZarvoUser::GetUser()->Gems == 0; }));

    popup.closeButton->onClick.Invoke();
    // The window and its background are separate objects, so both must be gone within the two
    // seconds allowed.
    EXPECT_TRUE(
        StepUntil([&] { return !confirmation.activeSelf() && !popup.bg->gameObject().activeSelf(); }, 2.0));
}

} // namespace
} // namespace bw::test
