/*
 * Plays touches and mouse input against small widget trees and checks which widget clicks or
 * receives a drag. Positions given to the fixture's Tap, Down, MoveTo and Up count from the middle
 * of the canvas, and OnScreen turns them into the screen pixels that events carry. Listeners count
 * clicks and a recording component keeps drag events. Most counters run on through a whole test,
 * so an expected number includes the taps before it.
 */
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "tests/platform/engine/ui/ui_fixture.hpp"

namespace engine::test {
namespace {

// Counts clicks of a button.
struct ClickCounter {
    // The listener holds this object's address and is never removed, so a counter must stay where
    // it is and outlive the last tap on its button.
    explicit ClickCounter(Button& button) {
        button.onClick.AddListener([this] { ++clicks; });
    }
    int clicks = 0;
};

// A drag surface that records the events it gets, in order.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    struct Event {
        std::string kind;
        Vector2 position;
        Vector2 delta;
        Vector2 pressPosition;
        int pointerId;
    };
    std::vector<Event> events;

    void OnBeginDrag(PointerEventData& data) override { Record("begin", data); }
    void OnDrag(PointerEventData& data) override { Record("drag", data); }
    void OnEndDrag(PointerEventData& data) override { Record("end", data); }

private:
    // Copies the values out of the event data, so a test can compare what held at the time of each
    // event.
    void Record(std::string kind, const PointerEventData& data) {
        events.push_back({std::move(kind), data.position, data.delta, data.pressPosition, data.pointerId});
    }
};

using PointerTest = UiFixture;

TEST_F(PointerTest, NestedCanvasGroupsDecideWhetherAButtonClicks) {
    struct Case {
        bool outerInteractable;
        bool innerInteractable;
        bool innerIgnoresParents;
        bool clicks;
    };
    // Without ignoreParentGroups both groups must be interactable. With it the inner group decides
    // alone: the fourth case clicks under a blocked outer group, and the fifth stays blocked under
    // an open one.
    const Case cases[] = {
        {true, true, false, true}, {true, false, false, false}, {false, true, false, false},
        {false, true, true, true}, {true, false, true, false},
    };
    RectTransform& outer = MakeRect("Outer", *canvas, {0, 0}, {800, 800});
    CanvasGroup& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    RectTransform& inner = MakeRect("Inner", outer, {0, 0}, {600, 600});
    CanvasGroup& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    Button& behind = MakeWidget<Button>("Behind", *canvas, {0, 0});
    // It was created after Outer and would otherwise lie on top of it and catch the taps itself.
    behind.transform().SetAsFirstSibling();
    Button& button = MakeWidget<Button>("Button", inner, {0, 0});
    ClickCounter buttonClicks(button);
    ClickCounter behindClicks(behind);

    for (const Case& c : cases) {
        outerGroup.interactable = c.outerInteractable;
        innerGroup.interactable = c.innerInteractable;
        innerGroup.ignoreParentGroups = c.innerIgnoresParents;
        // The counter runs on across the cases, so each case looks at its own increase.
        const int before = buttonClicks.clicks;
        Tap({0, 0});
        EXPECT_EQ(buttonClicks.clicks - before, c.clicks ? 1 : 0)
            << c.outerInteractable << c.innerInteractable << c.innerIgnoresParents;
        EXPECT_EQ(button.IsInteractable(), c.clicks);
    }
    // A button that cannot click still covers what lies behind it.
    EXPECT_EQ(behindClicks.clicks, 0);
}

TEST_F(PointerTest, GroupThatLetsTouchesThroughExposesTheWidgetBehind) {
    Button& behind = MakeWidget<Button>("Behind", *canvas, {0, 0});
    RectTransform& panel = MakeRect("Panel", *canvas, {0, 0}, {800, 800});
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
    Button& front = MakeWidget<Button>("Front", panel, {0, 0});
    ClickCounter behindClicks(behind);
    ClickCounter frontClicks(front);

    Tap({0, 0});
    // The first tap went to the front button. From here on the group takes its whole panel out of
    // the hit test, so the same point reaches the button behind.
    group.blocksRaycasts = false;
    Tap({0, 0});
    EXPECT_EQ(frontClicks.clicks, 1);
    EXPECT_EQ(behindClicks.clicks, 1);
}

