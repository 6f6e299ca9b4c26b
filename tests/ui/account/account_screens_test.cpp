/*
 * Drives a whole account screen through its buttons: sign-up, log-out, restart, deletion, errors
 * and the profile page. The fixture builds a form, the modal controller, two guards, an enabler,
 * the welcome slides and an error label on top of the popups, and each test then clicks and looks
 * at which popups are shown and which parts are unlocked. Logins and deletions finish some frames
 * later, so tests wait for a popup, an event or an error before they check. Log-out and the
 * profile page are checked at once.
 */
#include "tests/ui/account/account_screen_fixture.hpp"
#include "ui/account/account_buttons.hpp"
#include "ui/account/signup_wall_controller.hpp"
#include "ui/account/zarvo_auth_error_text_listener.hpp"
#include "ui/account/zarvo_auth_guard.hpp"
#include "ui/account/zarvo_auth_modals_controller.hpp"
#include "ui/account/zarvo_profile_info_controller.hpp"

namespace bw::test {
namespace {

// The account popups, the welcome slides and the guards of the home screen, driven through their
// buttons against the local backend.
class AccountScreensTest : public AccountScreenFixture {
protected:
    // The popups come from the base SetUp and must exist before BuildScreen, because the welcome
    // slides open the sign-in popup.
    void SetUp() override {
        AccountScreenFixture::SetUp();
        BuildScreen();
    }

    // Kept apart from SetUp so that a test can call it again after a restart. It sets each of the
    // six pointers anew, so later checks read the new objects and not those of the earlier start.
    void BuildScreen() {
        engine::TestWorld& test = _flow->test;
        // Built first, because the modal controller below is handed _form while it is being
        // configured.
        _form = &AddConfigured<ZarvoRegisterForm>("Register Form", [&](ZarvoRegisterForm& form) {
            form.registerButton = &test.Add<engine::Button>("Register Button");
            form.usernameInputField = &test.Add<engine::InputField>("Username Field");
            form.emailInputField = &test.Add<engine::InputField>("Email Field");
            form.emailError = &test.Create("Email Error");
            form.loader = &test.Add<Loader>("Loader");
        });
        AddConfigured<ZarvoAuthModalsController>(
            "Modals", [&](ZarvoAuthModalsController& m) { m.registerForm = _form; });
        _hud = &AddConfigured<HudZarvoAuthGuard>("HUD", [&](HudZarvoAuthGuard& hud) {
            hud.elementsHolder = &test.Create("Elements");
            hud.notifButton = &test.Add<engine::Button>("Notifications Button");
            hud.zipsButton = &test.Add<engine::Button>("Zips Button");
            hud.gemsButton = &test.Add<engine::Button>("Gems Button");
        });
        _tabs = &AddConfigured<TabBarZarvoAuthGuard>("Tab Bar", [&](TabBarZarvoAuthGuard& tabs) {
            tabs.shopButton = &test.Add<engine::Button>("Shop Tab");
            tabs.prizesButton = &test.Add<engine::Button>("Prizes Tab");
            tabs.playButton = &test.Add<engine::Button>("Play Tab");
            tabs.competeButton = &test.Add<engine::Button>("Compete Tab");
        });
        _enabler = &AddConfigured<SignedUpEnabler>("Enabler", [&](SignedUpEnabler& enabler) {
            enabler.objectToEnable = &test.Create("Signed Up Only");
        });
        // No pictures are added to the slides here; these tests look only at whether the slide
        // image is active.
        _wall = &AddConfigured<SignupWallController>("Welcome", [&](SignupWallController& wall) {
            wall.slide = &test.Add<engine::Image>("Slide");
            wall.left = &test.Add<engine::Button>("Left");
            wall.right = &test.Add<engine::Button>("Right");
        });
        // There is nothing to configure on the text. Its listener is added afterwards to the same
        // object, so the label is already there when the listener arrives.
        _errorText = &AddConfigured<engine::Text>("Error Text", [](engine::Text&) {});
        _errorText->gameObject().AddComponent<ZarvoAuthErrorTextListener>();
        // One frame lets the new components start before a test reads their state.
        test.Step();
    }

