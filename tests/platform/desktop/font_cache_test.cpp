/*
 * Checks how `FontCache` shares a string between the display face and the body face, and that
 * measured widths follow that split. The first test uses the default fonts, the second a display
 * font path that does not exist, where the body face has to take over everything.
 */
#include "platform/desktop/font_cache.hpp"
#include "platform/headless/log_capture.hpp"

#include <gtest/gtest.h>

namespace {

using desktop::FaceRun;
using desktop::FontCache;
using desktop::FontStyle;

constexpr int PIXELS = 40;
// The third flag asks for the display face; without it the whole text goes to the body face as one
// run.
constexpr FontStyle DISPLAY{false, false, true};
constexpr FontStyle BODY_BOLD{true, false, false};
// One character in three bytes, so runs must be cut between characters, not bytes.
const char* const STAR = "\xE2\x98\x85"; // a glyph the display face lacks

TEST(FontCache, TheDisplayFaceDrawsWhatItHasAndTheBodyFaceTheRest) {
    FontCache fonts;
    ASSERT_TRUE(fonts.ok());
    const std::string text = std::string("Play ") + STAR + " now";
    // The flag in each run is true for the display face. Put together in order, the runs give back
    // the whole text.
    EXPECT_EQ(fonts.FaceRuns(text, PIXELS, DISPLAY),
              (std::vector<FaceRun>{{"Play ", true}, {STAR, false}, {" now", true}}));
    EXPECT_EQ(fonts.FaceRuns(text, PIXELS, BODY_BOLD), (std::vector<FaceRun>{{text, false}}));
    // Broken UTF-8 goes to the body face rather than being lost.
    EXPECT_EQ(fonts.FaceRuns("ab\xFF", PIXELS, DISPLAY),
              (std::vector<FaceRun>{{"ab", true}, {"\xFF", false}}));

    EXPECT_NE(fonts.Measure("Play", PIXELS, DISPLAY).x, fonts.Measure("Play", PIXELS, BODY_BOLD).x)
        << "titles have their own face";
    EXPECT_EQ(fonts.Measure(STAR, PIXELS, DISPLAY).x, fonts.Measure(STAR, PIXELS, BODY_BOLD).x)
        << "the missing glyph is DejaVu's";
    EXPECT_GT(fonts.Measure(STAR, PIXELS, DISPLAY).x, 0.0f);
    // A mixed text is as wide as its runs measured one by one, each in the face that draws it.
    EXPECT_FLOAT_EQ(fonts.Measure(text, PIXELS, DISPLAY).x, fonts.Measure("Play ", PIXELS, DISPLAY).x +
                                                                fonts.Measure(STAR, PIXELS, BODY_BOLD).x +
                                                                fonts.Measure(" now", PIXELS, DISPLAY).x);
}

TEST(FontCache, WithoutTheDisplayFaceFileEverythingIsDejaVuAfterOneWarning) {
    // Starts before the cache is built, so a warning from its constructor is counted too.
    engine::LogCapture log;
    FontCache fonts("/nonexistent/Rounded-Bold.ttf");
    // A missing display face is not a failure: the cache stays usable with the body face.
    ASSERT_TRUE(fonts.ok());
    const std::string text = std::string("Play ") + STAR;
    EXPECT_EQ(fonts.FaceRuns(text, PIXELS, DISPLAY), (std::vector<FaceRun>{{text, false}}));
    EXPECT_EQ(fonts.Measure(text, PIXELS, DISPLAY).x, fonts.Measure(text, PIXELS, BODY_BOLD).x);
    EXPECT_GT(fonts.Measure(text, PIXELS, DISPLAY).x, 0.0f);
    // Three calls above asked for the display style, yet the warning appears once.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Rounded-Bold.ttf"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
