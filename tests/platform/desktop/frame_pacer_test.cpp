#include "platform/desktop/frame_pacer.hpp"

#include <gtest/gtest.h>

namespace {

TEST(FramePacer, WaitsOutTheRestOfTheTargetFrame) {
    struct Case {
        int target;
        double elapsedSec;
        double waitSec;
    };
    const Case cases[] = {
        {-1, 0.001, 0.0}, // no target: the display (or nothing) paces
        {0, 0.001, 0.0},  //
        {60, 0.004, 1.0 / 60 - 0.004},
        {30, 0.010, 1.0 / 30 - 0.010},
        {60, 0.020, 0.0},     // a slow frame never waits
        {60, -5.0, 1.0 / 60}, // a clock that went back waits one frame at most
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(desktop::FramePacer::WaitSec(c.target, 100.0, 100.0 + c.elapsedSec), c.waitSec, 1e-9)
            << c.target << " fps after " << c.elapsedSec << " s";
    }
}

} // namespace