    // A button carrying `T`, as the scene makes them: the button first, then its component.
    template <class T>
    engine::Button& MakeButton(const std::string& name) {
        // Unlike AddConfigured, this leaves the object active, so `T` is added to a running
        // object. Settings of `T` can still be changed on the result, as long as that happens
        // before the click.
        engine::GameObject& object = _flow->test.Create(name);
        engine::Button& button = object.AddComponent<engine::Button>();
        object.AddComponent<T>();
        return button;
    }

    // Whether the guarded parts show the player as signed in (or, with false, as signed out).
    void ExpectGuards(bool signedIn) {
        EXPECT_EQ(_hud->elementsHolder->activeSelf(), signedIn);
        // The list holds the addresses of the seven button fields, so one loop covers both guards.
        // The button's name in the message tells which one disagrees.
        for (auto* button : {&_hud->notifButton, &_hud->zipsButton, &_hud->gemsButton, &_tabs->shopButton,
                             &_tabs->prizesButton, &_tabs->playButton, &_tabs->competeButton}) {
            EXPECT_EQ((*button)->interactable, signedIn) << (*button)->gameObject().name;
        }
    }

    // These point at components of the test world and own nothing. They are null until BuildScreen
    // has run.
    ZarvoRegisterForm* _form = nullptr;
    HudZarvoAuthGuard* _hud = nullptr;
    TabBarZarvoAuthGuard* _tabs = nullptr;
    SignedUpEnabler* _enabler = nullptr;
    SignupWallController* _wall = nullptr;
    engine::Text* _errorText = nullptr;
};

TEST_F(AccountScreensTest, ASignUpThroughTheButtonsUnlocksTheScreenAndALogOutLocksItAgain) {
    ExpectGuards(false);
    EXPECT_FALSE(_enabler->objectToEnable->activeSelf());
    EXPECT_TRUE(Shown(Popup::SignIn)) << "the welcome slides open the sign-in popup";
    EXPECT_TRUE(_wall->slide->gameObject().activeSelf());

    engine::Button& google = MakeButton<ZarvoSignInButton>("Google");
    platform_sdk::StandInSettings::Current().email = "gil@example.com";
    google.onClick.Invoke();
    // The login takes some frames. Once the register popup is up, the sign-in popup must be gone,
    // as one replaces the other.
    ASSERT_TRUE(StepUntil([&] { return Shown(Popup::Register); })) << Errors();
    EXPECT_FALSE(Shown(Popup::SignIn));
    EXPECT_FALSE(_form->emailInputField->gameObject().activeSelf()) << "the login network gave the email";

    _form->usernameInputField->SetText("gil");
    _form->registerButton->onClick.Invoke();
    ASSERT_TRUE(SignedInAs("gil")) << Errors();
    EXPECT_FALSE(Shown(Popup::Register));
    ExpectGuards(true);
    EXPECT_TRUE(_enabler->objectToEnable->activeSelf());

    // Opened by hand so that the log-out has a popup to close.
    PopupSingleton::Show(Popup::Profile);
    // The checks after this click step no frames: logging out locks the guards, closes the profile
    // and brings the slides back straight away.
    MakeButton<ZarvoLogOutButton>("Log Out").onClick.Invoke();
    EXPECT_FALSE(ZarvoAuth::IsLogged());
    EXPECT_FALSE(Shown(Popup::Profile));
    ExpectGuards(false);
    EXPECT_TRUE(Shown(Popup::SignIn)) << "the slides come back after a log-out";
    EXPECT_TRUE(_wall->slide->gameObject().activeSelf());
    // The enabler looks again when it is enabled again (a log-out returns to the home panel).
    _enabler->gameObject().SetActive(false);
    _enabler->gameObject().SetActive(true);
    EXPECT_FALSE(_enabler->objectToEnable->activeSelf());
}

TEST_F(AccountScreensTest, AStoredSignInUnlocksTheScreenAtTheNextStart) {
    SignUpSocially("hal@example.com", "hal");
    // The restart keeps the store and the backend, so the sign-in written by the sign-up is found
    // again. As in SetUp, the popups are made before the screen.
    RestartWithPopups();
    BuildScreen();
    ASSERT_TRUE(ZarvoAuth::IsLogged());
    ExpectGuards(true);
    // With a user already signed in, the welcome slides neither show their image nor open the
    // sign-in popup.
    EXPECT_FALSE(Shown(Popup::SignIn));
    EXPECT_FALSE(_wall->slide->gameObject().activeSelf());
}

TEST_F(AccountScreensTest, ADeletionRequestOpensItsPopupAndTheConfirmationDeletesTheAccount) {
    SignUpSocially("kim@example.com", "kim");
    // This button only opens the confirmation. The account is deleted by the second button.
    MakeButton<ZarvoDeleteRequestButton>("Delete Request").onClick.Invoke();
    EXPECT_TRUE(Shown(Popup::DeleteAccount));
    MakeButton<ZarvoDeleteAccountButton>("Delete").onClick.Invoke();
    // The click only starts the deletion, so the popup and the guards are checked after the
    // log-out that ends it.
    ASSERT_TRUE(StepUntil([&] { return Saw("loggedOut"); }));
    EXPECT_FALSE(Shown(Popup::DeleteAccount));
    ExpectGuards(false);

    // The name is free again: the account is gone on the backend.
    SignUpSocially("kim2@example.com", "kim");
}

TEST_F(AccountScreensTest, AnAuthErrorIsShownInTheErrorLabel) {
    // This text is not an address, and the login is expected to end in an error instead of a
    // registration.
    platform_sdk::StandInSettings::Current().email = "no email";
    engine::Button& apple = MakeButton<ZarvoSignInButton>("Apple");
    // Set after the button was made but before it is clicked, so the click finds Apple as its
    // provider.
    apple.GetComponent<ZarvoSignInButton>()->signInProvider = platform_sdk::Provider::APPLE;
    apple.onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return !_errors.empty(); }));
    // The label must hold the latest error word for word. The next check looks for a part of the
    // text, so that two empty strings could not pass.
    EXPECT_EQ(_errorText->text, _errors.back());
    EXPECT_NE(_errorText->text.find("Web3Auth"), std::string::npos);
}

