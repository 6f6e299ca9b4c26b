/*
 * Runs the breezeway program on a virtual display and judges it from outside, by its exit code,
 * its JSON on standard output, its messages on the error stream and the pictures it writes.
 * Picture sizes are read straight from the header bytes with the two integer helpers, so no image
 * library is needed. The tests are compiled only with BW_HAVE_DESKTOP.
 */
#ifdef BW_HAVE_DESKTOP

#include "tests/app/programs_fixture.hpp"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace bw::test {
namespace {

class WindowedGameTest : public ProgramsTest {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body does not run, but GoogleTest still calls
        // TearDown, here without ProgramsTest::SetUp before it.
        if (!HaveXvfb()) {
            GTEST_SKIP() << "xvfb-run is not installed";
        }
        ProgramsTest::SetUp();
    }

    // A file that cannot be opened gives an empty string, so callers check the size before they
    // read at an offset.
    std::string FileBytes(const std::string& name) const {
        std::ifstream in(_folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// PNG stores its numbers this way: the bytes 00 00 01 40 give 0x140, which is 320. The cast to
// unsigned char keeps a byte of 0x80 or more from being sign-extended over the higher bits. The
// caller makes sure that four bytes exist from `at`.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// BMP order, lowest byte first, so the loop starts at the last byte: 1C 02 00 00 gives 0x21C,
// which is 540. The result is signed because a BMP height can be negative.
std::int32_t LittleEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i > 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i - 1]);
    }
    return static_cast<std::int32_t>(value);
}

TEST_F(WindowedGameTest, ABotsRunInAWindowIsTheHeadlessRunFrameForFrame) {
    const std::vector<std::string> args = {"breezeway", "--level", "1",        "--bot", "random",
                                           "--seed",    "9",       "--frames", "200",   "--json"};
    const ProgramOutput windowed = RunWithDisplay(args);
    ASSERT_EQ(windowed.exitCode, 0) << windowed.err;
    std::vector<std::string> headlessArgs = args;
    headlessArgs.emplace_back("--headless");
    const ProgramOutput headless = Run(headlessArgs);
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    // The analytics counts follow when the backend's answers came (the game week may come after the level's
    // start, whose event then is not sent); both runs waited for the collector to take theirs.
    nlohmann::json windowedResult = nlohmann::json::parse(windowed.out);
    nlohmann::json headlessResult = nlohmann::json::parse(headless.out);
    // The loop goes over pointers so that erase changes the two results compared below, not copies
    // of them.
    for (nlohmann::json* result : {&windowedResult, &headlessResult}) {
        EXPECT_EQ((*result)["analytics"]["sent"], (*result)["analytics"]["queued"]) << result->dump();
        result->erase("analytics");
    }
    EXPECT_EQ(windowedResult, headlessResult);
    EXPECT_EQ(windowedResult["frames"], 200);
}

TEST_F(WindowedGameTest, ScreenshotHasTheWindowsSizeAndTheFormatItsNameAsksFor) {
    const ProgramOutput portrait =
        RunWithDisplay({"breezeway", "--screenshot", "{folder}/shot.BMP", "--frames", "20", "--level", "0"});
    ASSERT_EQ(portrait.exitCode, 0) << portrait.err;
    const std::string bmp = FileBytes("shot.BMP");
    // The height field starts at byte 22 and takes four bytes, hence at least 26.
    ASSERT_GE(bmp.size(), 26u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(LittleEndian32(bmp, 18), 540);
    // A negative height in a BMP means that the rows run from top to bottom; either order is
    // accepted.
    EXPECT_EQ(std::abs(LittleEndian32(bmp, 22)), 960);

    const ProgramOutput sized = RunWithDisplay({"breezeway", "--screenshot", "{folder}/shot.png", "--size",
                                                "320x200", "--frames", "20", "--level", "0"});
    ASSERT_EQ(sized.exitCode, 0) << sized.err;
    const std::string png = FileBytes("shot.png");
    // A PNG has 8 signature bytes, then the length and type of its first chunk, 4 bytes each, so
    // the width is at 16, the height at 20 and the last byte needed is the 24th.
    ASSERT_GE(png.size(), 24u);
    // The first signature byte, 0x89, is not a letter; the name follows it.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(BigEndian32(png, 16), 320u);
    EXPECT_EQ(BigEndian32(png, 20), 200u);

    const ProgramOutput jpeg =
        RunWithDisplay({"breezeway", "--screenshot", "{folder}/shot.jpeg", "--frames", "20", "--level", "0"});
    ASSERT_EQ(jpeg.exitCode, 0) << jpeg.err;
    EXPECT_EQ(FileBytes("shot.jpeg").substr(0, 3), "\xFF\xD8\xFF");
}

TEST_F(WindowedGameTest, AScreenOpensOnceTheGameHasStartedAndItsPictureHasThePortraitSize) {
    const ProgramOutput output = RunWithDisplay(
        {"breezeway", "--screen", "ZarvoShop", "--screenshot", "{folder}/shop.png", "--frames", "30"});
    ASSERT_EQ(output.exitCode, 0) << output.err;
    EXPECT_NE(output.err.find("Opened the screen ZarvoShop"), std::string::npos) << output.err;
    const std::string png = FileBytes("shop.png");
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(BigEndian32(png, 16), 540u);
    EXPECT_EQ(BigEndian32(png, 20), 960u);
}

TEST_F(WindowedGameTest,
       ThePlayersWindowStartsTheWorldCupInTheChosenModeClosesAfterItsFramesAndPrintsTheRun) {
    const ProgramOutput output =
        RunWithDisplay({"breezeway", "--world-cup", "--frames", "200", "--json", "--mode", "limited"});
    ASSERT_EQ(output.exitCode, 0) << output.err;
    const nlohmann::json result = nlohmann::json::parse(output.out);
    EXPECT_EQ(result["levelType"], "tournament");
    EXPECT_EQ(result["account"]["rarity"], "limited")
        << "the mode is chosen on the home state before the level opens";
    // No --bot was given, so the run must be reported as the player's own.
    EXPECT_EQ(result["bot"], "player");
    EXPECT_GT(result["frames"].get<int>(), 0);
    EXPECT_LT(result["frames"].get<int>(), 200) << "the window's frames include the start and the countdown";
    EXPECT_NE(output.err.find("tournament level 0 played by the player: "), std::string::npos) << output.err;
}

} // namespace
} // namespace bw::test

#endif
