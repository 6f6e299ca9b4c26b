// zarvo-local: the platform's REST backend and the Immutable X API on this machine, for developing
// against a running game.

#include "app/command_line/command_line.hpp"
#include "localbackend/backend_secrets.hpp"
#include "localbackend/environment_file.hpp"
#include "localbackend/local_backend.hpp"
#include "sdk/model/date_time.hpp"

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

namespace {

// KEY=VALUE with a key that is not empty; the value may be.
const CLI::Validator REMOTE_CONFIG(
    [](std::string& text) -> std::string {
        // Only the first '=' counts: "a=b=c" is the key "a" with the value "b=c", "a=" passes and
        // "=b" does not.
        const std::size_t equals = text.find('=');
        return equals != std::string::npos && equals > 0 ? std::string() : "not KEY=VALUE: " + text;
    },
    "KEY=VALUE");

// None for an option not given. Other text must have passed IsoDateTime, because the parse result
// is used unchecked.
std::optional<std::chrono::system_clock::time_point> TimeOf(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    return bw::DateTime::Parse(text)->ToSystemTime();
}

} // namespace

// Runs the backend from start to signal: options are parsed, empty paths get their defaults, stop
// signals are blocked, the backend starts and its address is announced, then the main thread
// sleeps until SIGINT or SIGTERM. Status 0 follows a signal and 1 a failed start; Parse supplies
// the status when the program ends at the command line.
int main(int argc, char** argv) {
    CLI::App app{"zarvo-local: the Zarvo platform backend and the Immutable X API on loopback",
                 "zarvo-local"};
    int port = 0;
    // Defaults in the data folder, looked up only when needed.
    std::string databaseFile;
    std::string environmentFile;
    std::string weekStart;
    std::string weekEnd;
    bool noComputerRivals = false;
    std::vector<std::string> remoteConfigs;
    app.add_option("--port", port, "loopback port; 0 picks a free one")
        ->check(bw::command_line::WholeNumber(0, 65535));
    app.add_option(
        "--db", databaseFile,
        "SQLite file holding accounts, levels, orders and keys (default: zarvo-local.sqlite in the "
        "data folder; in memory without one)");
    app.add_option(
        "--env-file", environmentFile,
        "where the game's local environment settings are written (default: environments/local.json "
        "in the data folder; not written without one)");
    CLI::Option* start =
        app.add_option("--week-start", weekStart, "start of the live game week (ISO 8601, UTC)")
            ->check(bw::command_line::IsoDateTime());
    CLI::Option* end = app.add_option("--week-end", weekEnd, "end of the live game week (ISO 8601, UTC)")
                           ->check(bw::command_line::IsoDateTime());
    // Each needs the other, so a week with only one of its ends is a usage error.
    start->needs(end);
    end->needs(start);
    app.add_flag("--no-computer-rivals", noComputerRivals, "leave brawl seats to real players only");
    app.add_option("--remote-config", remoteConfigs,
                   "a remote-config value the analytics stand-in reads, kept in the database (repeatable)")
        ->check(REMOTE_CONFIG)
        ->type_name("KEY=VALUE");
    bw::command_line::AddVersionFlag(app);
    if (const std::optional<int> exit = bw::command_line::Parse(app, argc, argv)) {
        return *exit;
    }
    // Looked up after the parse, so --help or a usage error ends the program without it. The path
    // may still be empty afterwards, which the messages below report as a database in memory.
    if (databaseFile.empty()) {
        databaseFile = bw::DefaultDatabaseFile().string();
    }
    if (environmentFile.empty()) {
        environmentFile = bw::DefaultEnvironmentFile().string();
    }

    bw::LocalBackendOptions options;
    options.gameWeekStart = TimeOf(weekStart);
    options.gameWeekEnd = TimeOf(weekEnd);
    options.port = port;
    options.databaseFile = databaseFile;
    options.computerRivalsInBrawls = !noComputerRivals;
    for (const std::string& setting : remoteConfigs) {
        const std::size_t equals = setting.find('=');
        // The validator has made sure of the '='. A key given twice keeps its later value.
        options.remoteConfigs[setting.substr(0, equals)] = setting.substr(equals + 1);
    }

    // Interrupts are taken by sigwait below, not by a handler, so the server threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the mask of the thread that creates them, so this has to come before the
    // backend is made and started. A signal arriving during start-up stays pending until sigwait
    // takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    bw::LocalBackend backend(options);
    try {
        const std::string apiUrl = backend.Start();
        // Written before the address is printed, so a program waiting for that line finds the
        // settings in place.
        if (!environmentFile.empty()) {
            bw::WriteEnvironmentFile(environmentFile, {apiUrl, backend.Secrets().apiKey,
                                                       backend.Secrets().encryptionKey, backend.ServerUrl()});
        }
        // The address alone goes to standard output, flushed at once because main then blocks; the
        // readable summary goes to standard error.
        std::cout << apiUrl << std::endl;
        std::cerr << "zarvo-local: serving " << (databaseFile.empty() ? "a database in memory" : databaseFile)
                  << "; settings "
                  << (environmentFile.empty() ? "not written (give --env-file)" : "in " + environmentFile)
                  << "\n";
    } catch (const std::exception& error) {
        std::cerr << "zarvo-local: " << error.what() << "\n";
        return 1;
    }
    int signal = 0;
    sigwait(&stopSignals, &signal);
    backend.Stop();
    return 0;
}
