/*
 * Drives the game's screens by pressing elements found by path, then checks that game state,
 * popups, stored variables and analytics follow. Tests start with StartGame, usually with a
 * SignUp, and then go through the _ui driver: wait until a button is reachable, press it, check
 * the state at once and the visible result through a wait, since panels may need some frames and
 * the backend some time. Steps that later ones depend on use ASSERT_, so the test ends there. Two
 * tests start the game twice, one to see that settings are kept, the other to act as a second
 * device.
 */
#include "app/breezeway/screen_opener.hpp"
#include "flow/game_state.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/selectable.hpp"
#include "platform/sdk/product_analytics.hpp"
#include "sdk/account/zarvo_auth.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "tests/app/game_screens_fixture.hpp"
#include "toolbox/typed_vars.hpp"
#include "ui/canvas_animator.hpp"
#include "ui/notifications/notification_entry.hpp"
#include "ui/popup_singleton.hpp"

#include <filesystem>

namespace bw::test {
namespace {

using engine::UiDriver;

constexpr const char* NOTIFICATION_LIST = "UI/Popups/Notifications/Body/List/Content";
constexpr const char* BELL = "UI/HUD/Notifications Button";
constexpr const char* NOTIFICATIONS_EMPTY = "UI/Popups/Notifications/Body/Empty Text";

// A panel counts as shown only if its object exists, has a CanvasAnimator, is active in the
// hierarchy and is not flagged hidden. A mistyped path therefore reads as hidden; the tab test
// guards against that by expecting each of its panels to be shown once.
bool PanelShown(const std::string& path) {
    const engine::GameObject* panel = UiDriver::Find(path);
    const CanvasAnimator* animator = panel != nullptr ? panel->GetComponent<CanvasAnimator>() : nullptr;
    return animator != nullptr && panel->activeInHierarchy() && !animator->isHidden;
}

TEST_F(GameScreensTest, TheTabBarsFourButtonsMoveBetweenTheFourStatesAndThePanelsFollow) {
    StartGame(SignUp("google", "tabs@example.com", "tabby"));
    ASSERT_TRUE(ZarvoAuth::IsLogged()) << "the tabs are locked for a signed-out player";
    struct Tab {
        const char* button;
        // Holds the getter rather than its result, so the expected state is asked for at the
        // moment of comparison.
        GameStateSO* (*state)();
        const char* panel;
    };
    const Tab tabs[] = {
        {"UI/Tab Bar/Shop Tab", &GameState::ZarvoShop, "UI/Shop"},
        {"UI/Tab Bar/Prizes Tab", &GameState::ZarvoPrizes, "UI/Prizes"},
        {"UI/Tab Bar/Compete Tab", &GameState::ZarvoCompete, "UI/Compete"},
        {"UI/Tab Bar/Play Tab", &GameState::ZarvoPlay, "UI/Home"},
    };
    const auto& events = platform_sdk::ProductAnalytics::Events();
    // The start and sign-up may already have sent events; only those from this index on belong to
    // the presses. With 5 sent before, the scan below starts at index 5. It relies on `events`
    // being a live reference that grows meanwhile.
    const std::size_t sentBefore = events.size();
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.button);
        ASSERT_TRUE(_ui->WaitReachable(tab.button) && _ui->Press(tab.button)) << _ui->error();
        EXPECT_EQ(GameState::CurrentState(), tab.state());
        EXPECT_TRUE(_ui->WaitUntil(
            [&tab, &tabs] {
                // The pressed tab's panel must be shown and the other three hidden, all in the
                // same check. Rows are told apart by address, so they have to be passed by
                // reference; a copied row would match none.
                return std::ranges::all_of(
                    tabs, [&tab](const Tab& other) { return PanelShown(other.panel) == (&other == &tab); });
            },
            std::string(tab.panel) + " shown alone"))
            << _ui->error();
    }
    std::vector<std::string> visits;
    for (std::size_t i = sentBefore; i < events.size(); ++i) {
        if (events[i].name.starts_with("visited")) {
            visits.push_back(events[i].name);
        }
    }
    // The comparison is exact and in press order: the Compete and Play presses add no "visited"
    // event, and a second event for the shop would fail the test.
    EXPECT_EQ(visits, (std::vector<std::string>{"visitedShop", "visitedPrizes"}));
}

