/*
 * Checks how popups open, close, replay and answer the back press, through the static calls of
 * PopupSingleton and directly on a PopupController. The fixture builds a manager with three popups
 * under one canvas. Tests then show or hide a popup, advance real time through the headless engine
 * and read the body's scale and the background's alpha, so each reading depends on the steps
 * before it. The closing test runs without the fixture, in a world of its own that ends before the
 * back press.
 */
#include "platform/engine/core/transform.hpp"
#include "platform/engine/input/device.hpp"
#include "platform/engine/time/time.hpp"
#include "tests/platform/engine/ui/ui_fixture.hpp"
#include "ui/popup_singleton.hpp"
#include "ui/rect_transform_min_max_scaler.hpp"

#include <string>

namespace bw {
namespace {

using engine::GameObject;
using engine::Vector3;

// The popups of the scene under one canvas, each with a background and a body, and the popup manager.
class PopupTest : public engine::test::UiFixture {
protected:
    PopupTest() {
        GameObject& managerObject = GameObject::Create("Popups");
        // The manager stays inactive until its popups are assigned, so it wakes with them in
        // place. Popup::Register gets none, which a later test relies on.
        managerObject.SetActive(false);
        manager = &managerObject.AddComponent<PopupSingleton>();
        manager->settingPopup = &MakePopup("Settings");
        manager->profilePopup = &MakePopup("Profile");
        manager->lostConnectionPopup = &MakePopup("Lost Connection");
        managerObject.SetActive(true);
    }
    ~PopupTest() override { engine::Application::Reset(); }

    PopupController& MakePopup(const std::string& name, bool scaledBody = false) {
        GameObject& object = GameObject::Create(name, &canvas->transform());
        object.SetActive(false);
        PopupController& popup = object.AddComponent<PopupController>();
        popup.background = &MakeWidget<engine::Image>("Background", popup, {0, 0});
        GameObject& body = MakeRect("Body", popup, {0, 0}, {400, 600}).gameObject();
        // The scaler joins the body while the popup is still inactive, so it is already there when
        // the popup wakes.
        if (scaledBody) {
            body.AddComponent<RectTransformMinMaxScaler>();
        }
        popup.body = &body;
        object.SetActive(true);
        return popup;
    }

    // The x scale serves as the progress of the pop: 0 when closed, and 1 when fully open on a
    // body without a scaler.
    static float BodyScale(const PopupController& popup) { return popup.body->transform().localScale().x; }
    static float Shade(const PopupController& popup) { return popup.background->color.a; }

