#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

// The command-line handling the three programs share: one form of --version, readable number checks, and
// one way of ending on a usage error.
namespace bw::command_line {

// "--version" printing "<program> <version>", the program being the name the app was made with.
void AddVersionFlag(CLI::App& app);

// A whole number from `min` to `max`; the message names the text given, not the type's limits.
CLI::Validator WholeNumber(long long min, long long max);
// An ISO 8601 date-time (bw::DateTime::Parse), refused at parse time so that the usage error names the
// option.
CLI::Validator IsoDateTime();

// Parses the command line and runs the callbacks of the commands given. The exit status when the program
// ends here: 0 after --help or --version (printed on standard output); 2 after a usage error, its message
// and the usage line of the command it was in printed on standard error; the status a command failed with
// (CLI::RuntimeError); 1 after any other exception a command threw, its message printed. None when the
// program goes on.
std::optional<int> Parse(CLI::App& app, int argc, const char* const* argv);

} // namespace bw::command_line
