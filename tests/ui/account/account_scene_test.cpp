/*
 * Loads a scene from a JSON file and checks that the account screens come out wired: objects are
 * found by path, their settings are read and their references point at each other. It then runs a
 * registration through the loaded buttons, from the provider's button by way of the popup and the
 * form to a signed-in user. The types are registered first and one frame is stepped after the
 * load, before anything is inspected.
 */
#include "flow/register_flow_types.hpp"
#include "platform/engine/ui/sprite_sheet.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "tests/ui/account/account_screen_fixture.hpp"
#include "ui/account/account_buttons.hpp"
#include "ui/account/register_account_ui_types.hpp"
#include "ui/account/signup_wall_controller.hpp"
#include "ui/account/zarvo_auth_guard.hpp"
#include "ui/account/zarvo_register_form.hpp"
#include "ui/register_ui_types.hpp"

namespace bw::test {
namespace {

// The account screens as a scene file names them: types, settings and references between objects.
TEST_F(AccountScreenFixture, ASceneFileWiresTheAccountScreens) {
    // The scene file names component types, so they have to be registered before LoadInto looks
    // them up.
    engine::RegisterEngineTypes();
    RegisterFlowTypes();
    RegisterUiTypes();
    RegisterAccountUiTypes();
    engine::Scenes().SetAssetFolder(BW_TEST_DATA_DIR "/data");
    ASSERT_TRUE(engine::Scenes().LoadInto(_flow->test.world().activeScene(), "scenes/account_screens.json"))
        << ::testing::PrintToString(engine::Scenes().problems());
    _flow->test.Step();
    // Stops the test when an object is missing, because the lines below dereference the result of
    // Find without a check.
    for (const char* path :
         {"Sign In Body/Apple Button", "Sign In Body/Wallet Button", "Welcome", "HUD", "Register Form"}) {
        ASSERT_NE(engine::GameObject::Find(path), nullptr) << path;
    }

    const auto* apple =
        engine::GameObject::Find("Sign In Body/Apple Button")->GetComponent<ZarvoSignInButton>();
    EXPECT_EQ(apple->signInProvider, platform_sdk::Provider::APPLE);
    EXPECT_FALSE(engine::GameObject::Find("Sign In Body/Wallet Button")
                     ->GetComponent<ZarvoSignInButton>()
                     ->useWeb3Auth);

    const auto& wall = *engine::GameObject::Find("Welcome")->GetComponent<SignupWallController>();
    ASSERT_EQ(wall.slides.size(), 3u);
    EXPECT_EQ(wall.slides[2], engine::SpriteSheet::InlineIcons().Find("EpicLife"));
    // A fresh wall stands on slide 0 of 3, so there is nothing to the left and the right arrow is
    // on.
    EXPECT_EQ(wall.slide->sprite, wall.slides[0]);
    EXPECT_FALSE(wall.left->interactable);
    EXPECT_TRUE(wall.right->interactable);

    // Kept by reference and read again after the registration, when the same holder must have
    // become active.
    const auto& hud = *engine::GameObject::Find("HUD")->GetComponent<HudZarvoAuthGuard>();
    EXPECT_FALSE(hud.elementsHolder->activeSelf()) << "signed out";
    EXPECT_FALSE(hud.gemsButton->interactable);

    // The modal controller hands a registration to the form it names.
    platform_sdk::StandInSettings::Current().email = "sam@example.com";
    engine::GameObject::Find("Sign In Body/Apple Button")->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return Shown(Popup::Register); })) << Errors();
    const auto& form = *engine::GameObject::Find("Register Form")->GetComponent<ZarvoRegisterForm>();
    // The provider already gave the email, so the form hides that field and the username is the
    // only thing left to type.
    EXPECT_FALSE(form.emailInputField->gameObject().activeSelf());
    form.usernameInputField->SetText("sam");
    form.registerButton->onClick.Invoke();
    ASSERT_TRUE(SignedInAs("sam")) << Errors();
    EXPECT_TRUE(hud.elementsHolder->activeSelf());
    // The stored provider is the one the scene file set on the button, so the setting was used for
    // the login and not just loaded.
    EXPECT_EQ(ZarvoAuth::StoredProvider(), "APPLE");
}

} // namespace
} // namespace bw::test
