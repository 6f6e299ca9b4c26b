/*
 * Loads a screen from a test scene file and plays one session on it: a panel slides in, a tap
 * opens the settings popup, a link is followed, and the popup is closed by the back press and then
 * by its cross. The types must be registered and the asset folder set before the load. The steps
 * build on each other, so moving one changes what the later ones find.
 */
#include "flow/register_flow_types.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/input/device.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "tests/platform/engine/ui/ui_fixture.hpp"
#include "toolbox/game_state_so.hpp"
#include "ui/canvas_animator.hpp"
#include "ui/popup_singleton.hpp"
#include "ui/rect_transform_min_max_scaler.hpp"
#include "ui/register_ui_types.hpp"

namespace bw {
namespace {

class UiSceneTest : public engine::test::UiFixture {
protected:
    ~UiSceneTest() override { engine::Application::Reset(); }
};

// The kit's components as a scene file names them: a panel waiting for its state, a button opening the
// settings popup, the popup's version label, a social link and the cross that closes it.
TEST_F(UiSceneTest, AScreenFileWiresPanelsPopupsAndWidgetsByTheirNames) {
    // The file names its components by type, so all three sets must be registered before it is
    // loaded.
    engine::RegisterEngineTypes();
    RegisterFlowTypes();
    RegisterUiTypes();
    // Set before the load because the version label checked below shows this 2.0.1.
    engine::Application::SetIdentity("com.zarvo.breezeway", "2.0.1");
    engine::Scenes().SetAssetFolder(BW_TEST_DATA_DIR "/data");
    ASSERT_TRUE(engine::Scenes().LoadInto(headless.world().activeScene(), "scenes/popup_screen.json"))
        << ::testing::PrintToString(engine::Scenes().problems());
    Frame();

    // Inactive objects are found from an active parent.
    auto& home = *engine::GameObject::Find("UI")
                      ->transform()
                      .Find("Home")
                      ->gameObject()
                      .GetComponent<CanvasAnimator>();
    EXPECT_TRUE(home.IsInitialized()) << "woken by the initializer";
    EXPECT_FALSE(home.gameObject().activeSelf());
    // Raises the enter event on the state asset itself, without a switch through GameState.
    headless.world().activeScene().FindAsset<GameStateSO>("ZarvoPlay")->RaiseOnEnter();
    // Read before time advances: the panel starts at a positive x and must arrive at 0 within the
    // 0.3 seconds that follow.
    EXPECT_GT(home.transform().localPosition().x, 0.0f) << "comes in from the right";
    headless.StepRealSeconds(0.3);
    EXPECT_EQ(home.transform().localPosition().x, 0.0f);
    engine::Transform& button = *home.transform().GetChild(0);
    EXPECT_GT(button.localScale().x, 1.0f) << "its child's animation plays";

    Tap({0, 300});
    EXPECT_TRUE(PopupSingleton::IsShown(Popup::Setting));
    headless.StepRealSeconds(0.3);
    const engine::GameObject& body = *engine::GameObject::Find("UI/Popups/Settings/Body");
    // 1000 / 2000 is 0.5, and divided by 9 / 16 = 0.5625 that is about 0.889.
    const float scale = 1000.0f / 2000.0f / RectTransformMinMaxScaler::REFERENCE_RATIO;
    EXPECT_NEAR(body.transform().localScale().x, scale, 1e-3) << "a screen narrower than 9:16";
    EXPECT_EQ(
        engine::GameObject::Find("UI/Popups/Settings/Body/Version Text")->GetComponent<engine::Text>()->text,
        "v2.0.1 - b12");
    // Positions inside the body shrink with it, so the link at -200 is tapped at about -178.
    Tap({0, -200 * scale});
    EXPECT_EQ(engine::Application::Backend().openedUrls,
              std::vector<std::string>{"https://discord.gg/breezeway"});
    EXPECT_TRUE(engine::Application::BackPressed());
    EXPECT_FALSE(PopupSingleton::IsShown(Popup::Setting));

    // Opened again, the cross in its corner closes it.
    Tap({0, 300});
    // The cross is only at its scaled place once the pop has ended, so the tap waits for it.
    headless.StepRealSeconds(0.3);
    ASSERT_TRUE(PopupSingleton::IsShown(Popup::Setting));
    Tap({0, 200 * scale});
    EXPECT_FALSE(PopupSingleton::IsShown(Popup::Setting));
}

} // namespace
} // namespace bw
