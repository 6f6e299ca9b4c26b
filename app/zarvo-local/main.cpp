// zarvo-local: the platform's REST backend and the Immutable X API on this machine, for developing
// against a running game.

#include "localbackend/backend_secrets.hpp"
#include "localbackend/environment_file.hpp"
#include "localbackend/local_backend.hpp"
#include "sdk/model/date_time.hpp"

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

namespace {

std::optional<std::chrono::system_clock::time_point> ParseTime(const std::string& text, const char* flag) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto time = bw::DateTime::Parse(text);
    if (!time) {
        throw CLI::ValidationError(flag, "not an ISO 8601 date-time: " + text);
    }
    return time->ToSystemTime();
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"zarvo-local: the Zarvo platform backend and the Immutable X API on loopback"};
    int port = 0;
    // Defaults in the data folder, looked up only when needed.
    std::string databaseFile;
    std::string environmentFile;
    std::string weekStart;
    std::string weekEnd;
    bool noComputerRivals = false;
    app.add_option("--port", port, "loopback port; 0 picks a free one")->check(CLI::Range(0, 65535));
    app.add_option(
        "--db", databaseFile,
        "SQLite file holding accounts, levels, orders and keys (default: zarvo-local.sqlite in the "
        "data folder; in memory without one)");
    app.add_option(
        "--env-file", environmentFile,
        "where the game's local environment settings are written (default: environments/local.json "
        "in the data folder; not written without one)");
    app.add_option("--week-start", weekStart, "start of the live game week (ISO 8601, UTC)");
    app.add_option("--week-end", weekEnd, "end of the live game week (ISO 8601, UTC)");
    app.add_flag("--no-computer-rivals", noComputerRivals, "leave brawl seats to real players only");
    CLI11_PARSE(app, argc, argv);
    if (databaseFile.empty()) {
        databaseFile = bw::DefaultDatabaseFile().string();
    }
    if (environmentFile.empty()) {
        environmentFile = bw::DefaultEnvironmentFile().string();
    }

    bw::LocalBackendOptions options;
    try {
        options.gameWeekStart = ParseTime(weekStart, "--week-start");
        options.gameWeekEnd = ParseTime(weekEnd, "--week-end");
    } catch (const CLI::Error& error) {
        return app.exit(error);
    }
    if (options.gameWeekStart.has_value() != options.gameWeekEnd.has_value()) {
        std::cerr << "zarvo-local: --week-start and --week-end go together\n";
        return 2;
    }
    options.port = port;
    options.databaseFile = databaseFile;
    options.computerRivalsInBrawls = !noComputerRivals;

    // Interrupts are taken by sigwait below, not by a handler, so the server threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    bw::LocalBackend backend(options);
    try {
        const std::string apiUrl = backend.Start();
        if (!environmentFile.empty()) {
            bw::WriteEnvironmentFile(environmentFile, {apiUrl, backend.Secrets().apiKey,
                                                       backend.Secrets().encryptionKey, backend.ServerUrl()});
        }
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
