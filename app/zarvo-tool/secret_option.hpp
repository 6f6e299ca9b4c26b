#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace zarvo_tool {

// A required option holding a secret (a private key). Given as "-", the value is the first line of standard
// input, which keeps it out of the process list and the shell's history; the help says so. An empty
// standard input fails the command with exit status 1.
CLI::Option* AddSecretOption(CLI::App& command, const std::string& name, std::string& value,
                             const std::string& description);

} // namespace zarvo_tool
