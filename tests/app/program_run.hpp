#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bw::test {

// Variables set (a value) or removed (none) on top of this process's environment.
using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct ProgramCall {
    std::vector<std::string> args;  // the program's path first
    std::string input{};            // all of standard input
    std::filesystem::path folder{}; // the working folder; empty for this process's
    Environment environment{};
};

struct ProgramOutput {
    int exitCode = -1; // 128 + the signal for a process killed by one
    std::string out;
    std::string err;
};

// Runs a program as its own process and waits for it, with its standard streams through pipes.
ProgramOutput RunProgram(const ProgramCall& call);

} // namespace bw::test
