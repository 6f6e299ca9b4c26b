/*
 * Tests LayoutRichText without a real font: Layout parses the source at size 10, and Monospace
 * measures the text, so a plain character is 5 wide and 10 high and each expected position can be
 * worked out by hand. The tests then read the returned pieces, whose boxes start at their lower
 * left corner with y growing upwards. They cover anchoring, wrapping, mixed sizes, inline sprites
 * and empty text.
 */
#include "platform/desktop/text_layout.hpp"

#include <gtest/gtest.h>

namespace {

using desktop::LayoutRichText;
using desktop::PlacedPiece;
using engine::Rect;
using engine::RichText;
using engine::TextAnchor;

// Every character is half as wide as the font size; a line is as tall as the size.
engine::Vector2 Monospace(std::string_view text, float fontSize, bool, bool) {
    // "YY" at size 20 measures 0.5 x 20 x 2 = 20 wide and 20 high; the two flags make no
    // difference here.
    return {0.5f * fontSize * static_cast<float>(text.size()), fontSize};
}

std::vector<PlacedPiece> Layout(std::string_view source, const Rect& area,
                                TextAnchor anchor = TextAnchor::UpperLeft) {
    // The next call overwrites it, so use up the pieces of one call before making another.
    static RichText kept; // the pieces point into the runs
    kept = RichText::Parse(source, engine::Color::white(), 10.0f);
    return LayoutRichText(kept, area, anchor, Monospace);
}

// The free space is 80 x 30, and an anchor leaves none, half or all of it before the text: x is 0,
// 40 or 80, y is 0, 15 or 30.
TEST(TextLayout, PlacesOneLineByTheNineAnchors) {
    const Rect area{0.0f, 0.0f, 100.0f, 40.0f};
    struct Case {
        TextAnchor anchor;
        float x;
        float y;
    };
    // "abcd" is 20 x 10 in a 100 x 40 area.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0.0f, 30.0f},     {TextAnchor::UpperCenter, 40.0f, 30.0f},
        {TextAnchor::UpperRight, 80.0f, 30.0f},   {TextAnchor::MiddleLeft, 0.0f, 15.0f},
        {TextAnchor::MiddleCenter, 40.0f, 15.0f}, {TextAnchor::MiddleRight, 80.0f, 15.0f},
        {TextAnchor::LowerLeft, 0.0f, 0.0f},      {TextAnchor::LowerCenter, 40.0f, 0.0f},
        {TextAnchor::LowerRight, 80.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const auto pieces = Layout("abcd", area, c.anchor);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_FLOAT_EQ(pieces[0].box.x, c.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(pieces[0].box.y, c.y) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(pieces[0].box.width, 20.0f);
    }
}

TEST(TextLayout, WrapsAtSpacesAndBreaksAtNewLines) {
    // 40 units hold eight characters: "one two " fits, "three" goes to the next line.
    const auto pieces = Layout("one two three\nfour", {0.0f, 0.0f, 40.0f, 100.0f});
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].text, "one two ");
    EXPECT_EQ(pieces[1].text, "three");
    EXPECT_EQ(pieces[2].text, "four");
    // The first line hangs from the top at 100 - 10 = 90, and each further line lies 10 lower.
    EXPECT_FLOAT_EQ(pieces[0].box.y, 90.0f);
    EXPECT_FLOAT_EQ(pieces[1].box.y, 80.0f);
    EXPECT_FLOAT_EQ(pieces[2].box.y, 70.0f);
    for (const PlacedPiece& piece : pieces) {
        EXPECT_FLOAT_EQ(piece.box.x, 0.0f);
    }
}

TEST(TextLayout, CentresALineWithoutItsTrailingSpace) {
    const auto pieces = Layout("ab ", {0.0f, 0.0f, 100.0f, 10.0f}, TextAnchor::MiddleCenter);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_FLOAT_EQ(pieces[0].box.x, 45.0f); // the visible "ab" is 10 wide
}

TEST(TextLayout, StylesRunsSideBySideOnOneBottomWithInlineSprites) {
    const auto pieces =
        Layout("x<size=20>YY</size><sprite=1>z", {0.0f, 0.0f, 200.0f, 50.0f}, TextAnchor::LowerLeft);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].text, "x");
    EXPECT_EQ(pieces[1].text, "YY");
    // Widths add up from the left: "x" ends at 5, "YY" at 25, the sprite at 35, where "z" starts.
    EXPECT_FLOAT_EQ(pieces[1].box.x, 5.0f);
    EXPECT_FLOAT_EQ(pieces[1].box.height, 20.0f);
    ASSERT_TRUE(pieces[2].run->IsSprite());
    EXPECT_EQ(pieces[2].run->spriteIndex, 1);
    EXPECT_FLOAT_EQ(pieces[2].box.x, 25.0f);
    EXPECT_FLOAT_EQ(pieces[2].box.width, 10.0f) << "a square of the run's size";
    EXPECT_FLOAT_EQ(pieces[3].box.x, 35.0f);
    for (const PlacedPiece& piece : pieces) {
        EXPECT_FLOAT_EQ(piece.box.y, 0.0f) << "one shared bottom";
    }
}

// The area holds six characters, while the long word has twelve. It is neither split nor dropped,
// and its trailing space stays in its piece.
TEST(TextLayout, AWordWiderThanTheAreaStaysWholeOnItsOwnLine) {
    const auto pieces = Layout("a enormousword b", {0.0f, 0.0f, 30.0f, 100.0f});
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[1].text, "enormousword ");
    EXPECT_FLOAT_EQ(pieces[1].box.x, 0.0f);
    EXPECT_LT(pieces[2].box.y, pieces[1].box.y);
}

TEST(TextLayout, EmptyTextPlacesNothing) {
    EXPECT_TRUE(Layout("", {0.0f, 0.0f, 100.0f, 10.0f}).empty());
}

} // namespace