TEST_F(AccountScreensTest, TheProfileShowsTheUserAndTheProviderAndCountsTheVisit) {
    SignUpSocially("liv@example.com", "liv");
    // The labels are filled as the object becomes active, so they are read without stepping a
    // frame.
    ZarvoProfileInfoController& profile =
        AddConfigured<ZarvoProfileInfoController>("Profile Info", [&](ZarvoProfileInfoController& p) {
            p.usernameTitleText = &_flow->test.Add<engine::Text>("Title");
            p.usernameInputText = &_flow->test.Add<engine::Text>("Name");
            p.signedInText = &_flow->test.Add<engine::Text>("Signed In");
            p.ethText = &_flow->test.Add<engine::Text>("Eth");
        });
    EXPECT_EQ(profile.usernameTitleText->text, "liv");
    EXPECT_EQ(profile.usernameInputText->text, "liv");
    EXPECT_EQ(profile.signedInText->text, "Signed in with GOOGLE.");
    EXPECT_EQ(profile.ethText->text, ZarvoUser::GetUser()->Wallet->Address.value_or(""));
    // The line above turns a missing address into an empty text, so it would also pass with no
    // address on either side. This check rules that out.
    EXPECT_FALSE(profile.ethText->text.empty());
    EXPECT_EQ(EventNames().back(), "visitedProfile");
}

TEST_F(AccountScreensTest, SignedOutTheProfileChangesNothing) {
    // Counted before the controller exists, so that a visit sent at its first enabling would be
    // noticed as well.
    const std::size_t sent = platform_sdk::ProductAnalytics::Events().size();
    ZarvoProfileInfoController& profile =
        AddConfigured<ZarvoProfileInfoController>("Profile Info", [&](ZarvoProfileInfoController& p) {
            p.signedInText = &_flow->test.Add<engine::Text>("In");
        });
    // The text is written after the first enabling, so the object is switched off and on again to
    // run the controller over it. Signed out, it must leave the text alone and send no event.
    profile.signedInText->text = "authored";
    profile.gameObject().SetActive(false);
    profile.gameObject().SetActive(true);
    EXPECT_EQ(profile.signedInText->text, "authored");
    EXPECT_EQ(platform_sdk::ProductAnalytics::Events().size(), sent);
}

} // namespace
} // namespace bw::test
