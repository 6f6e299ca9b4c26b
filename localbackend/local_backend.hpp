#pragma once

#include "localbackend/local_backend_options.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace bw {

struct BackendSecrets;

// The platform's REST backend and the Immutable X API served on loopback from one SQLite file, for a
// game that must run without any outside service. Paths: the REST API under "/api/", Immutable X
// under "/v1/", the social-login stand-in under "/login-network/" and the analytics collector under
// "/analytics/".
class LocalBackend {
public:
    explicit LocalBackend(LocalBackendOptions options = {});
    ~LocalBackend();
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    // Opens (or creates and seeds) the database and serves until Stop(). Returns the REST API's base
    // address, ending in a slash. Throws when the database cannot be opened or the port is taken.
    std::string Start();
    std::string Start(int port, const std::filesystem::path& databaseFile);
    // Finishes the requests in flight and closes the database; Start() may follow again.
    void Stop();

    bool IsRunning() const;
    int Port() const;
    // "http://host:port/", the base of the Immutable X and login-network paths.
    std::string ServerUrl() const;
    // ServerUrl() + "api/".
    std::string ApiUrl() const;
    // Valid while running.
    const BackendSecrets& Secrets() const;

private:
    struct Running;

    LocalBackendOptions _options;
    std::unique_ptr<Running> _running;
};

} // namespace bw
