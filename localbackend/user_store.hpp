#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bw {

class SqliteDatabase;

struct UserRow {
    std::string id;
    std::string username;
    std::string address;
    std::optional<std::string> email;
    std::optional<std::string> appPubKey;
    std::optional<std::string> profilePictureUrl;
    std::int64_t gems = 0;
    std::int64_t zips = 0;
    std::int64_t livesLimited = 0;
    std::int64_t livesEpic = 0;
    std::int64_t nextZipsClaimMs = 0;
    std::int64_t claimedWorldCupAtMs = 0;
    std::optional<std::string> analyticsId;
    bool computer = false;
};

// Accounts. Every call must run inside a transaction of SqliteDatabase; one that writes, inside
// Transaction().
class UserStore {
public:
    explicit UserStore(SqliteDatabase& db) : _db(db) {}

    void Insert(const UserRow& user, std::int64_t nowMs);
    std::optional<UserRow> FindById(const std::string& id);
    std::optional<UserRow> FindByUsername(const std::string& username);
    std::optional<UserRow> FindByAddress(const std::string& address);
    // The signed-in user of a request; a token whose account is gone is refused with 401.
    UserRow Require(const std::string& id);
    std::vector<UserRow> Computers();

    // Adds (or with a negative amount takes) gems or zips; refuses with 402 when the balance would go
    // below zero, so a debit and its check are one step.
    void AddGems(const std::string& id, std::int64_t amount);
    void AddZips(const std::string& id, std::int64_t amount);
    void AddLives(const std::string& id, bool epic, std::int64_t amount);
    void SetNextZipsClaim(const std::string& id, std::int64_t ms);
    void SetClaimedWorldCupAt(const std::string& id, std::int64_t ms);
    void SetAnalyticsId(const std::string& id, const std::string& analyticsId);
    void Delete(const std::string& id);

private:
    void AddBalance(const char* sql, const std::string& id, std::int64_t amount);

    SqliteDatabase& _db;
};

} // namespace bw
