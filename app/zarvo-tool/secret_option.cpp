/*
 * Adds required options whose value may come from standard input. A transform swaps "-" for the
 * line read, before the value is stored.
 */
#include "app/zarvo-tool/secret_option.hpp"

#include <iostream>
#include <stdexcept>

namespace zarvo_tool {
namespace {

std::string FirstLineOfStandardInput() {
    std::string line;
    if (!std::getline(std::cin, line)) {
        throw std::runtime_error("no value on standard input");
    }
    // Trailing blanks and the carriage return of a Windows line ending are cut, so "ab \r" becomes
    // "ab"; a line of blanks counts as no value.
    const std::size_t end = line.find_last_not_of(" \t\r");
    line.erase(end == std::string::npos ? 0 : end + 1);
    if (line.empty()) {
        throw std::runtime_error("no value on standard input");
    }
    return line;
}

} // namespace

CLI::Option* AddSecretOption(CLI::App& command, const std::string& name, std::string& value,
                             const std::string& description) {
    const CLI::Validator fromStandardInput(
        [](std::string& text) {
            if (text == "-") {
                text = FirstLineOfStandardInput();
            }
            return std::string();
        },
        "");
    return command.add_option(name, value, description + "; - reads it from standard input")
        ->required()
        ->transform(fromStandardInput);
}

} // namespace zarvo_tool
