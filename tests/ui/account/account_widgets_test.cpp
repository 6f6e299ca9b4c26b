/*
 * Checks the smaller account widgets one by one: the welcome slides and their swipe, the wallet
 * tabs, the rarity arrows, the retry button, the copy button and the wallet's transport log. Each
 * is wired while its object is inactive, then switched on and driven by clicks, pointer events or
 * stepped frames. The slide and swipe tests walk a table in which each row starts from the state
 * the row before left behind. The retry tests swap the backend address between a closed port and
 * the local backend.
 */
#include "flow/register_flow_types.hpp"
#include "platform/engine/core/instantiator.hpp"
#include "platform/engine/input/input.hpp"
#include "sdk/account/zarvo_auth.hpp"
#include "tests/common/closed_port.hpp"
#include "tests/ui/account/account_screen_fixture.hpp"
#include "ui/account/check_internet_button.hpp"
#include "ui/account/copy_address_to_clipboard.hpp"
#include "ui/account/register_account_ui_types.hpp"
#include "ui/account/signup_wall_controller.hpp"
#include "ui/account/wallet_transport_listener.hpp"
#include "ui/account/zarvo_auth_guard.hpp"
#include "ui/account/zarvo_player_info_tab_controller.hpp"

namespace bw::test {
namespace {

using engine::Vector2;

class AccountWidgetsTest : public AccountScreenFixture {
protected:
    // The welcome slides with `count` pictures named "Slide1"...
    SignupWallController& MakeSlides(int count) {
        // The pictures carry nothing but a name, which is what Picture() reads back to tell which
        // slide is on show.
        return AddConfigured<SignupWallController>("Welcome", [&](SignupWallController& wall) {
            wall.slide = &_flow->test.Add<engine::Image>("Slide");
            wall.left = &_flow->test.Add<engine::Button>("Left");
            wall.right = &_flow->test.Add<engine::Button>("Right");
            for (int i = 1; i <= count; ++i) {
                auto picture = std::make_shared<engine::Sprite>();
                picture->name = "Slide" + std::to_string(i);
                wall.slides.push_back(std::move(picture));
            }
        });
    }
    // Needs a wall with at least one picture that has already put it on its image, since the
    // sprite is dereferenced unchecked.
    static std::string Picture(const SignupWallController& wall) { return wall.slide->sprite->name; }
    static bool ImageShown(const SignupWallController& wall) { return wall.slide->gameObject().activeSelf(); }
};

TEST_F(AccountWidgetsTest, ThreeSlidesNextHidesTheImagePastTheLastAndPreviousDoesNotShowItAgain) {
    SignupWallController& wall = MakeSlides(3);
    _flow->test.Step();
    EXPECT_TRUE(Shown(Popup::SignIn));
    EXPECT_EQ(Picture(wall), "Slide1");
    EXPECT_FALSE(wall.left->interactable);

    // One click and the state expected after it; `picture` is checked even while the image is
    // hidden.
    struct Press {
        bool next;
        int index;
        bool imageShown;
        const char* picture;
        bool leftOn, rightOn;
    };
    // With three pictures the index runs from 0 to 3, where 3 means past the last. Two presses
    // reach Slide3 at index 2, and the third moves to 3, hides the image and turns the right arrow
    // off while the sprite stays Slide3. Going back gives index 2 and turns the right arrow on
    // again, but the image stays hidden.
    const Press presses[] = {
        {true, 1, true, "Slide2", true, true},
        {true, 2, true, "Slide3", true, true},
        {true, 3, false, "Slide3", true, false},
        {true, 3, false, "Slide3", true, false}, // a fourth does nothing
        {false, 2, false, "Slide3", true, true},
    };
    for (const Press& press : presses) {
        (press.next ? wall.right : wall.left)->onClick.Invoke();
        EXPECT_EQ(wall.currentSlide(), press.index);
        EXPECT_EQ(ImageShown(wall), press.imageShown) << press.index;
        EXPECT_EQ(Picture(wall), press.picture) << press.index;
        EXPECT_EQ(wall.left->interactable, press.leftOn) << press.index;
        EXPECT_EQ(wall.right->interactable, press.rightOn) << press.index;
    }
    EXPECT_TRUE(Shown(Popup::SignIn)) << "the sign-in popup stays under the slides";
}

TEST_F(AccountWidgetsTest, ASwipeShorterThanAFifthOfTheScreenChangesNothing) {
    // The swipe threshold is a share of the screen width: a fifth of 1000 is 200 pixels, which the
    // first two rows below straddle.
    engine::Screen::SetSize(1000, 2000);
    SignupWallController& wall = MakeSlides(3);
    SignupWallSlidesSwipe& swipe = AddConfigured<SignupWallSlidesSwipe>(
        "Swipe", [&](SignupWallSlidesSwipe& s) { s.controller = &wall; });
    _flow->test.Step();
    // Plays a whole drag through the three handlers without stepping frames: begin, one move to
    // the midpoint, end. The height stays at 500, so the movement is purely horizontal.
    auto drag = [&](float fromX, float toX) {
        engine::PointerEventData data;
        data.position = Vector2(fromX, 500);
        swipe.OnBeginDrag(data);
        data.position = Vector2((fromX + toX) / 2, 500);
        swipe.OnDrag(data);
        data.position = Vector2(toX, 500);
        swipe.OnEndDrag(data);
    };
    struct Swipe {
        float fromX, toX;
        int index;
    };
    // The rows share one wall. 800 to 601 is 199 pixels and leaves index 0, 800 to 599 is 201 and
    // moves to 1, and 200 to 900 moves back to 0, where the same drag again has nowhere further to
    // go.
    const Swipe swipes[] = {
        {800, 601, 0}, // 199 px to the left: too short
        {800, 599, 1}, // to the left: next
        {200, 900, 0}, // to the right: previous
        {200, 900, 0}, // not below the first
        {100, 399, 0}, // too short to the right
    };
    for (const Swipe& s : swipes) {
        drag(s.fromX, s.toX);
        EXPECT_EQ(wall.currentSlide(), s.index) << s.fromX << " -> " << s.toX;
    }
}

TEST_F(AccountWidgetsTest, TheTabsShowOnePanelAndPressItsButtonIn) {
    ZarvoPlayerInfoTabController& tabs =
        AddConfigured<ZarvoPlayerInfoTabController>("Tabs", [&](ZarvoPlayerInfoTabController& t) {
            t.generalTabButton = &_flow->test.Add<engine::Button>("General");
            t.walletTabButton = &_flow->test.Add<engine::Button>("Wallet");
            t.generalTabPanel = &_flow->test.Create("General Panel");
            t.walletTabPanel = &_flow->test.Create("Wallet Panel");
        });
    _flow->test.Step();
    // Exactly one panel is active, and the button of the open tab is the one that cannot be
    // pressed.
    auto expectGeneral = [&](bool general) {
        EXPECT_EQ(tabs.generalTabPanel->activeSelf(), general);
        EXPECT_EQ(tabs.walletTabPanel->activeSelf(), !general);
        EXPECT_EQ(tabs.generalTabButton->interactable, !general);
        EXPECT_EQ(tabs.walletTabButton->interactable, general);
    };
    // The general tab is open after the first frame, before any click.
    expectGeneral(true);
    tabs.walletTabButton->onClick.Invoke();
    expectGeneral(false);
    tabs.generalTabButton->onClick.Invoke();
    expectGeneral(true);
}

TEST_F(AccountWidgetsTest, TheRarityArrowsShowOnlyToASignedInPlayerOnTheCompetitionTab) {
    RarityArrowsAuthGuard& guard = AddConfigured<RarityArrowsAuthGuard>(
        "Rarity Arrows", [&](RarityArrowsAuthGuard& g) { g.arrowsHolder = &_flow->test.Create("Arrows"); });
    _flow->test.Step();
    EXPECT_FALSE(guard.arrowsHolder->activeSelf());
    SignUpSocially("amy@example.com", "amy");
    EXPECT_FALSE(guard.arrowsHolder->activeSelf()) << "signed in, on the home tab";
    // Being signed in was not enough on the home tab; the competition state is the second
    // condition.
    GameState::SetState(GameState::ZarvoCompete());
    // The guard is switched off and on so that it looks at the game state again. The log-out below
    // needs no such help, as the arrows vanish at once.
    guard.gameObject().SetActive(false);
    guard.gameObject().SetActive(true);
    EXPECT_TRUE(guard.arrowsHolder->activeSelf());
    ZarvoUser::Logout();
    EXPECT_FALSE(guard.arrowsHolder->activeSelf());
}

TEST_F(AccountWidgetsTest, RetryWhileTheBackendIsUnreachableShakesAndKeepsThePopupThenClosesItOnceReachable) {
    CheckInternetButton* retry = nullptr;
    engine::GameObject& object = _flow->test.Create("Retry Button");
    object.SetActive(false);
    engine::Button& button = object.AddComponent<engine::Button>();
    retry = &object.AddComponent<CheckInternetButton>();
    retry->loader = &_flow->test.Add<Loader>("Loader");
    object.SetActive(true);
    PopupSingleton::Show(Popup::LostConnection);
    _flow->test.Step();
    // Taken before the first click, as the point from which the shake is measured.
    const engine::Vector3 rest = object.transform().position();

    // An address where nothing listens makes the check fail without depending on a real network.
    const bwtest::ClosedPort closed;
    PointTheGameAt(closed.url());
    button.onClick.Invoke();
    EXPECT_TRUE(retry->loader->IsLoading());
    // The loader stays up for at least a second even when the connection is refused quickly, so at
    // 0.9 seconds it must still be running.
    _flow->test.StepRealSeconds(0.9);
    EXPECT_TRUE(retry->loader->IsLoading()) << "the check takes a second";
    float shaken = 0.0f;
    ASSERT_TRUE(_flow->test.StepUntil([&] { return !retry->loader->IsLoading(); }, 600));
    // A single frame could catch the button close to its resting place, so the largest distance
    // over 40 frames is kept.
    for (int frame = 0; frame < 40; ++frame) {
        _flow->test.Step();
        shaken = std::max(shaken, (object.transform().position() - rest).magnitude());
    }
    EXPECT_GT(shaken, 1.0f);
    // The shake moves up to 10 units on each axis, so the farthest corner is 10 times the square
    // root of 3, about 17.32. The small extra absorbs float rounding.
    EXPECT_LE(shaken, 10.0f * std::sqrt(3.0f) + 1e-3f);
    EXPECT_TRUE(Shown(Popup::LostConnection));
    // The failed check is also recorded as the application's reachability, and the successful one
    // below has to clear it.
    EXPECT_EQ(engine::Application::internetReachability(), engine::NetworkReachability::NotReachable);

    // From here the same button and popup go through the successful path.
    PointTheGameAt(_backend->ApiUrl());
    _flow->test.StepRealSeconds(0.5); // the shake ends where it began
    button.onClick.Invoke();
    ASSERT_TRUE(_flow->test.StepUntil([&] { return !retry->loader->IsLoading(); }, 600));
    EXPECT_FALSE(Shown(Popup::LostConnection));
    EXPECT_NE(engine::Application::internetReachability(), engine::NetworkReachability::NotReachable);
}

TEST_F(AccountWidgetsTest, ACopiedRetryButtonShowsTheCopysLoaderAndClosesThePopupOnceReachable) {
    RegisterFlowTypes(); // the settings tables that point a copy's references inside the copy
    RegisterAccountUiTypes();
    engine::GameObject& body = _flow->test.Create("Body");
    // The original is built inactive and never switched on; only its copy runs.
    body.SetActive(false);
    engine::GameObject& retryObject = _flow->test.Create("Retry Button", &body.transform());
    retryObject.AddComponent<engine::Button>();
    CheckInternetButton& original = retryObject.AddComponent<CheckInternetButton>();
    // The loader is a sibling of the button under the copied body. The reference between them
    // therefore has both ends inside the copy and can be pointed at the new loader.
    engine::GameObject& loaderObject = _flow->test.Create("Loader", &body.transform());
    original.loader = &loaderObject.AddComponent<Loader>();

    engine::GameObject& copy = engine::Instantiate(body);
    copy.SetActive(true);
    auto* retry = copy.transform().Find("Retry Button")->gameObject().GetComponent<CheckInternetButton>();
    ASSERT_NE(retry, nullptr) << Errors();
    // Compares identities: a reference still pointing at the original's loader would be non-null
    // too, but wrong.
    ASSERT_EQ(retry->loader.get(), copy.transform().Find("Loader")->gameObject().GetComponent<Loader>());
    PopupSingleton::Show(Popup::LostConnection);
    _flow->test.Step();

    PointTheGameAt(_backend->ApiUrl());
    retry->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(retry->loader->IsLoading());
    // The click on the copy must leave the original's loader alone.
    EXPECT_FALSE(original.loader->IsLoading());
    ASSERT_TRUE(_flow->test.StepUntil([&] { return !retry->loader->IsLoading(); }, 600));
    EXPECT_FALSE(Shown(Popup::LostConnection));
}

TEST_F(AccountWidgetsTest, CopyPutsTheShownAddressOnTheClipboardAndCountsIt) {
    engine::GameObject& object = _flow->test.Create("Copy Address Button");
    object.SetActive(false);
    engine::Button& button = object.AddComponent<engine::Button>();
    CopyAddressToClipboard& copy = object.AddComponent<CopyAddressToClipboard>();
    copy.text = &_flow->test.Add<engine::Text>("Address");
    // Mixed upper and lower case, so the comparison below also shows that the text is copied
    // without changing a letter.
    copy.text->text = "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed";
    object.SetActive(true);
    button.onClick.Invoke();
    EXPECT_EQ(engine::Application::systemCopyBuffer(), "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed");
    EXPECT_EQ(EventNames().back(), "copiedWalletAddress");
}

TEST_F(AccountWidgetsTest, TheWalletsTransportNotificationsAreLogged) {
    // Added before the login starts, so that the first connect notification is not missed.
    AddConfigured<WalletTransportListener>("Wallet Listener", [](WalletTransportListener&) {});
    _auth->LoginMetamask();
    ASSERT_TRUE(StepUntil([&] {
        // Matches the start of the event only, because more text can follow its name.
        return std::any_of(_events.begin(), _events.end(),
                           [](const std::string& e) { return e.starts_with("registrationRequested"); });
    })) << Errors();
    // The connect is asked for exactly once. Requests and successes have lower bounds instead, two
    // for the successes, as connecting and signing each report one.
    EXPECT_EQ(_logs.Count(engine::LogLevel::Message, "OnMetaMaskConnectRequest called"), 1);
    EXPECT_GE(_logs.Count(engine::LogLevel::Message, "OnMetaMaskRequest called"), 1);
    EXPECT_GE(_logs.Count(engine::LogLevel::Message, "OnMetaMaskSuccess called"), 2)
        << "connected, then signed";
    EXPECT_EQ(_logs.Count(engine::LogLevel::Message, "OnMetaMaskFailure called"), 0);
}

} // namespace
} // namespace bw::test
