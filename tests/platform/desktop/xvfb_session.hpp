#pragma once

#include "platform/desktop/gl_window.hpp"

#include <gtest/gtest.h>
#include <string>

namespace desktop_test {

// Whether xvfb-run is installed.
bool HaveXvfb();
// Runs `command` under a fresh virtual 1280x1024 display (a portrait 540x960 window fits) with software
// OpenGL; its exit status.
int RunUnderXvfb(const std::string& command);
// Runs the current test again in this executable under a virtual display; its exit status.
int RerunCurrentTestUnderXvfb();

} // namespace desktop_test

// Opens a test that draws in a window: without a display it runs the test again under a virtual one (or
// skips it when there is none to be had) and returns.
#define BW_TEST_NEEDS_DISPLAY()                                                                              \
    if (!desktop::HasDisplay()) {                                                                            \
        if (!desktop_test::HaveXvfb()) {                                                                     \
            GTEST_SKIP() << "xvfb-run is not installed";                                                     \
        }                                                                                                    \
        EXPECT_EQ(desktop_test::RerunCurrentTestUnderXvfb(), 0);                                             \
        return;                                                                                              \
    }
