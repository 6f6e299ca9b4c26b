/*
 * Loads the installation's keys from the secrets table, first storing random ones for names that
 * have no row yet.
 */
#include "localbackend/backend_secrets.hpp"

#include "localbackend/random_text.hpp"
#include "localbackend/sqlite_database.hpp"

namespace bw {

namespace {

// The fresh value is made on every start but counts only if the name is new; otherwise the insert
// is ignored. Reading the row back returns whichever value is stored, so callers must not use
// fresh itself.
std::string LoadOrCreateSecret(SqliteDatabase& db, std::string_view name, const std::string& fresh) {
    db.Prepare("INSERT OR IGNORE INTO secrets(name, value) VALUES(?1, ?2)")
        .Bind(1, name)
        .Bind(2, fresh)
        .Run();
    auto& row = db.Prepare("SELECT value FROM secrets WHERE name = ?1");
    row.Bind(1, name);
    row.Step();
    return row.Text(0);
}

} // namespace

BackendSecrets BackendSecrets::LoadOrCreate(SqliteDatabase& db) {
    return db.Transaction([&] {
        return BackendSecrets{LoadOrCreateSecret(db, "apiKey", RandomHex(24)),
                              LoadOrCreateSecret(db, "encryptionKey", RandomBase64(32)),
                              LoadOrCreateSecret(db, "accessTokenSecret", RandomHex(32)),
                              LoadOrCreateSecret(db, "loginNetworkSecret", RandomHex(32)),
                              LoadOrCreateSecret(db, "storeKey", RandomHex(32))};
    });
}

} // namespace bw
