#ifdef BW_BREEZEWAY_BIN

#include "tests/common/temp_folder.hpp"
#include "tests/platform/desktop/picture_regions.hpp"
#include "tests/platform/desktop/xvfb_session.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

using desktop_test::HueNear;
using desktop_test::Region;
using desktop_test::Rgb;
using desktop_test::ShareOf;

constexpr float TRACK_FLOOR_HUE = 201.0f; // #5FA8D3
constexpr float STACK_CUBE_HUE = 291.0f;  // #E040FB
constexpr float ZIP_ICON_HUE = 50.0f;     // #FFD60A, assets/sprites/Zip.png (the yellow buildings are 47)
constexpr float RIDER_SUIT_HUE = 250.0f;  // #5A3DF5, the Practice rider's suit

bool White(Rgb c) {
    return std::min({c.r, c.g, c.b}) > 240;
}

// The suit's deep indigo, lit or in shadow; the labels' outlines share its hue but are greyer.
bool RiderSuit(Rgb c) {
    const int high = std::max({c.r, c.g, c.b});
    return HueNear(RIDER_SUIT_HUE, 10.0f)(c) && 2 * (high - std::min({c.r, c.g, c.b})) > high;
}

// The camera follows the rider: in a 1280 x 720 picture the track runs up the middle, the rider's stack
// stands low in the picture and the zip counter (its icon over the run's count) sits in the top right corner.
const Region TRACK_COLUMN{0.40f, 0.25f, 0.60f, 1.0f};
const Region STACK{0.44f, 0.75f, 0.56f, 1.0f};
const Region ZIP_ICON{0.84f, 0.02f, 1.0f, 0.12f};
const Region ZIP_COUNT{0.84f, 0.12f, 1.0f, 0.25f};
const Region SKY_CORNER{0.0f, 0.0f, 0.12f, 0.08f};

// The game's picture after a bot's run with `arguments`, played with its local data (its store, the local
// backend's database) and its link socket in `folder`; empty when the run failed.
engine::Texture2D Screenshot(const std::filesystem::path& folder, const std::string& arguments) {
    const std::filesystem::path file = folder / "screenshot.png";
    const std::string command = "sh -c 'cd \"" + std::string(BW_SOURCE_DIR) + "\" && XDG_DATA_HOME=\"" +
                                folder.string() + "\" BW_DEEPLINK_SOCKET=\"" +
                                (folder / "run/deeplink.sock").string() + "\" exec \"" + BW_BREEZEWAY_BIN +
                                "\" --screenshot \"" + file.string() + "\" " + arguments + "'";
    return desktop_test::RunUnderXvfb(command) == 0 ? desktop_test::LoadPng(file) : engine::Texture2D{};
}

TEST(GameScreenshot, LevelZeroAfter120FramesShowsTheTrackTheRidersCubesAndTheZipCounter) {
    if (!desktop_test::HaveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const bwtest::TempFolder folder("bw_game_screenshot");
    const engine::Texture2D picture =
        Screenshot(folder.path(), "--size 1280x720 --frames 120 --level 0 --bot straight");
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

// Runs the rider must stay on screen in, on the portrait screen, each with the stack it needs at least: the
// start of a solo level, a late level whose greedy run has built a tall stack, and a World Cup run after two
// minutes of play. All three draw the first palette entry (its blue floor), as the World Cup always does.
struct RiderRun {
    const char* name;
    const char* arguments;
    int cubesAtLeast;
};

const RiderRun RIDER_RUNS[] = {
    {"SoloStart", "--level 0 --frames 240", 1},
    {"LateLevelTallStack", "--level 20 --frames 2400", 25},
    {"WorldCup", "--world-cup --frames 7200", 40},
};

// The score (the zip counter) sits in the top right corner of the portrait screen, the mode badge and the
// level label at the top.
const Region PORTRAIT_SCORE{0.62f, 0.0f, 1.0f, 0.2f};
const Region PORTRAIT_FRAME{0.03f, 0.12f, 0.97f, 0.97f};

bool Overlap(const Region& a, const Region& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class RiderOnScreen : public testing::TestWithParam<RiderRun> {};

TEST_P(RiderOnScreen, TheRiderShowsWholeClearOfTheScoreAboveTheTrackAhead) {
    if (!desktop_test::HaveXvfb()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const bwtest::TempFolder folder("bw_rider_on_screen");
    const std::filesystem::path result = folder.path() / "result.json";
    const engine::Texture2D picture = Screenshot(folder.path(), std::string(GetParam().arguments) +
                                                                    " --json > \"" + result.string() + "\"");
    std::ifstream stream(result);
    const nlohmann::json run = nlohmann::json::parse(stream, nullptr, false);
    ASSERT_TRUE(run.is_object());
    ASSERT_EQ(run.value("endReason", ""), "capped") << "the picture is of the run, not of its end";
    ASSERT_GE(run.value("cubesEnd", 0), GetParam().cubesAtLeast);
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);

    EXPECT_GT(ShareOf(picture, {0.0f, 0.0f, 1.0f, 1.0f}, RiderSuit), 0.0002f) << "the rider shows";
    const std::optional<Region> rider = desktop_test::BoundsOf(picture, RiderSuit);
    ASSERT_TRUE(rider.has_value());
    EXPECT_GT(rider->left, PORTRAIT_FRAME.left);
    EXPECT_LT(rider->right, PORTRAIT_FRAME.right);
    EXPECT_GT(rider->top, PORTRAIT_FRAME.top);
    EXPECT_LT(rider->bottom, PORTRAIT_FRAME.bottom);
    EXPECT_FALSE(Overlap(*rider, PORTRAIT_SCORE)) << "the score label covers the rider";
    EXPECT_GT(rider->bottom - rider->top, 0.015f) << "big enough to see";
    EXPECT_GT(ShareOf(picture, {0.0f, rider->bottom, 1.0f, 1.0f}, HueNear(TRACK_FLOOR_HUE, 8.0f)), 0.01f)
        << "the track ahead, below the rider";
}

INSTANTIATE_TEST_SUITE_P(Runs, RiderOnScreen, testing::ValuesIn(RIDER_RUNS),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

#endif