    PopupSingleton* manager = nullptr;
};

TEST_F(PopupTest, APopupStartsClosedAndPopsInOverADarkenedScreenOnRealTime) {
    PopupController& popup = *manager->settingPopup;
    EXPECT_FALSE(popup.body->activeSelf());
    EXPECT_FALSE(popup.background->gameObject().activeSelf());

    // At time scale 0 scaled time stands still, so the pop can only advance if it runs on real
    // time.
    engine::Time::SetTimeScale(0.0f); // the game is paused
    PopupSingleton::Show(Popup::Setting);
    headless.StepRealSeconds(0.1);
    EXPECT_GT(BodyScale(popup), 0.0f);
    EXPECT_GT(Shade(popup), 0.0f);
    // Together with the 0.1 above this makes 0.3 seconds, by which the pop and the fade must be
    // over.
    headless.StepRealSeconds(0.2);
    EXPECT_NEAR(BodyScale(popup), 1.0f, 1e-4);
    EXPECT_NEAR(Shade(popup), PopupController::BACKGROUND_ALPHA, 1e-4);
    EXPECT_EQ(popup.background->color.r, 0.0f) << "black";
    EXPECT_TRUE(PopupSingleton::IsShown(Popup::Setting));

    PopupSingleton::Hide(Popup::Setting);
    // IsShown turns false as soon as Hide is called, while the body and background are only
    // checked as inactive after the closing animation.
    EXPECT_FALSE(PopupSingleton::IsShown(Popup::Setting));
    headless.StepRealSeconds(0.3);
    EXPECT_FALSE(popup.body->activeSelf());
    EXPECT_FALSE(popup.background->gameObject().activeSelf());
    EXPECT_NEAR(BodyScale(popup), 0.0f, 1e-4);
}

TEST_F(PopupTest, ShowingTwiceReplaysThePopInFromNothing) {
    PopupController& popup = *manager->lostConnectionPopup;
    PopupSingleton::Show(Popup::LostConnection);
    headless.StepRealSeconds(0.3);
    // The first pop has to be finished, or a drop back to 0 would prove nothing about the replay.
    ASSERT_NEAR(BodyScale(popup), 1.0f, 1e-4);
    PopupSingleton::Show(Popup::LostConnection);
    // Read before any time passes, so Show itself must put the scale and the alpha back to 0.
    EXPECT_EQ(BodyScale(popup), 0.0f);
    EXPECT_EQ(Shade(popup), 0.0f);
    headless.StepRealSeconds(0.05);
    EXPECT_LT(BodyScale(popup), 0.9f) << "a fresh pop-in, not the first one's end";
    headless.StepRealSeconds(0.25);
    EXPECT_NEAR(BodyScale(popup), 1.0f, 1e-4);
}

TEST_F(PopupTest, ShowAfterHideBeginsCancelsTheClosing) {
    PopupController& popup = *manager->profilePopup;
    PopupSingleton::Show(Popup::Profile);
    headless.StepRealSeconds(0.3);
    PopupSingleton::Hide(Popup::Profile);
    // Stops partway through the closing. A hide is over within 0.3 seconds, so the 0.4 seconds
    // after the second Show run past the moment the first hide would have switched the body off.
    headless.StepRealSeconds(0.1);
    PopupSingleton::Show(Popup::Profile);
    headless.StepRealSeconds(0.4);
    EXPECT_TRUE(popup.body->activeSelf()) << "the hide's end must not close the popup opened again";
    EXPECT_NEAR(BodyScale(popup), 1.0f, 1e-4);
}

TEST_F(PopupTest, AValueOutsideTheEnumOrAPopupTheSceneLacksDoesNothing) {
    // Two values with no enumerator behind them, then a real one for which the fixture assigned no
    // popup.
    for (Popup popup : {static_cast<Popup>(42), static_cast<Popup>(-1), Popup::Register}) {
        PopupSingleton::Show(popup);
        EXPECT_FALSE(PopupSingleton::IsShown(popup));
        PopupSingleton::Hide(popup);
    }
    // Gives an animation started by mistake the time to show up in the checks below.
    headless.StepRealSeconds(0.3);
    for (PopupController* popup : {manager->settingPopup.get(), manager->profilePopup.get()}) {
        EXPECT_FALSE(popup->IsOpen());
        EXPECT_FALSE(popup->body->activeSelf());
    }
    EXPECT_FALSE(PopupSingleton::HideTopmost());
}

TEST_F(PopupTest, BackPressClosesTheTopmostOpenPopupThenNothing) {
    PopupSingleton::Show(Popup::Setting);
    PopupSingleton::Show(Popup::LostConnection);
    PopupSingleton::Show(Popup::Profile);
    manager->lostConnectionPopup->Hide(); // closed by its own button, not through the manager
    headless.StepRealSeconds(0.3);

    // Shown in the order Setting, LostConnection, Profile, so the first press closes Profile. The
    // second must pass over LostConnection, already closed, and reach Setting; the third finds
    // nothing and returns false.
    EXPECT_TRUE(engine::Application::BackPressed());
    EXPECT_FALSE(PopupSingleton::IsShown(Popup::Profile));
    EXPECT_TRUE(PopupSingleton::IsShown(Popup::Setting));
    EXPECT_TRUE(engine::Application::BackPressed()) << "skips the popup already closed";
    EXPECT_FALSE(PopupSingleton::IsShown(Popup::Setting));
    EXPECT_FALSE(engine::Application::BackPressed()) << "nothing open: the press is left to the pause";
}

TEST_F(PopupTest, ABodyWithAScalerPopsToTheScreensScale) {
    engine::Screen::SetSize(1080, 2340);
    PopupController& popup = MakePopup("Scaled", true);
    popup.Show();
    headless.StepRealSeconds(0.3);
    // 1080 / 2340 is about 0.4615, and divided by 9 / 16 = 0.5625 that gives 0.8205, so the pop
    // ends there instead of at 1.
    EXPECT_NEAR(BodyScale(popup), 0.8205f, 1e-3);
    EXPECT_EQ(popup.body->transform().localScale().z, 1.0f);
}

} // namespace
} // namespace bw

namespace bw {
namespace {

// The inner block destroys the world, and the manager with it, before the back press. A handler
// left behind in the static Application would then be called on a manager that no longer exists.
TEST(PopupSingletonLifetime, AManagerGoneWithItsWorldNoLongerTakesBackPresses) {
    {
        engine::TestWorld world;
        world.Add<PopupSingleton>("Popups");
        world.Step();
    }
    EXPECT_FALSE(engine::Application::BackPressed());
    // There is no fixture destructor here to reset the static state.
    engine::Application::Reset();
}

} // namespace
} // namespace bw