TEST_F(GameScreensTest, TheSettingsTogglesChangeTheStoredVariablesAndTheChangesSurviveARestart) {
    struct Toggle {
        const char* path;
        const char* variable;
    };
    const Toggle toggles[] = {
        {"UI/Popups/Settings/Body/Music Toggle", "IsMusic"},
        {"UI/Popups/Settings/Body/Sound Toggle", "IsAudio"},
        {"UI/Popups/Settings/Body/Haptics Toggle", "IsHaptic"},
        {"UI/Popups/Settings/Body/Low Quality Toggle", "IsForcedLowQuality"},
    };
    StartGame(SignUp("apple", "knobs@example.com", "knobs"));
    ASSERT_TRUE(_ui->WaitReachable("UI/HUD/Settings Button") && _ui->Press("UI/HUD/Settings Button"))
        << _ui->error();
    std::vector<bool> pressed;
    for (const Toggle& toggle : toggles) {
        SCOPED_TRACE(toggle.path);
        // Read before the press, so the test does not depend on the defaults: a variable that
        // starts true must read false afterwards, and false is what `pressed` keeps for the
        // restart.
        const bool before = Asset<BoolVar>(toggle.variable).v();
        ASSERT_TRUE(_ui->WaitReachable(toggle.path) && _ui->Press(toggle.path)) << _ui->error();
        EXPECT_EQ(Asset<BoolVar>(toggle.variable).v(), !before);
        pressed.push_back(!before);
    }

    // No sign-up this time, just a second start. The variables are then looked up by name again
    // rather than through references kept from the first start.
    StartGame();
    for (std::size_t i = 0; i < std::size(toggles); ++i) {
        EXPECT_EQ(Asset<BoolVar>(toggles[i].variable).v(), pressed[i]) << toggles[i].variable;
    }
}

TEST_F(GameScreensTest, ATakenNameKeepsTheFormOpenWithItsErrorText) {
    StartGame(SignUp("google", "one@example.com", "sam"));
    ASSERT_TRUE(ZarvoAuth::IsLogged());
    // Another player on another device.
    StopGame();
    // This has to come between the stop and the next start: without the stored data the first
    // player is not signed in again, while the backend still knows the name.
    std::filesystem::remove(_folder->path() / "store.sqlite");
    // "Sam" differs from the taken "sam" only in case, so the test also pins down that names are
    // compared without regard to case.
    StartGame(SignUp("twitter", "two@example.com", "Sam"));
    EXPECT_FALSE(ZarvoAuth::IsLogged());
    EXPECT_TRUE(_ui->WaitText("UI/Popups/Register/Body/Error Text", "This username is already taken."))
        << _ui->error();
    // Active and reachable are separate questions: the button stays on the screen but cannot be
    // pressed.
    EXPECT_TRUE(UiDriver::Find("UI/Popups/Register/Body/Register Button")->activeInHierarchy());
    EXPECT_FALSE(UiDriver::CanReach("UI/Popups/Register/Body/Register Button"))
        << "the button waits for a change of the name";
    EXPECT_EQ(_account->Summary().authErrors, std::vector<std::string>{"This username is already taken."});
}

TEST_F(GameScreensTest, EachPopupsCrossClosesIt) {
    StartGame(SignUp("google", "cross@example.com", "crossy"));
    const std::pair<Popup, const char*> popups[] = {
        {Popup::Setting, "UI/Popups/Settings"},
        {Popup::SignIn, "UI/Popups/Sign In"},
        {Popup::Register, "UI/Popups/Register"},
        {Popup::Profile, "UI/Popups/Profile"},
        {Popup::DeleteAccount, "UI/Popups/Delete Account"},
        {Popup::Notifications, "UI/Popups/Notifications"},
    };
    for (const auto& [popup, path] : popups) {
        SCOPED_TRACE(path);
        // Opening through the singleton needs no route across the screens, so even the sign-in and
        // register popups can be tested with a player signed in.
        PopupSingleton::Show(popup);
        const std::string cross = std::string(path) + "/Body/Close Button";
        ASSERT_TRUE(_ui->WaitReachable(cross) && _ui->Press(cross)) << _ui->error();
        // The shown flag has to drop with the press itself, while the objects may stay active for
        // some frames; hence a plain check here and a wait below.
        EXPECT_FALSE(PopupSingleton::IsShown(popup));
        EXPECT_TRUE(
            _ui->WaitUntil([&cross] { return !UiDriver::Find(cross)->activeInHierarchy(); }, "closed"))
            << _ui->error();
    }
}

TEST_F(GameScreensTest, AScreenOpenedByNameIsNotLeftUnderTheWelcomeSlides) {
    StartGame();
    ASSERT_FALSE(ZarvoAuth::IsLogged());
    // The slides must be up first, or the later check that they went away would prove nothing.
    ASSERT_TRUE(_ui->WaitActive("UI/Popups/Welcome"))
        << _ui->error() << ": the welcome slides greet a new player";
    ASSERT_TRUE(ScreenOpener::Open("ZarvoShop"));
    EXPECT_TRUE(_ui->WaitUntil([] { return !UiDriver::Find("UI/Popups/Welcome")->activeInHierarchy(); },
                               "the slides put aside"))
        << _ui->error();
    EXPECT_FALSE(PopupSingleton::IsShown(Popup::SignIn));
    EXPECT_TRUE(_ui->WaitUntil([] { return PanelShown("UI/Shop"); }, "the shop shown")) << _ui->error();
}

