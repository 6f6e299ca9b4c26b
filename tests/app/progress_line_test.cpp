/*
 * Checks the exact characters a progress line writes to a stream, with times passed in as numbers
 * so that no test has to sleep.
 */
#include "app/breezeway/progress_line.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace bw {
namespace {

constexpr double START_SEC = 100.0;

TEST(ProgressLine, ShowsNothingForShortWorkThenRewritesOneLineAndErasesIt) {
    // Declared outside the block so that it outlives the line, whose destructor writes the final
    // erase.
    std::ostringstream out;
    {
        ProgressLine line(out, true, START_SEC);
        const double early = START_SEC + ProgressLine::DELAY_SEC - 0.1;
        EXPECT_FALSE(line.Due(early));
        line.Show("too early", early);
        EXPECT_EQ(out.str(), "");

        const double first = START_SEC + ProgressLine::DELAY_SEC;
        ASSERT_TRUE(line.Due(first));
        line.Show("frame 100", first);
        EXPECT_EQ(out.str(), "\rframe 100");
        EXPECT_FALSE(line.Due(first + ProgressLine::INTERVAL_SEC / 2)) << "refreshed at most every interval";

        // "frame 2" has 7 characters and "frame 100" has 9, so two blanks cover the rest.
        line.Show("frame 2", first + ProgressLine::INTERVAL_SEC);
        EXPECT_EQ(out.str(), "\rframe 100\rframe 2  ") << "blanks over the longer text before";
    }
    // Seven blanks are enough here, as the two cells after them are already blank.
    EXPECT_EQ(out.str(), "\rframe 100\rframe 2  \r       \r") << "the text shown last erased at the end";
}

TEST(ProgressLine, WritesNothingWhenOff) {
    std::ostringstream out;
    {
        ProgressLine line(out, false, START_SEC);
        EXPECT_FALSE(line.Due(START_SEC + 60.0));
        line.Show("frame 100", START_SEC + 60.0);
    }
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace bw
