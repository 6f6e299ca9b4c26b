#pragma once

#include "localbackend/environment_file.hpp"
#include "localbackend/local_backend.hpp"
#include "sdk/api/zarvo_settings.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace bw {

struct LocalEnvironmentOptions {
    // The settings file of a separately running zarvo-local; when empty, BW_LOCAL_SETTINGS names it, and
    // without either the backend starts inside this process.
    std::filesystem::path settingsFile;
    // The in-process backend's database; empty: the one zarvo-local uses by default (in memory without a
    // data folder).
    std::filesystem::path databaseFile;
};

// The game's local environment: the backend it plays against. An in-process backend stops when this is
// destroyed; destroy it after the world whose HTTP transport talks to it, or the stop waits for that
// transport's idle connections.
class LocalEnvironment {
public:
    LocalEnvironment(std::unique_ptr<LocalBackend> backend, std::string apiUrl);
    ~LocalEnvironment();
    LocalEnvironment(const LocalEnvironment&) = delete;
    LocalEnvironment& operator=(const LocalEnvironment&) = delete;

    const std::string& ApiUrl() const { return _apiUrl; }
    bool OwnsBackend() const { return _backend != nullptr; }

private:
    std::unique_ptr<LocalBackend> _backend;
    std::string _apiUrl;
};

// Starts the backend in this process on a free loopback port, or reads the settings of a running one,
// and points every ZarvoProperties that wakes from now on at it: the keys go from memory to memory,
// never to a log or a file. None after an error line.
std::unique_ptr<LocalEnvironment> StartLocalEnvironment(const LocalEnvironmentOptions& options = {});

// The client settings for a local backend: every environment points at it, so the choice between
// them no longer matters; the rest (debug requests, probe address, login client) comes from `base`.
ZarvoSettings LocalZarvoSettings(const EnvironmentSettings& local, ZarvoSettings base);

} // namespace bw
