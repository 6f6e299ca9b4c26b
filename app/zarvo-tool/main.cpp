/*
 * Assembles the command tree and parses it last, since the subcommands do their work in callbacks.
 * The exit status is the one Parse returns, or 0 without one.
 */
#include "app/command_line/command_line.hpp"
#include "app/zarvo-tool/commands.hpp"

int main(int argc, char** argv) {
    CLI::App root{
        "zarvo-tool: developer commands for layer-2 keys, score encryption, record JSON and analytics",
        "zarvo-tool"};
    root.require_subcommand(1);
    bw::command_line::AddVersionFlag(root);
    zarvo_tool::AddL2Commands(root);
    zarvo_tool::AddScoreCommands(root);
    zarvo_tool::AddJsonCommands(root);
    zarvo_tool::AddAnalyticsCommands(root);
    return bw::command_line::Parse(root, argc, argv).value_or(0);
}
