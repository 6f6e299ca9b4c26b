#pragma once

#include <string>

namespace bw {

class SqliteDatabase;

// The keys of one backend installation: made on the first run and kept in its database, so a restart
// keeps every issued token and every client's settings valid.
struct BackendSecrets {
    std::string apiKey;
    // Base64 AES-256 key shared with the game for score encryption.
    std::string encryptionKey;
    std::string accessTokenSecret;
    std::string loginNetworkSecret;
    // Signs the app-store stand-in's receipts, which order confirmation checks.
    std::string storeKey;

    static BackendSecrets LoadOrCreate(SqliteDatabase& db);
};

} // namespace bw
