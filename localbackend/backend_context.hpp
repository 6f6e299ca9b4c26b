#pragma once

#include "localbackend/backend_secrets.hpp"
#include "localbackend/local_backend_options.hpp"
#include "localbackend/signed_token.hpp"
#include "localbackend/sqlite_database.hpp"

namespace bw {

// What the route handlers share; everything but the database is read-only once the server runs.
struct BackendContext {
    SqliteDatabase& db;
    const LocalBackendOptions& options;
    const BackendSecrets& secrets;
    const SignedToken& accessTokens;
    const SignedToken& idTokens;

    std::int64_t NowMs() const { return options.clock.NowMs(); }
};

} // namespace bw
