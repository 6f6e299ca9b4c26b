#ifdef BW_BREEZEWAY_BIN

#include "tests/common/temp_folder.hpp"
#include "tests/platform/desktop/picture_regions.hpp"
#include "tests/platform/desktop/xvfb_session.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using desktop_test::HueNear;
using desktop_test::Region;
using desktop_test::Rgb;
using desktop_test::ShareOf;

constexpr float TRACK_FLOOR_HUE = 201.0f; // #5FA8D3
constexpr float STACK_CUBE_HUE = 291.0f;  // #E040FB
constexpr float ZIP_ICON_HUE = 50.0f;     // #FFD60A, assets/sprites/Zip.png (the yellow buildings are 47)

bool White(Rgb c) {
    return std::min({c.r, c.g, c.b}) > 240;
}

// The camera follows the rider: in a 1280 x 720 picture the track runs up the middle, the rider's stack
// stands just below the centre and the zip counter (its icon over the run's count) sits in the top right
// corner.
const Region TRACK_COLUMN{0.40f, 0.25f, 0.60f, 1.0f};
const Region STACK{0.44f, 0.45f, 0.56f, 0.75f};
const Region ZIP_ICON{0.84f, 0.02f, 1.0f, 0.12f};
const Region ZIP_COUNT{0.84f, 0.12f, 1.0f, 0.25f};
const Region SKY_CORNER{0.0f, 0.0f, 0.12f, 0.08f};

TEST(GameScreenshot, LevelZeroAfter120FramesShowsTheTrackTheRidersCubesAndTheZipCounter) {
    if (!desktop_test::HaveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const bwtest::TempFolder scratch("bw-game-screenshot");
    const std::filesystem::path& folder = scratch.path();
    const std::filesystem::path file = folder / "level0.png";
    // The game's local data (its store, the local backend's database) and its link socket go to the test's
    // folder.
    const std::string command = "sh -c 'cd \"" + std::string(BW_SOURCE_DIR) + "\" && XDG_DATA_HOME=\"" +
                                folder.string() + "\" BW_DEEPLINK_SOCKET=\"" +
                                (folder / "run/deeplink.sock").string() + "\" exec \"" + BW_BREEZEWAY_BIN +
                                "\" --screenshot \"" + file.string() +
                                "\" --size 1280x720 --frames 120 --level 0 --bot straight'";
    ASSERT_EQ(desktop_test::RunUnderXvfb(command), 0);

    const engine::Texture2D picture = desktop_test::LoadPng(file);
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    EXPECT_GT(ShareOf(picture, TRACK_COLUMN, HueNear(TRACK_FLOOR_HUE, 8.0f)), 0.02f) << "the track";
    EXPECT_GT(ShareOf(picture, STACK, HueNear(STACK_CUBE_HUE, 15.0f)), 0.03f) << "the rider's cubes";
    EXPECT_GT(ShareOf(picture, ZIP_ICON, HueNear(ZIP_ICON_HUE, 2.5f)), 0.006f) << "the zip counter's icon";
    const float score = ShareOf(picture, ZIP_COUNT, White);
    EXPECT_GT(score, 0.015f) << "the zip count's digits";
    EXPECT_LT(score, 0.5f) << "digits, not a blank box";
    EXPECT_LT(ShareOf(picture, SKY_CORNER, HueNear(STACK_CUBE_HUE, 15.0f)), 0.01f) << "the sky is no cube";
}

} // namespace

#endif
