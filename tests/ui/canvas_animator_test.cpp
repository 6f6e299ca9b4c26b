#include "platform/engine/core/transform.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/time/time.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "tests/flow/flow_world.hpp"
#include "ui/canvas_animator.hpp"
#include "ui/canvas_animator_initializer.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bw {
namespace {

using engine::GameObject;
using engine::Screen;
using engine::Vector3;
using Direction = CanvasAnimator::SlideDirection;

// Panels in the application's state machine, entered into its home state; the game's time is stopped to
// show that the panels animate on real time.
class CanvasAnimatorTest : public testing::Test {
protected:
    CanvasAnimatorTest() { Screen::SetSize(540, 960); }

    // A panel set up by `configure` before its creation step runs.
    template <class Configure>
    CanvasAnimator& MakePanel(const std::string& name, Configure configure,
                              engine::Transform* parent = nullptr) {
        GameObject& object = flow.test.Create(name, parent);
        object.SetActive(false);
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Canvas>();
        object.AddComponent<engine::CanvasGroup>();
        CanvasAnimator& panel = object.AddComponent<CanvasAnimator>();
        configure(panel);
        object.SetActive(true);
        return panel;
    }

    static float Alpha(const CanvasAnimator& panel) {
        return panel.GetComponent<engine::CanvasGroup>()->alpha;
    }
    static Vector3 Position(const CanvasAnimator& panel) { return panel.transform().localPosition(); }
    static bool Active(const CanvasAnimator& panel) { return panel.gameObject().activeSelf(); }

    FlowWorld flow;
};

TEST_F(CanvasAnimatorTest, PanelsShowInTheirStatesAndStayShownBetweenTwoOfThem) {
    std::vector<std::string> events;
    CanvasAnimator& home = MakePanel("Home", [&](CanvasAnimator& panel) {
        panel.startVisible = false;
        panel.associatedState = flow.zarvoPlay;
    });
    CanvasAnimator& hud = MakePanel("HUD", [&](CanvasAnimator& panel) {
        panel.startVisible = false;
        panel.associatedStates = {flow.zarvoPlay, flow.zarvoShop};
        panel.onShowEvents.AddListener(SceneEvent<>::Target([&] { events.push_back("show"); }));
        panel.onHideEvents.AddListener(SceneEvent<>::Target([&] { events.push_back("hide"); }));
    });
    for (const CanvasAnimator* panel : {&home, &hud}) {
        EXPECT_TRUE(panel->IsInitialized());
        EXPECT_TRUE(panel->isHidden);
        EXPECT_FALSE(Active(*panel));
        EXPECT_EQ(Alpha(*panel), 0.0f);
    }

    flow.EnterEntryState();
    for (const CanvasAnimator* panel : {&home, &hud}) {
        EXPECT_FALSE(panel->isHidden);
        EXPECT_TRUE(Active(*panel));
        EXPECT_EQ(Alpha(*panel), 1.0f);
        EXPECT_TRUE(panel->GetComponent<engine::Canvas>()->enabled());
        EXPECT_TRUE(panel->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
    }

    GameState::SetState(flow.zarvoShop);
    flow.test.Step();
    EXPECT_TRUE(home.isHidden);
    EXPECT_FALSE(Active(home));
    EXPECT_FALSE(hud.isHidden) << "the exit of one of its states hides it, the enter of the next shows it";
    EXPECT_TRUE(Active(hud));
    EXPECT_EQ(Alpha(hud), 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"show", "hide", "show"}));

