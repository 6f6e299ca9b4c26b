#include "app/zarvo-tool/commands.hpp"

int main(int argc, char** argv) {
    CLI::App root{"zarvo-tool: developer commands for layer-2 keys, score encryption and record JSON"};
    root.require_subcommand(1);
    zarvo_tool::AddL2Commands(root);
    zarvo_tool::AddScoreCommands(root);
    zarvo_tool::AddJsonCommands(root);
    CLI11_PARSE(root, argc, argv);
    return 0;
}