TEST_F(PointerTest, TopMostWidgetWins) {
    Button& first = MakeWidget<Button>("First", *canvas, {0, 0});
    Button& second = MakeWidget<Button>("Second", *canvas, {50, 0});
    ClickCounter firstClicks(first);
    ClickCounter secondClicks(second);

    Tap({0, 0}); // both cover it; the later sibling is drawn on top
    EXPECT_EQ(secondClicks.clicks, 1);
    // The point is 80 px from the centre of the first button and 130 px from that of the second.
    // The test needs a default half width between the two.
    Tap({-80, 0}); // only the first covers it
    EXPECT_EQ(firstClicks.clicks, 1);

    // A canvas with a higher sorting order wins over the hierarchy order.
    Canvas& popup = MakeCanvas("Popup", 5);
    Button& onPopup = MakeWidget<Button>("OnPopup", popup, {0, 0});
    // As first sibling the popup would lose by hierarchy order, so a click on it can only come
    // from its sorting order.
    popup.transform().SetAsFirstSibling();
    ClickCounter popupClicks(onPopup);
    Tap({0, 0});
    EXPECT_EQ(popupClicks.clicks, 1);

    // A disabled canvas, an image that is not a touch target and an inactive object catch nothing.
    popup.SetEnabled(false);
    second.GetComponent<Image>()->raycastTarget = false;
    // The popup and the second button are both out of the way now, so the tap falls through to the
    // first.
    Tap({0, 0});
    EXPECT_EQ(firstClicks.clicks, 2);
    first.gameObject().SetActive(false);
    Tap({0, 0});
    // One popup click, two on the first button and one on the second: the last tap added nothing.
    EXPECT_EQ(popupClicks.clicks + firstClicks.clicks + secondClicks.clicks, 4);
}