    hud.Show(); // shown already: ignored
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(CanvasAnimatorTest, AStartVisiblePanelIsShownAtOnceAtTheOrigin) {
    CanvasAnimator& panel = MakePanel("Shown", [](CanvasAnimator& made) {
        made.transform().SetLocalPosition({30, 40, 0});
        made.blockRaycastWhenVisible = false;
    });
    EXPECT_FALSE(panel.isHidden);
    EXPECT_EQ(Position(panel), Vector3::zero());
    EXPECT_EQ(Alpha(panel), 1.0f);
    EXPECT_FALSE(panel.GetComponent<engine::CanvasGroup>()->blocksRaycasts);
}

TEST_F(CanvasAnimatorTest, AFadeLongerThanTheSlideTakesItsOwnTimeOnRealTime) {
    CanvasAnimator& panel = MakePanel("Tab", [](CanvasAnimator& made) {
        made.startVisible = false;
        made.fadeIn = true;
        made.fadeInDuration = 0.6f;
        made.slideIn = true;
        made.slideInDirection = Direction::Up;
    });
    engine::Time::SetTimeScale(0.0f);
    panel.Show();
    EXPECT_EQ(Position(panel), Vector3(0, 960 * 1.5f, 0));
    flow.test.StepRealSeconds(0.3);
    EXPECT_EQ(Position(panel), Vector3::zero()) << "the slide is over";
    EXPECT_GT(Alpha(panel), 0.1f);
    EXPECT_LT(Alpha(panel), 0.9f) << "the fade is not";
    flow.test.StepRealSeconds(0.35);
    EXPECT_EQ(Alpha(panel), 1.0f);
}

TEST_F(CanvasAnimatorTest, TabsSlideByTheirIndexes) {
    struct Case {
        int last;
        int next;
        float newFromX; // the new tab's start
        float oldToX;   // the old tab's end
    };
    const float away = 540 * 1.5f;
    for (const Case& row : {Case{2, 3, away, -away}, Case{3, 2, -away, away}, Case{2, 2, -away, away}}) {
        const auto tab = [](bool visible) {
            return [visible](CanvasAnimator& made) {
                made.startVisible = visible;
                made.slideIn = true;
                made.slideOut = true;
                made.fadeOut = true;
                made.fadeOutDuration = 0.1f; // shorter than the slide: the slide finishes the hide
            };
        };
        CanvasAnimator& oldTab = MakePanel("Old", tab(true));
        CanvasAnimator& newTab = MakePanel("New", tab(false));
        newTab.Show(row.last, row.next);
        oldTab.Hide(row.last, row.next);
        EXPECT_EQ(Position(newTab).x, row.newFromX) << row.last << " -> " << row.next;
        flow.test.StepRealSeconds(0.15);
        EXPECT_TRUE(Active(oldTab)) << "still sliding after its fade";
        flow.test.StepRealSeconds(0.15);
        EXPECT_EQ(Position(newTab).x, 0.0f);
        EXPECT_EQ(Position(oldTab).x, row.oldToX) << row.last << " -> " << row.next;
        EXPECT_FALSE(Active(oldTab));
        EXPECT_TRUE(Active(newTab));
    }
}

TEST_F(CanvasAnimatorTest, ShowingAgainDuringTheHideKeepsThePanelShown) {
    CanvasAnimator& panel = MakePanel("Panel", [](CanvasAnimator& made) {
        made.fadeOut = true;
        made.slideOut = true;
    });
    panel.Hide();
    EXPECT_FALSE(panel.GetComponent<engine::CanvasGroup>()->blocksRaycasts);
    flow.test.StepRealSeconds(0.1);
    panel.Show();
    flow.test.StepRealSeconds(0.5);
    EXPECT_TRUE(Active(panel));
    EXPECT_EQ(Alpha(panel), 1.0f);
}

TEST_F(CanvasAnimatorTest, ChildAnimationsPlayOnShowAndRewindOnHide) {
    CanvasAnimator& panel = MakePanel("Panel", [](CanvasAnimator& made) {
        made.startVisible = false;
        made.playChildTweensOnShow = true;
        made.rewindChildTweensOnHide = true;
        GameObject& child = GameObject::Create("Badge", &made.transform());
        GameObject& grandChild = GameObject::Create("Star", &child.transform());
        auto& grow = child.AddComponent<engine::TweenAnimation>();
        grow.endValue = {2, 2, 2};
        grow.duration = 0.5f;
        auto& spin = grandChild.AddComponent<engine::TweenAnimation>();
        spin.animationType = engine::TweenAnimation::Kind::Move;
        spin.endValue = {0, 100, 0};
        spin.duration = 0.5f;
    });
    engine::Transform& badge = *panel.transform().GetChild(0);
    engine::Transform& star = *badge.GetChild(0);
    panel.Show();
    flow.test.StepRealSeconds(0.6);
    EXPECT_EQ(badge.localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(star.localPosition(), Vector3(0, 100, 0));
    panel.Hide();
    EXPECT_EQ(badge.localScale(), Vector3::one());
    EXPECT_EQ(star.localPosition(), Vector3::zero());
    panel.Show();
    flow.test.StepRealSeconds(0.25);
    EXPECT_GT(badge.localScale().x, 1.0f);
    EXPECT_LT(badge.localScale().x, 2.0f) << "played again from its start";
}

TEST_F(CanvasAnimatorTest, TheInitializerWakesInactivePanelsSoTheyJoinTheirStates) {
    GameObject& screens = flow.test.Create("UI");
    screens.SetActive(false);
    const auto inactivePanel = [&](const std::string& name, bool visible) -> CanvasAnimator& {
        GameObject& object = GameObject::Create(name, &screens.transform());
        object.AddComponent<engine::CanvasGroup>();
        CanvasAnimator& panel = object.AddComponent<CanvasAnimator>();
        panel.startVisible = visible;
        panel.associatedState = flow.zarvoShop;
        object.SetActive(false);
        return panel;
    };
    CanvasAnimator& hidden = inactivePanel("Shop", false);
    CanvasAnimator& visible = inactivePanel("Banner", true);
    screens.AddComponent<CanvasAnimatorInitializer>();
    screens.SetActive(true);
    EXPECT_TRUE(hidden.IsInitialized());
    EXPECT_FALSE(Active(hidden));
    EXPECT_TRUE(Active(visible));
    EXPECT_FALSE(visible.isHidden);

    flow.EnterEntryState();
    GameState::SetState(flow.zarvoShop);
    EXPECT_TRUE(Active(hidden)) << "registered with its state while asleep";
}

} // namespace
} // namespace bw
