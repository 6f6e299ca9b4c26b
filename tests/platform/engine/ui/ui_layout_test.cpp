/*
 * Checks how rectangles get their place and size, set by hand or through a vertical layout group.
 * The tests build small trees under the fixture's canvas, change anchors, sizes or group settings,
 * and compare the result with sums worked out by hand. A parent's new size reaches its stretched
 * children at once, while the rows of a group wait for a rebuild. A test therefore calls Rebuild,
 * forces a rebuild or runs a frame before it reads new row positions.
 */
#include "platform/engine/ui/layout_element.hpp"
#include "platform/engine/ui/vertical_layout_group.hpp"
#include "tests/platform/engine/ui/ui_fixture.hpp"

namespace engine::test {
namespace {

using LayoutTest = UiFixture;

// Top edge and left edge of a rectangle, in screen pixels.
float Top(const RectTransform& rect) {
    // Corners run clockwise from the bottom left: 0 bottom-left, 1 top-left, 2 top-right, 3
    // bottom-right.
    return rect.GetWorldCorners()[1].y;
}
float Left(const RectTransform& rect) {
    return rect.GetWorldCorners()[0].x;
}
float Height(const RectTransform& rect) {
    return rect.rect().height;
}

TEST_F(LayoutTest, RectanglePlacesItsPivotAtTheAnchoredPosition) {
    RectTransform& panel = MakeRect("Panel", *canvas, {0, 0}, {400, 300});
    RectTransform& child = MakeRect("Child", panel, {0, 0}, {100, 50});
    child.SetAnchors({0, 0}, {0, 0}); // bottom-left corner of the panel
    child.SetPivot({0, 1});
    child.SetAnchoredPosition({10, 60});

    const auto corners = child.GetWorldCorners();
    // The panel's bottom-left corner is at (300, 850) on the 1000 x 2000 screen.
    EXPECT_EQ(corners[0], Vector3(310, 860, 0));
    // Pivot {0, 1} is the child's top-left corner, so this corner lands on the anchored position:
    // 300 + 10 and 850 + 60. The box hangs 50 px down from there, which is why rect() starts at y
    // = -50.
    EXPECT_EQ(corners[1], Vector3(310, 910, 0));
    EXPECT_EQ(corners[2], Vector3(410, 910, 0));
    EXPECT_EQ(corners[3], Vector3(410, 860, 0));
    EXPECT_EQ(child.rect(), (Rect{0, -50, 100, 50}));

    // The transform carries the place: scaling the panel scales the child around the panel's pivot.
    panel.transform().SetLocalScale({2, 2, 1});
    // The panel's pivot is at (500, 1000). The corner was (-190, -140) away from it, and twice
    // that gives (120, 720).
    EXPECT_EQ(child.GetWorldCorners()[0], Vector3(120, 720, 0));
    EXPECT_EQ(child.anchoredPosition(), Vector2(10, 60));
}

TEST_F(LayoutTest, StretchedChildFollowsItsParentsSize) {
    RectTransform& panel = MakeRect("Panel", *canvas, {0, 0}, {400, 300});
    RectTransform& fill = MakeRect("Fill", panel, {0, 0}, {-20, -20}); // 10 px margin on every side
    fill.SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size delta is added to the span between the anchors: 400 - 20 =
    // 380.
    fill.SetSizeDelta({-20, -20});
    RectTransform& badge = MakeRect("Badge", fill, {0, 0}, {40, 40});
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetAnchoredPosition({-20, -20});

    EXPECT_EQ(fill.rect().width, 380.0f);
    panel.SetSizeDelta({600, 500});
    EXPECT_EQ(fill.rect().width, 580.0f);
    EXPECT_EQ(fill.rect().height, 480.0f);
    // The badge keeps its offset from the top-right corner of the grown rectangle.
    EXPECT_EQ(badge.anchoredPosition(), Vector2(-20, -20));
    // The panel's corner is now at (800, 1250) and the fill's 10 px further in. The badge's centre
    // sits 20 px inside that and its half size is 20, so the two corners coincide.
    EXPECT_EQ(badge.GetWorldCorners()[2], Vector3(790, 1240, 0));

    // The anchors stay stretched, so the size delta has to make up the difference: 100 - 500 =
    // -400.
    fill.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
    EXPECT_EQ(fill.rect().height, 100.0f);
    EXPECT_EQ(fill.anchorMax(), Vector2(1, 1));
}

TEST_F(LayoutTest, RowsOfDifferentHeightsStackFromTheTop) {
    RectTransform& column = MakeRect("Column", *canvas, {0, 0}, {400, 1000});
    VerticalLayoutGroup& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
    // The third value is the top padding and the fourth the bottom one; the sums below rely on 20
    // px above the first row.
    group.padding = {10, 10, 20, 0};
    group.spacing = 5;
    group.childForceExpandHeight = false;
    std::vector<RectTransform*> rows;
    for (float height : {100.0f, 40.0f, 70.0f}) {
        rows.push_back(&MakeRect("Row", column, {0, 0}, {300, height}));
    }
    RectTransform& hidden = MakeRect("Hidden", column, {0, 0}, {300, 500});
    // An inactive row takes no space. Counted in, its 500 px would upset the centred stack further
    // down.
    hidden.gameObject().SetActive(false);

    group.Rebuild();
    const float columnTop = Top(column);
    EXPECT_EQ(columnTop - Top(*rows[0]), 20.0f);
    // 20 padding + 100 first row + 5 spacing; the next row adds 40 + 5 to reach 170.
    EXPECT_EQ(columnTop - Top(*rows[1]), 125.0f);
    EXPECT_EQ(columnTop - Top(*rows[2]), 170.0f);
    for (RectTransform* row : rows) {
        EXPECT_EQ(Left(*row) - Left(column), 10.0f);
    }

    // Growing a row moves the rows below it at the next rebuild.
    rows[0]->SetSizeDelta({300, 200});
    EXPECT_EQ(columnTop - Top(*rows[1]), 125.0f);
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    EXPECT_EQ(columnTop - Top(*rows[1]), 225.0f);
    EXPECT_EQ(columnTop - Top(*rows[2]), 270.0f);

    // Centred alignment splits the free space above and below the stack, and across.
    group.childAlignment = TextAnchor::MiddleCenter;
    group.Rebuild();
    const float stack = 200 + 40 + 70 + 2 * 5;
    // The stack is 320 px high and 980 px are left under the top padding, so 330 px go above it
    // and the first row starts at 350.
    EXPECT_EQ(columnTop - Top(*rows[0]), 20.0f + (980.0f - stack) / 2.0f);
    EXPECT_EQ(Left(*rows[0]) - Left(column), 10.0f + (380.0f - 300.0f) / 2.0f);
}

TEST_F(LayoutTest, ControlledHeightsShareTheFreeSpace) {
    RectTransform& column = MakeRect("Column", *canvas, {0, 0}, {400, 600});
    VerticalLayoutGroup& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
    group.childControlHeight = true;
    group.childControlWidth = true;
    group.childForceExpandHeight = false;
    RectTransform& header = MakeRect("Header", column, {0, 0}, {10, 10});
    header.gameObject().AddComponent<LayoutElement>().preferredHeight = 100;
    RectTransform& body = MakeRect("Body", column, {0, 0}, {10, 10});
    auto& bodyElement = body.gameObject().AddComponent<LayoutElement>();
    bodyElement.preferredHeight = 200;
    bodyElement.flexibleHeight = 1;
    RectTransform& ignored = MakeRect("Ignored", column, {0, 0}, {10, 10});
    ignored.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;

    Frame(); // the group lays out after the frame's updates by itself
    EXPECT_EQ(Height(header), 100.0f);
    // The preferred heights use 100 + 200 of the 600 px. The body alone is flexible, so it takes
    // the other 300.
    EXPECT_EQ(Height(body), 500.0f);
    EXPECT_EQ(body.rect().width, 400.0f);
    EXPECT_EQ(Top(column) - Top(body), 100.0f);
    EXPECT_EQ(Height(ignored), 10.0f);
}

TEST_F(LayoutTest, AFittedColumnTakesTheHeightOfItsRowsAndKeepsItsTop) {
    RectTransform& column = MakeRect("Column", *canvas, {0, 0}, {400, 120});
    // Height grows around the pivot. With the pivot on the top edge, the column can only grow or
    // shrink downwards.
    column.SetPivot({0.5f, 1.0f});
    VerticalLayoutGroup& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {0, 0, 16, 16};
    group.spacing = 10;
    group.childForceExpandHeight = false;
    group.fitHeightToChildren = true;
    // Read while the column is still 120 px high, to compare with after the fit.
    const float top = Top(column);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 5; ++i) {
        rows.push_back(&MakeRect("Row", column, {0, 0}, {300, 80}));
    }
    group.Rebuild();
    EXPECT_EQ(Height(column), 16 + 5 * 80 + 4 * 10 + 16.0f) << "grown past its authored 120";
    EXPECT_EQ(Top(column), top);
    // Each row advances the stack by 80 + 10 px, so the fifth starts 376 px below the top.
    EXPECT_EQ(top - Top(*rows[4]), 16 + 4 * 90.0f);

    rows[3]->gameObject().SetActive(false);
    rows[4]->gameObject().SetActive(false);
    group.Rebuild();
    EXPECT_EQ(Height(column), 16 + 3 * 80 + 2 * 10 + 16.0f) << "and shrunk with fewer rows";
}

} // namespace
} // namespace engine::test
