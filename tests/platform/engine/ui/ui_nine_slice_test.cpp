/*
 * Checks how NineSlice cuts a bordered sprite into pieces for a given area. Each piece pairs a
 * rectangle of the area with the part of the picture shown there, as fractions of the sprite's
 * size. Pieces run from the bottom left to the top right, so the tests look at the first and the
 * last one, then at the total surface. Columns and rows without any extent yield no piece, which
 * is why the expected count varies with the area.
 */
#include "platform/engine/ui/nine_slice.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A button-like sprite: 128 x 140 pixels, two a unit, borders 24 / 30 / 20 / 22 units (left, bottom,
// right, top).
Sprite Framed() {
    Sprite sprite;
    sprite.name = "Framed";
    sprite.width = 128.0f;
    sprite.height = 140.0f;
    sprite.pixelsPerUnit = 2.0f;
    sprite.border = {48.0f, 60.0f, 40.0f, 44.0f};
    return sprite;
}

// Compares with a small tolerance, since borders and picture parts come from divisions that floats
// cannot hold exactly.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-4f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-4f) << what;
}

struct SliceCase {
    const char* name;
    Rect area;
    std::size_t pieces;
    Rect bottomLeft; // the first piece
    Rect topRight;   // the last piece
};

class NineSliceTest : public ::testing::TestWithParam<SliceCase> {};

TEST_P(NineSliceTest, CornersKeepTheirSizeAndThePiecesTileTheArea) {
    const SliceCase& c = GetParam();
    const Sprite sprite = Framed();
    const std::vector<SlicePiece> pieces = NineSlice(c.area, sprite);
    ASSERT_EQ(pieces.size(), c.pieces);
    // front() and back() must not be called on an empty vector, so the empty case ends here.
    if (pieces.empty()) {
        return;
    }
    ExpectRect(pieces.front().area, c.bottomLeft, "bottom-left area");
    ExpectRect(pieces.back().area, c.topRight, "top-right area");
    // The corners show the sprite's corners whatever the size.
    ExpectRect(pieces.front().uv, {0.0f, 0.0f, 48.0f / 128.0f, 60.0f / 140.0f}, "bottom-left picture");
    // The right border is 40 of 128 pixels wide and the top one 44 of 140 high, so the corner
    // starts at 88 and 96. Picture parts are counted in pixels and do not depend on pixelsPerUnit.
    ExpectRect(pieces.back().uv, {88.0f / 128.0f, 96.0f / 140.0f, 40.0f / 128.0f, 44.0f / 140.0f},
               "top-right picture");
    // The sum alone would accept a piece that sticks out of the area, so the loop checks the
    // bounds of each piece as well.
    float covered = 0.0f;
    for (const SlicePiece& piece : pieces) {
        covered += piece.area.width * piece.area.height;
        EXPECT_GE(piece.area.xMin(), c.area.xMin() - 1e-4f);
        EXPECT_LE(piece.area.xMax(), c.area.xMax() + 1e-4f);
        EXPECT_GE(piece.area.yMin(), c.area.yMin() - 1e-4f);
        EXPECT_LE(piece.area.yMax(), c.area.yMax() + 1e-4f);
    }
    EXPECT_NEAR(covered, c.area.width * c.area.height, 1e-2f) << "no gaps, no overlaps";
}

// Large: the top-right piece starts at 10 + 200 - 20 = 190 and 20 + 100 - 22 = 98. LowButWide: the
// width fits the borders and leaves a middle column, while the height is half of 52, so 30 and 22
// shrink to 15 and 11 and the middle row vanishes, leaving 3 x 2 pieces.
INSTANTIATE_TEST_SUITE_P(
    Sizes, NineSliceTest,
    ::testing::Values(SliceCase{"Large", {10, 20, 200, 100}, 9, {10, 20, 24, 30}, {190, 98, 20, 22}},
                      SliceCase{"ExactlyTheBorders", {0, 0, 44, 52}, 4, {0, 0, 24, 30}, {24, 30, 20, 22}},
                      // Half as wide and half as high as the borders: they shrink alike and meet.
                      SliceCase{"SmallerThanTheBorders", {0, 0, 22, 26}, 4, {0, 0, 12, 15}, {12, 15, 10, 11}},
                      SliceCase{"LowButWide", {0, 0, 100, 26}, 6, {0, 0, 24, 15}, {80, 15, 20, 11}},
                      SliceCase{"Empty", {5, 5, 0, 40}, 0, {}, {}}),
    [](const ::testing::TestParamInfo<SliceCase>& info) { return std::string(info.param.name); });

TEST(NineSlice, ASpriteWithoutBorderOrSizeIsOnePieceOverTheWholePicture) {
    Sprite plain = Framed();
    plain.border = {};
    Sprite unknown;
    // A border alone is not enough: without a size there is nothing to take its fraction of.
    unknown.border = {4, 4, 4, 4};
    for (const Sprite& sprite : {plain, unknown}) {
        const std::vector<SlicePiece> pieces = NineSlice({1, 2, 300, 40}, sprite);
        ASSERT_EQ(pieces.size(), 1u);
        ExpectRect(pieces[0].area, {1, 2, 300, 40}, "area");
        ExpectRect(pieces[0].uv, {0, 0, 1, 1}, "picture");
    }
}

TEST(NineSlice, AMultiplierBelowOneGrowsTheBordersOfAnImageDrawnScaledDown) {
    // A third of the density: three times the borders, which a branch scaled to a third shows at their size.
    const std::vector<SlicePiece> pieces = NineSlice({0, 0, 600, 300}, Framed(), 1.0f / 3.0f);
    ASSERT_EQ(pieces.size(), 9u);
    // 24 x 3 = 72 and 30 x 3 = 90. The opposite corner is 60 x 66 and so starts at 540 and 234.
    ExpectRect(pieces.front().area, {0, 0, 72, 90}, "bottom-left area");
    ExpectRect(pieces.back().area, {540, 234, 60, 66}, "top-right area");
    EXPECT_EQ(NineSlice({0, 0, 600, 300}, Framed(), 0.0f).size(), 1u) << "no density: one piece";
}

} // namespace
} // namespace engine