TEST_F(PointerTest, ButtonHandlersAndInteractableFlag) {
    Button& button = MakeWidget<Button>("Button", *canvas, {0, 0});
    std::vector<std::string> calls;
    const auto first = button.onClick.AddListener([&] { calls.push_back("first"); });
    button.onClick.AddListener([&] { calls.push_back("second"); });

    Tap({0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // AddListener returned the handle that identifies this listener; the other one stays and
    // brings the calls from two to three.
    button.onClick.RemoveListener(first);
    Tap({0, 0});
    EXPECT_EQ(calls.back(), "second");
    EXPECT_EQ(calls.size(), 3u);

    button.interactable = false;
    Tap({0, 0});
    EXPECT_EQ(calls.size(), 3u);
    // Made interactable again first, so that the silence of the next tap can only come from the
    // missing listeners.
    button.interactable = true;
    button.onClick.RemoveAllListeners();
    Tap({0, 0});
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(PointerTest, ClickNeedsReleaseOnTheSameWidgetWithoutDragging) {
    // Reaches 200 px from its centre, so {0, 60} is still on the button and {0, 300} is outside.
    Button& button = MakeWidget<Button>("Button", *canvas, {0, 0}, {400, 400});
    ClickCounter clicks(button);

    Down({0, 0}); // a little jitter below the threshold still clicks
    // About 6.4 px from the press, which must stay below the drag threshold.
    MoveTo({4, 5});
    Up({4, 5});
    EXPECT_EQ(clicks.clicks, 1);

    Down({0, 0}); // a drag that starts on the button and ends on it does not
    MoveTo({0, 60});
    // Coming back to the starting point does not undo the drag: once begun, it rules out the
    // click.
    Up({0, 0});
    EXPECT_EQ(clicks.clicks, 1);

    Down({0, 0}); // nor a release outside it
    Up({0, 300});
    EXPECT_EQ(clicks.clicks, 1);

    Down({0, 0}); // nor a touch the device cancels
    EventSystem::current()->ProcessTouch({0, OnScreen({0, 0}), {}, TouchPhase::Canceled});
    // The cancel has already ended the press, so this release finds nothing to click.
    Up({0, 0});
    EXPECT_EQ(clicks.clicks, 1);
}

TEST_F(PointerTest, DragOnAButtonGoesToTheDragSurfaceBelowIt) {
    // The surface is the button's parent. The button takes the press but handles no drags, so the
    // drag goes up to the recorder.
    RectTransform& surface = MakeRect("Surface", *canvas, {0, 0}, {1000, 2000});
    surface.gameObject().AddComponent<Image>();
    auto& recorder = surface.gameObject().AddComponent<DragRecorder>();
    Button& button = MakeWidget<Button>("Button", surface, {0, 0});
    ClickCounter clicks(button);

    Down({0, 0});
    MoveTo({6, 0}); // below the threshold: no drag yet
    EXPECT_TRUE(recorder.events.empty());
    // Crossing the threshold gives two events from one move, the begin and a first drag.
    MoveTo({30, 0});
    MoveTo({30, 0}); // no movement, no drag event
    MoveTo({50, 10});
    // The release is 10 px away from the last move, so it brings one more drag before the end
    // event.
    Up({60, 10});

    ASSERT_EQ(recorder.events.size(), 5u);
    const std::vector<std::string> kinds{"begin", "drag", "drag", "drag", "end"};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(recorder.events[i].kind, kinds[i]);
        EXPECT_EQ(recorder.events[i].pressPosition, OnScreen({0, 0}));
        EXPECT_EQ(recorder.events[i].pointerId, 0);
    }
    EXPECT_EQ(recorder.events[0].position, OnScreen({30, 0}));
    // Measured from the previous position, {30, 0} to {50, 10}, and not from the press.
    EXPECT_EQ(recorder.events[2].delta, Vector2(20, 10));
    EXPECT_EQ(recorder.events[4].position, OnScreen({60, 10}));
    EXPECT_EQ(clicks.clicks, 0);
}

TEST_F(PointerTest, EachFingerPlaysItsOwnGesture) {
    Button& left = MakeWidget<Button>("Left", *canvas, {-300, 0});
    Button& right = MakeWidget<Button>("Right", *canvas, {300, 0});
    ClickCounter leftClicks(left);
    ClickCounter rightClicks(right);

    // Both fingers are down together and lift in the opposite order, so each click has to be
    // matched by pointer id.
    Down({-300, 0}, 0);
    Down({300, 0}, 1);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(1));
    Up({300, 0}, 1);
    Up({-300, 0}, 0);
    EXPECT_EQ(leftClicks.clicks, 1);
    EXPECT_EQ(rightClicks.clicks, 1);
    Frame(); // an ended touch shows for the frame of its release only
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(0));
}

TEST_F(PointerTest, TheMouseClicksWithoutTouches) {
    Button& button = MakeWidget<Button>("Button", *canvas, {0, 0});
    ClickCounter clicks(button);
    headless.input().SetMouse(OnScreen({0, 0}), true);
    Frame();
    // The press and the release each get a frame of their own, so that both are seen.
    headless.input().SetMouse(OnScreen({0, 0}), false);
    Frame();
    EXPECT_EQ(clicks.clicks, 1);
}

TEST_F(PointerTest, CanvasFollowsTheScreenSize) {
    RectTransform& corner = MakeRect("Corner", *canvas, {0, 0}, {100, 100});
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetAnchoredPosition({-50, -50});
    Button& button = corner.gameObject().AddComponent<Button>();
    corner.gameObject().AddComponent<Image>();
    ClickCounter clicks(button);

    Screen::SetSize(600, 800);
    Frame();
    EXPECT_EQ(canvas->GetComponent<RectTransform>()->rect().width, 600.0f);
    // The top-right corner widget moved with the screen's corner.
    headless.TouchBegin(0, {560, 760});
    Frame();
    headless.TouchEnd(0);
    Frame();
    EXPECT_EQ(clicks.clicks, 1);
}

} // namespace
} // namespace engine::test
