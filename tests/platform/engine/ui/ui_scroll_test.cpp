#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/scroll_rect.hpp"
#include "tests/platform/engine/ui/ui_fixture.hpp"

namespace engine::test {
namespace {

// A 400 px high scroll view over 1000 px of content pinned to its top.
class ScrollTest : public UiFixture {
protected:
    ScrollTest()
        : view(MakeRect("View", *canvas, {0, 0}, {300, 400})),
          content(MakeRect("Content", view, {0, 0}, {300, 1000})),
          scroll(view.gameObject().AddComponent<ScrollRect>()) {
        view.gameObject().AddComponent<Image>();
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 1000});
        content.SetAnchoredPosition({0, 0});
        scroll.content = &content;
        scroll.horizontal = false;
        scroll.onValueChanged.AddListener([this](Vector2 position) { changes.push_back(position.y); });
    }

    RectTransform& view;
    RectTransform& content;
    ScrollRect& scroll;
    std::vector<float> changes;
};

TEST_F(ScrollTest, PositionFollowsTheContent) {
    Frame();
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
    EXPECT_TRUE(changes.empty());

    content.SetAnchoredPosition({0, 300}); // half of the 600 hidden pixels
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.5f);
    Frame();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0], 0.5f);
    Frame(); // nothing moved: no new value
    EXPECT_EQ(changes.size(), 1u);

    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 600.0f);
    scroll.SetVerticalNormalizedPosition(7); // clamped to the top
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 0.0f);
    Frame();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FLOAT_EQ(changes[1], 1.0f);

    // A longer list changes the position too, with the content still at the top.
    content.SetSizeDelta({0, 1600});
    Frame();
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_FLOAT_EQ(changes[2], 1.0f);
}

TEST_F(ScrollTest, ContentShorterThanTheViewDoesNotScroll) {
    content.SetSizeDelta({0, 200});
    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_EQ(content.anchoredPosition(), Vector2(0, 0));
}

// A popup grows from nothing: a view scaled to zero cannot be measured and must keep its content where it is.
TEST_F(ScrollTest, AViewScaledToNothingLeavesItsContentInPlace) {
    content.SetAnchoredPosition({0, 300});
    view.transform().SetLocalScale(Vector3::zero());
    scroll.SetVerticalNormalizedPosition(1);
    Frame();
    view.transform().SetLocalScale(Vector3::one());
    EXPECT_EQ(content.anchoredPosition(), Vector2(0, 300));
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.5f);
}

TEST_F(ScrollTest, DraggingMovesTheContentWithinItsBoundsAndNeverClicksARow) {
    Button& row = MakeWidget<Button>("Row", content, {0, 400}, {300, 100}); // 100 px below the top
    int clicks = 0;
    row.onClick.AddListener([&] { ++clicks; });
    const Vector2 rowCenter = Vector2(0, 100); // on the canvas: the view's top is at 200

    Down(rowCenter);
    MoveTo(rowCenter + Vector2(0, 20)); // starts the drag, and moves the content with it
    MoveTo(rowCenter + Vector2(0, 170));
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 170.0f);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f - 170.0f / 600.0f);
    MoveTo(rowCenter + Vector2(0, 1500)); // far beyond the end: held at the bottom
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 600.0f);
    Up(rowCenter + Vector2(0, 1500));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(changes.empty());
    EXPECT_FLOAT_EQ(changes.back(), 0.0f);

    scroll.SetEnabled(false); // a disabled view ignores drags
    Down(rowCenter);
    MoveTo(rowCenter + Vector2(0, -300));
    Up(rowCenter + Vector2(0, -300));
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 600.0f);
}

TEST_F(ScrollTest, TheWheelScrollsTheViewUnderTheMouseWithinItsBounds) {
    scroll.scrollSensitivity = 50.0f;
    // A second view beside the first, which the wheel leaves alone while the mouse is not over it.
    RectTransform& other = MakeRect("Other", *canvas, {400, 0}, {100, 100});
    other.gameObject().AddComponent<Image>();
    const auto turn = [this](Vector2 canvasPoint, Vector2 notches) {
        headless.input().SetMouse(OnScreen(canvasPoint), false);
        headless.input().Scroll(notches);
        Frame();
    };
    Frame();
    turn({0, 0}, {0, -2}); // down two notches: what is below comes into view
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 100.0f);
    turn({400, 0}, {0, -3});
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 100.0f) << "the mouse is over the other view";
    turn({0, 150}, {-1.5f, 0}); // a sideways turn scrolls a view that only scrolls up and down
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 175.0f);
    turn({0, 0}, {0, -40});
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 600.0f) << "held at the bottom";
    EXPECT_FLOAT_EQ(changes.back(), 0.0f);
    turn({0, 0}, {0, 1});
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 550.0f);
    turn({0, 0}, {0, 100});
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 0.0f) << "held at the top";
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
    Frame(); // no turn, no move
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 0.0f);
}

} // namespace
} // namespace engine::test
