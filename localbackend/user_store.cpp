/*
 * Reads and writes the accounts in the users table. Lookups share one column list and one row
 * reader, and balance changes share one guarded UPDATE whose number of changed rows tells whether
 * it was allowed. Values are copied out of a statement before it is returned, so a UserRow stays
 * valid when the statement is used again. The methods open no transaction themselves; the caller's
 * transaction holds together the steps that belong together.
 */
#include "localbackend/user_store.hpp"

#include "localbackend/api_error.hpp"
#include "localbackend/sqlite_database.hpp"

namespace bw {

namespace {

// The order is a contract with ReadUser(), which reads by position from 0, and Insert(), which
// binds from 1. Gems, the seventh name, is column 6 there and ?7 here. A new column has to be
// added in all three places.
const std::string COLUMNS = "id, username, address, email, app_pub_key, profile_picture_url, gems, zips, "
                            "lives_limited, lives_epic, next_zips_claim, claimed_world_cup_at, analytics_id, "
                            "computer";

UserRow ReadUser(const SqliteStatement& row) {
    UserRow user;
    user.id = row.Text(0);
    user.username = row.Text(1);
    user.address = row.Text(2);
    user.email = row.OptionalText(3);
    user.appPubKey = row.OptionalText(4);
    user.profilePictureUrl = row.OptionalText(5);
    user.gems = row.Int(6);
    user.zips = row.Int(7);
    user.livesLimited = row.Int(8);
    user.livesEpic = row.Int(9);
    user.nextZipsClaimMs = row.Int(10);
    user.claimedWorldCupAtMs = row.Int(11);
    user.analyticsId = row.OptionalText(12);
    user.computer = row.Int(13) != 0;
    return user;
}

// The where text is pasted into the SQL, so it must be a fixed column name, as in the three Find
// methods; only value is bound as data.
std::optional<UserRow> FindOne(SqliteDatabase& db, const std::string& where, const std::string& value) {
    auto& statement = db.Prepare("SELECT " + COLUMNS + " FROM users WHERE " + where + " = ?1");
    statement.Bind(1, value);
    if (!statement.Step()) {
        return std::nullopt;
    }
    return ReadUser(statement);
}

} // namespace

// The creation time comes after COLUMNS as ?15, so it is written but not read back into a UserRow.
// Optional fields without a value are stored as NULL.
void UserStore::Insert(const UserRow& user, std::int64_t nowMs) {
    _db.Prepare("INSERT INTO users(" + COLUMNS +
                ", created_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)")
        .Bind(1, user.id)
        .Bind(2, user.username)
        .Bind(3, user.address)
        .Bind(4, user.email)
        .Bind(5, user.appPubKey)
        .Bind(6, user.profilePictureUrl)
        .Bind(7, user.gems)
        .Bind(8, user.zips)
        .Bind(9, user.livesLimited)
        .Bind(10, user.livesEpic)
        .Bind(11, user.nextZipsClaimMs)
        .Bind(12, user.claimedWorldCupAtMs)
        .Bind(13, user.analyticsId)
        .Bind(14, std::int64_t{user.computer ? 1 : 0})
        .Bind(15, nowMs)
        .Run();
}

std::optional<UserRow> UserStore::FindById(const std::string& id) {
    return FindOne(_db, "id", id);
}

std::optional<UserRow> UserStore::FindByUsername(const std::string& username) {
    return FindOne(_db, "username", username);
}

std::optional<UserRow> UserStore::FindByAddress(const std::string& address) {
    return FindOne(_db, "address", address);
}

// For callers that hold an id from an access token: the missing row becomes an error here, so they
// get a plain UserRow and need no empty case.
UserRow UserStore::Require(const std::string& id) {
    auto user = FindById(id);
    if (!user) {
        throw ApiError::Unauthorized("the account of this access token no longer exists");
    }
    return *user;
}

std::vector<UserRow> UserStore::Computers() {
    // Ordering by id gives the same sequence on each call, whatever order the table is scanned in.
    auto& statement = _db.Prepare("SELECT " + COLUMNS + " FROM users WHERE computer = 1 ORDER BY id");
    std::vector<UserRow> users;
    while (statement.Step()) {
        users.push_back(ReadUser(statement));
    }
    return users;
}

// The sql must take the amount as ?1 and the id as ?2, and repeat the sum in its WHERE clause.
// With 30 gems and an amount of -50 the guard sees -20, no row changes and the call throws; -30
// leaves exactly 0 and passes. An unknown id matches no row either and ends in the same error.
void UserStore::AddBalance(const char* sql, const std::string& id, std::int64_t amount) {
    _db.Prepare(sql).Bind(1, amount).Bind(2, id).Run();
    // Changes() reports on the latest write, so no other statement may come between it and Run().
    if (_db.Changes() != 1) {
        throw ApiError::PaymentRequired("balance too low");
    }
}

void UserStore::AddGems(const std::string& id, std::int64_t amount) {
    AddBalance("UPDATE users SET gems = gems + ?1 WHERE id = ?2 AND gems + ?1 >= 0", id, amount);
}

void UserStore::AddZips(const std::string& id, std::int64_t amount) {
    AddBalance("UPDATE users SET zips = zips + ?1 WHERE id = ?2 AND zips + ?1 >= 0", id, amount);
}

void UserStore::AddLives(const std::string& id, bool epic, std::int64_t amount) {
    AddBalance(
        epic
            ? "UPDATE users SET lives_epic = lives_epic + ?1 WHERE id = ?2 AND lives_epic + ?1 >= 0"
            : "UPDATE users SET lives_limited = lives_limited + ?1 WHERE id = ?2 AND lives_limited + ?1 >= 0",
        id, amount);
}

void UserStore::SetNextZipsClaim(const std::string& id, std::int64_t ms) {
    _db.Prepare("UPDATE users SET next_zips_claim = ?1 WHERE id = ?2").Bind(1, ms).Bind(2, id).Run();
}

void UserStore::SetClaimedWorldCupAt(const std::string& id, std::int64_t ms) {
    _db.Prepare("UPDATE users SET claimed_world_cup_at = ?1 WHERE id = ?2").Bind(1, ms).Bind(2, id).Run();
}

void UserStore::SetAnalyticsId(const std::string& id, const std::string& analyticsId) {
    _db.Prepare("UPDATE users SET analytics_id = ?1 WHERE id = ?2").Bind(1, analyticsId).Bind(2, id).Run();
}

// The rows that point to the user go first and the user last. These are four separate statements,
// so only the caller's transaction makes them take effect together.
void UserStore::Delete(const std::string& id) {
    _db.Prepare("DELETE FROM notifications WHERE user_id = ?1").Bind(1, id).Run();
    _db.Prepare("DELETE FROM orders WHERE user_id = ?1").Bind(1, id).Run();
    // Brawl levels stay so that the other five players keep their results.
    _db.Prepare("DELETE FROM levels WHERE user_id = ?1 AND brawl_id IS NULL").Bind(1, id).Run();
    _db.Prepare("DELETE FROM users WHERE id = ?1").Bind(1, id).Run();
}

} // namespace bw
