#include "tests/platform/desktop/xvfb_session.hpp"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace desktop_test {

bool HaveXvfb() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

int RunUnderXvfb(const std::string& command) {
    // The software OpenGL driver keeps allocations past exit that are not ours to free, so a sanitizer
    // build checks no leaks in the process it drives.
    const std::string line = "LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
                             "xvfb-run -a -s '-screen 0 1280x1024x24' " +
                             command;
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RerunCurrentTestUnderXvfb() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    return RunUnderXvfb("'" + self + "' --gtest_filter=" + info->test_suite_name() + "." + info->name());
}

} // namespace desktop_test
