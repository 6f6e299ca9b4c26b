#pragma once

#include <string>

namespace desktop_test {

// Whether xvfb-run is installed.
bool HaveXvfb();
// Runs `command` under a fresh virtual 1280x720 display with software OpenGL; its exit status.
int RunUnderXvfb(const std::string& command);
// Runs the current test again in this executable under a virtual display; its exit status.
int RerunCurrentTestUnderXvfb();

} // namespace desktop_test
