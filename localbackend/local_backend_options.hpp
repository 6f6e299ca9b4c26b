#pragma once

#include "localbackend/backend_clock.hpp"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace bw {

// How long a connection may hold one of the server's workers without progress.
struct ConnectionTimeouts {
    // Waiting for the next request on an open connection.
    std::chrono::milliseconds keepAlive{5000};
    // Receiving a whole request, from its first byte to its last.
    std::chrono::milliseconds read{10000};
    // Sending a whole answer.
    std::chrono::milliseconds write{10000};
};

struct LocalBackendOptions {
    // The SQLite file, created (0600) with its folder when missing; empty: kept in memory for this run.
    std::filesystem::path databaseFile;
    std::string host = "127.0.0.1";
    // 0 picks a free port.
    int port = 0;
    std::string gameName = "breezeway";
    // Worker threads of the HTTP server; a keep-alive connection holds one while it is open.
    int threadCount = 16;
    ConnectionTimeouts timeouts;
    int accessTokenLifetimeSec = 24 * 3600;
    // Highest score a level patch may carry.
    int maxScore = 100000;
    // The computer players made with a new database, each with a score in every tournament.
    int computerPlayers = 36;
    // Fill a brawl's free seats with computer players once a person has posted a score in it, so
    // that a lone developer still sees finished brawls.
    bool computerRivalsInBrawls = true;
    // The live game week; when unset, a week running from one day before now to six days after it is
    // created whenever no week is live.
    std::optional<std::chrono::system_clock::time_point> gameWeekStart;
    std::optional<std::chrono::system_clock::time_point> gameWeekEnd;
    BackendClock clock;
    // Remote-config values written at start (a key already stored takes the new value).
    std::map<std::string, std::string> remoteConfigs;
};

} // namespace bw