// Whether the element's rectangle lies within the other's on the screen.
bool Inside(const engine::GameObject& element, const engine::GameObject& frame) {
    const auto inner = element.GetComponent<engine::RectTransform>()->GetWorldCorners();
    const auto outer = frame.GetComponent<engine::RectTransform>()->GetWorldCorners();
    // Corner 0 is taken as the lower left and corner 2 as the upper right, which suits rectangles
    // that are not rotated. Shared edges count as inside: 0 to 100 fits a frame of 0 to 100, 0 to
    // 101 does not.
    return inner[0].x >= outer[0].x && inner[0].y >= outer[0].y && inner[2].x <= outer[2].x &&
           inner[2].y <= outer[2].y;
}

// The entries the popup lists, in their order on the screen.
std::vector<const engine::GameObject*> ListedEntries() {
    std::vector<const engine::GameObject*> entries;
    const engine::Transform& content = UiDriver::Find(NOTIFICATION_LIST)->transform();
    for (int i = 0; i < content.childCount(); ++i) {
        const engine::GameObject& child = content.GetChild(i)->gameObject();
        // Inactive children and those without a NotificationEntry are skipped, so an index in the
        // result is not a child index.
        if (child.activeInHierarchy() && child.GetComponent<NotificationEntry>() != nullptr) {
            entries.push_back(&child);
        }
    }
    return entries;
}

TEST_F(GameScreensTest, TheBellListsTheNotificationsAndADailyZipsEntryLeadsToTheShop) {
    StartGame(SignUp("google", "bell@example.com", "belle"));
    // The dot follows the notifications' answer, which takes the backend's time rather than a number of
    // frames.
    const engine::GameObject* newDot = UiDriver::Find(std::string(BELL) + "/New Dot");
    // Checked before the wait, whose condition dereferences the pointer.
    ASSERT_NE(newDot, nullptr);
    ASSERT_TRUE(_ui->WaitForAnswer([newDot] { return newDot->activeInHierarchy(); }, "the bell's new dot"))
        << _ui->error();
    // A copy, so the rows are compared with the list as it was before the popup opened, whatever
    // later fetches bring.
    const std::vector<Notification> cached = ZarvoUser::Notifications();
    ASSERT_FALSE(cached.empty());
    // The second opening grows the popup from nothing, where the first one left it.
    for (const char* button : {BELL, "UI/Popups/Notifications/Body/Close Button", BELL}) {
        ASSERT_TRUE(_ui->WaitReachable(button) && _ui->Press(button)) << _ui->error();
    }
    // Equal sizes make the index `i` below valid for both lists; row `i` is expected to show
    // notification `i`.
    ASSERT_TRUE(_ui->WaitForAnswer([&cached] { return ListedEntries().size() == cached.size(); },
                                   "the entries listed"))
        << _ui->error();
    EXPECT_FALSE(UiDriver::Find(NOTIFICATIONS_EMPTY)->activeInHierarchy());
    const std::vector<const engine::GameObject*> entries = ListedEntries();
    std::string dailyZips;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string path = UiDriver::PathOf(*entries[i]);
        SCOPED_TRACE(path);
        EXPECT_TRUE(Inside(*entries[i], *UiDriver::Find("UI/Popups/Notifications/Body/List")));
        EXPECT_EQ(UiDriver::TextAt(path + "/Body Text"), cached[i].Body.value_or(""));
        EXPECT_EQ(UiDriver::TextAt(path + "/Date Text"), NotificationEntry::DateText(cached[i].CreatedAt));
        EXPECT_TRUE(UiDriver::Find(path + "/New Dot")->activeInHierarchy());
        // If several entries match, the last path is kept; an empty string after the loop means
        // there was none.
        if (cached[i].Type == NotificationType::DailyZipsAreLive) {
            dailyZips = path;
        }
    }
    ASSERT_FALSE(dailyZips.empty()) << "a new player's daily zips are due";
    ASSERT_TRUE(_ui->WaitReachable(dailyZips) && _ui->Press(dailyZips)) << _ui->error();
    EXPECT_EQ(GameState::CurrentState(), GameState::ZarvoShop());
    EXPECT_FALSE(PopupSingleton::IsShown(Popup::Notifications));
    EXPECT_TRUE(
        _ui->WaitUntil([] { return !UiDriver::Find("UI/Popups/Notifications/Body")->activeInHierarchy(); },
                       "the popup closed"))
        << _ui->error();
    // The entry's dot follows the backend's answer to its patch; then the backend's own list says it too.
    const engine::GameObject* dot = UiDriver::Find(dailyZips + "/New Dot");
    // This asks for activeSelf because the popup's body is already inactive: activeInHierarchy
    // would be false through the parents, and the wait would end before the patch was answered.
    ASSERT_TRUE(_ui->WaitForAnswer([dot] { return !dot->activeSelf(); }, "the patch answered"))
        << _ui->error();
    ZarvoUser::Instance().FetchNotifications();
    EXPECT_TRUE(_ui->WaitForAnswer(
        [] {
            return std::ranges::any_of(ZarvoUser::Notifications(), [](const Notification& n) {
                return n.Type == NotificationType::DailyZipsAreLive && n.Read;
            });
        },
        "the entry read on the backend"))
        << _ui->error();
}

} // namespace
} // namespace bw::test
