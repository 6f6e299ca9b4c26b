#pragma once

#include "tests/app/program_run.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bw::test {

// The three programs run as real processes from a folder of their own (not the source tree, so the game
// must find its assets by itself), without a display, their data and the game's link socket in that folder.
class ProgramsTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // `args` start with the program's name ("breezeway", "zarvo-local" or "zarvo-tool"); every "{folder}" in
    // them becomes the test's folder.
    ProgramOutput Run(std::vector<std::string> args, std::string input = {},
                      Environment environment = {}) const;
    // The same under a virtual display of 1280 x 1024 with software OpenGL, with `environment` on top;
    // callers check HaveXvfb first.
    ProgramOutput RunWithDisplay(std::vector<std::string> args, Environment environment = {}) const;
    static bool HaveXvfb();

    std::string Expand(std::string text) const;
    // Where the game of a test listens for links and a second game hands them over.
    std::filesystem::path LinkSocket() const;
    std::vector<std::string> CommandLine(std::vector<std::string> args) const;

    std::filesystem::path _folder;
};

} // namespace bw::test
