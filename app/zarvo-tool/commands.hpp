#pragma once

#include <CLI/CLI.hpp>

// Each group of sub-commands registers itself on the root command. Every answer is one JSON object on
// standard output (a list is one a line); a failure is thrown, its message goes to standard error and the
// tool exits 1.
namespace zarvo_tool {

void AddL2Commands(CLI::App& root);
void AddScoreCommands(CLI::App& root);
void AddJsonCommands(CLI::App& root);
void AddAnalyticsCommands(CLI::App& root);

} // namespace zarvo_tool
