/*
 * Wraps CLI11 so that a program gets its argument checks, version flag and exit status from one
 * place. The validators run while Parse reads the arguments and return an error text, empty for
 * accepted; Parse turns each kind of exception into a status. The app needs its name beforehand,
 * since the version line and the error messages start with it.
 */
#include "app/command_line/command_line.hpp"

#include "sdk/model/date_time.hpp"

#include <charconv>
#include <iostream>

namespace bw::command_line {
namespace {

constexpr int USAGE_ERROR_EXIT = 2;

// The command the parse stopped in: the last sub-command given, and its name as typed after the program's.
std::pair<const CLI::App*, std::string> InnermostCommand(const CLI::App& app) {
    const CLI::App* command = &app;
    std::string path = app.get_name();
    // Descends through the commands parsed so far: with "analytics events" given, the path becomes
    // the program's name followed by "analytics events".
    while (!command->get_subcommands().empty()) {
        command = command->get_subcommands().front();
        path += " " + command->get_name();
    }
    return {command, path};
}

int ReportUsageError(const CLI::App& app, const CLI::ParseError& error) {
    const auto [command, path] = InnermostCommand(app);
    // A required sub-command is looked for before unknown arguments are; an unknown one is the real fault.
    const std::vector<std::string> unknown = app.remaining(true);
    const std::string message =
        unknown.empty() ? error.what() : "unknown argument: " + CLI::detail::join(unknown, " ");
    std::cerr << app.get_name() << ": " << message << "\n"
              << CLI::Formatter().make_usage(command, path) << "Run with --help for more information.\n";
    return USAGE_ERROR_EXIT;
}

} // namespace

void AddVersionFlag(CLI::App& app) {
    app.set_version_flag("--version", app.get_name() + " " + BW_VERSION);
}

CLI::Validator IsoDateTime() {
    return {[](std::string& text) -> std::string {
                return DateTime::Parse(text) ? std::string() : "not an ISO 8601 date-time: " + text;
            },
            "DATE-TIME"};
}

CLI::Validator WholeNumber(long long min, long long max) {
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    return {[min, max, range](std::string& text) -> std::string {
                long long value = 0;
                const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
                // A number too long for the type, such as 99999999999999999999, still moves end
                // past its digits, so it passes here and is reported as out of range below. "12px"
                // and an empty text stop here.
                if (failure == std::errc::invalid_argument || end != text.data() + text.size()) {
                    return "\"" + text + "\" is not a whole number";
                }
                // On overflow from_chars leaves value at 0, which may lie within the range, so
                // failure has to be tested as well.
                if (failure == std::errc::result_out_of_range || value < min || value > max) {
                    return text + " is outside " + range;
                }
                return {};
            },
            "INT from " + range};
}

std::optional<int> Parse(CLI::App& app, int argc, const char* const* argv) {
    try {
        // The handlers run from special to general: Success and RuntimeError are ParseErrors too,
        // so placed after that handler they would be reported as usage errors.
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& request) { // --help or --version
        return app.exit(request);
    } catch (const CLI::RuntimeError& failure) {
        return failure.get_exit_code();
    } catch (const CLI::ParseError& error) {
        return ReportUsageError(app, error);
    } catch (const std::exception& failure) {
        std::cerr << app.get_name() << ": " << failure.what() << "\n";
        return 1;
    }
}

} // namespace bw::command_line
