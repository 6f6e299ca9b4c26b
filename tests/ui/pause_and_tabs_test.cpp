/*
 * Drives the pause overlay and the tab buttons against the game states of a FlowWorld. Each test
 * pauses the application, switches states or invokes a button's click, then reads the overlay's
 * open flag, the current state or the image colours. A counter fed by
 * ZarvoGameManager::OnReturnToHome tells whether the level was rebuilt. That event and the
 * Application state are static, so the fixture cleans both up when a test ends.
 */
#include "flow/zarvo_game_manager.hpp"
#include "platform/engine/input/device.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/image.hpp"
#include "tests/flow/flow_world.hpp"
#include "ui/pause_menu.hpp"
#include "ui/tab_bar_button.hpp"

#include <gtest/gtest.h>

namespace bw {
namespace {

using engine::Application;
using engine::Color;

class PauseAndTabsTest : public testing::Test {
protected:
    PauseAndTabsTest() {
        // A switch is refused unless the target is in the current state's validNextStates, so both
        // level states need zarvoPlay listed before Home can leave them.
        flow.pregame->validNextStates.push_back(flow.zarvoPlay);
        flow.gameplay->validNextStates.push_back(flow.zarvoPlay);
        flow.EnterEntryState();
        // Subscribed after the entry state is entered, so nothing raised by that step is counted.
        ZarvoGameManager::OnReturnToHome.Add(Action([this] { ++returnsHome; }));
    }
    ~PauseAndTabsTest() override {
        // The subscribed lambda holds this fixture's this pointer; left in the static event, it
        // would be called on a destroyed fixture by a later test.
        ZarvoGameManager::OnReturnToHome.Clear();
        Application::Reset();
    }

    // The pause overlay: a popup with its two buttons.
    PauseMenu& MakePauseMenu() {
        engine::GameObject& object = flow.test.Create("Pause");
        // Kept inactive until the body and both buttons are assigned, so the components wake with
        // their fields filled in.
        object.SetActive(false);
        auto& popup = object.AddComponent<PopupController>();
        engine::GameObject& body = flow.test.Create("Body", &object.transform());
        popup.body = &body;
        auto& menu = object.AddComponent<PauseMenu>();
        menu.resumeButton =
            &flow.test.Create("Resume Button", &body.transform()).AddComponent<engine::Button>();
        menu.homeButton = &flow.test.Create("Home Button", &body.transform()).AddComponent<engine::Button>();
        object.SetActive(true);
        return menu;
    }
    static bool Open(const PauseMenu& menu) { return menu.GetComponent<PopupController>()->IsOpen(); }

    FlowWorld flow;
    int returnsHome = 0;
};

TEST_F(PauseAndTabsTest, TheOverlayFollowsThePauseAndResumeLiftsIt) {
    PauseMenu& menu = MakePauseMenu();
    EXPECT_FALSE(Open(menu));
    Application::SetPaused(true);
    // No frame is stepped after SetPaused, so the overlay has to open within that call.
    EXPECT_TRUE(Open(menu));
    menu.resumeButton->onClick.Invoke();
    EXPECT_FALSE(Application::isPaused());
    EXPECT_FALSE(Open(menu));
    EXPECT_EQ(GameState::CurrentState(), flow.zarvoPlay);
    EXPECT_EQ(returnsHome, 0);
}

TEST_F(PauseAndTabsTest, HomeLeavesALevelBeingPlayedAndRebuildsIt) {
    PauseMenu& menu = MakePauseMenu();
    for (GameStateSO* inLevel : {flow.pregame, flow.gameplay}) {
        returnsHome = 0;
        // Gameplay is reached through pregame, so both passes begin there. The second pass starts
        // from zarvoPlay, where Home left the first one.
        GameState::SetState(flow.pregame);
        if (inLevel == flow.gameplay) {
            GameState::SetState(flow.gameplay);
        }
        ASSERT_EQ(GameState::CurrentState(), inLevel);
        Application::SetPaused(true);
        menu.homeButton->onClick.Invoke();
        EXPECT_FALSE(Application::isPaused());
        EXPECT_FALSE(Open(menu));
        EXPECT_EQ(GameState::CurrentState(), flow.zarvoPlay) << inLevel->name;
        EXPECT_EQ(returnsHome, 1) << inLevel->name << ": rider, stack and score reset once";
    }

    // The counter is not reset here: it stays at 1 from the last pass, while the pause must still
    // be lifted.
    Application::SetPaused(true);
    menu.homeButton->onClick.Invoke(); // at home already
    EXPECT_EQ(returnsHome, 1);
    EXPECT_FALSE(Application::isPaused());
}

TEST_F(PauseAndTabsTest, HomeRefusedByTheStatesKeepsTheLevel) {
    MakePauseMenu();
    // Replaces the whole list, dropping the zarvoPlay the constructor added, so gameplay refuses
    // the way home.
    flow.gameplay->validNextStates = {flow.zarvoEndGame};
    GameState::SetState(flow.pregame);
    GameState::SetState(flow.gameplay);
    Application::SetPaused(true);
    PauseMenu::GoHome();
    EXPECT_EQ(GameState::CurrentState(), flow.gameplay);
    EXPECT_EQ(returnsHome, 0) << "the level is not rebuilt under a run still going";
}

TEST_F(PauseAndTabsTest, TabButtonsAskForTheirStateAndLightWhileItIsCurrent) {
    const Color lit(1, 1, 1, 1);
    const Color dim(0.4f, 0.4f, 0.4f, 1);
    const auto makeTab = [&](const std::string& name, GameStateSO* state) -> TabBarButton& {
        engine::GameObject& object = flow.test.Create(name);
        object.AddComponent<engine::Image>();
        object.AddComponent<engine::Button>();
        auto& tab = object.AddComponent<TabBarButton>();
        tab.state = state;
        tab.onActiveColor = lit;
        tab.onInactiveColor = dim;
        return tab;
    };
    TabBarButton& play = makeTab("Play Tab", flow.zarvoPlay);
    TabBarButton& shop = makeTab("Shop Tab", flow.zarvoShop);
    // The state and colours are assigned after the tabs were added to active objects, so a frame
    // runs before the colours are read.
    flow.test.Step();
    const auto color = [](const TabBarButton& tab) { return tab.GetComponent<engine::Image>()->color; };
    EXPECT_EQ(color(play), lit);
    EXPECT_EQ(color(shop), dim);

    shop.GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(GameState::CurrentState(), flow.zarvoShop);
    // No frame is stepped after the click, so both tabs must recolour as part of the state switch.
    EXPECT_EQ(color(play), dim);
    EXPECT_EQ(color(shop), lit);
    shop.GetComponent<engine::Button>()->onClick.Invoke(); // not a valid next state of itself
    EXPECT_EQ(GameState::CurrentState(), flow.zarvoShop);
}

} // namespace
} // namespace bw
