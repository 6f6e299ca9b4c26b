/*
 * Stores values through four prepared SQLite statements that live as long as the connection. Open
 * sets up the connection, the table and the statements; when any of that fails for a file, the
 * constructor closes it and opens an in-memory database instead. Setters and DeleteKey go through
 * Write, getters and HasKey through Lookup, and both leave their statement reset for the next
 * call. Transaction wraps a group of writes, with _transactionFailed carrying a failure from Write
 * to the final commit or rollback.
 */
#include "platform/engine/storage/key_value_store.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/storage/owner_only_file.hpp"

#include <sqlite3.h>

namespace engine {
namespace {

// In a STRICT table an ANY column keeps each value in the type it was bound with. Lookup depends
// on this to tell an int from a float or a string.
constexpr const char* SCHEMA =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT;";
constexpr int BUSY_TIMEOUT_MS = 2000;

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    // Each keyed statement has its key as parameter 1. SQLITE_TRANSIENT makes SQLite copy the
    // bytes, so the view need not outlive the call.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

} // namespace

void KeyValueStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

KeyValueStore::KeyValueStore(const std::filesystem::path& path) : _path(path) {
    std::string reason;
    if (MakeOwnerOnlyDatabaseFile(path, reason) && Open(path.string())) {
        _persistent = true;
        return;
    }
    // A reason is already set when preparing the file failed, and then Open was not tried.
    // Otherwise the message comes from the connection, so it must be read before Close.
    if (reason.empty()) {
        reason = _db != nullptr ? sqlite3_errmsg(_db) : "open failed";
    }
    Log::Error("Local store \"" + path.string() + "\" cannot be used (" + reason +
               "); values are kept in memory for this run");
    Close();
    Open(":memory:");
}

KeyValueStore::KeyValueStore() {
    Open(":memory:");
}

KeyValueStore::~KeyValueStore() {
    Close();
}

bool KeyValueStore::Open(const std::string& location) {
    if (sqlite3_open_v2(location.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    // Set before the schema runs, so that those statements also wait up to two seconds for another
    // connection's lock.
    sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
    // A file that is not a database only shows it here, at the first read.
    if (sqlite3_exec(_db, SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    _upsert = Prepare("INSERT INTO entries (key, value) VALUES (?1, ?2) "
                      "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    _select = Prepare("SELECT value FROM entries WHERE key = ?1");
    _delete = Prepare("DELETE FROM entries WHERE key = ?1");
    _deleteAll = Prepare("DELETE FROM entries");
    return _upsert && _select && _delete && _deleteAll;
}

void KeyValueStore::Close() {
    // Statements are finalized first because sqlite3_close refuses to close a connection that
    // still has some.
    _upsert.reset();
    _select.reset();
    _delete.reset();
    _deleteAll.reset();
    sqlite3_close(_db);
    _db = nullptr;
}

bool KeyValueStore::Execute(const char* sql, std::string_view what) {
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) {
        return true;
    }
    Log::Error("Local store: " + std::string(what) + " failed (" + sqlite3_errmsg(_db) + ")");
    return false;
}

void KeyValueStore::Transaction(const std::function<void()>& writes) {
    // A nested call neither begins nor commits, so a failed write inside it makes the outer
    // transaction roll back as a whole.
    if (_inTransaction) {
        writes();
        return;
    }
    // IMMEDIATE takes the write lock now, so no other connection can make the commit fail as busy.
    if (!Execute("BEGIN IMMEDIATE", "starting a write")) {
        return;
    }
    _inTransaction = true;
    _transactionFailed = false;
    try {
        writes();
    } catch (...) {
        EndTransaction(false);
        throw;
    }
    EndTransaction(!_transactionFailed);
}

void KeyValueStore::EndTransaction(bool commit) {
    _inTransaction = false;
    if (commit && Execute("COMMIT", "saving")) {
        return;
    }
    // A failed write (a full disk, say) or commit may have rolled the transaction back already.
    if (sqlite3_get_autocommit(_db) == 0) {
        Execute("ROLLBACK", "undoing a failed write");
    }
}

KeyValueStore::Statement KeyValueStore::Prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
    return Statement(statement);
}

template <typename Bind>
void KeyValueStore::Write(const Statement& statement, std::string_view key, Bind bind) {
    sqlite3_stmt* s = statement.get();
    BindKey(s, key);
    bind(s);
    if (sqlite3_step(s) != SQLITE_DONE) {
        Log::Error("Local store: writing \"" + std::string(key) + "\" failed (" + sqlite3_errmsg(_db) + ")");
        _transactionFailed = true;
    }
    // The reset makes the shared statement ready for the next call. It follows the logging, which
    // needs the message of the failed step.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
}

template <typename Read, typename T>
T KeyValueStore::Lookup(std::string_view key, int columnType, Read read, T fallback) const {
    sqlite3_stmt* s = _select.get();
    BindKey(s, key);
    T result = std::move(fallback);
    // A columnType of 0 accepts a value of any type, as HasKey needs. Otherwise the type must
    // match exactly: after SetInt("a", 5), GetInt("a") gives 5 but GetFloat("a", 1.0f) gives 1.0f.
    if (sqlite3_step(s) == SQLITE_ROW && (columnType == 0 || sqlite3_column_type(s, 0) == columnType)) {
        result = read(s);
    }
    // Until it is reset, a select that returned a row keeps its read transaction open.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return result;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Write(_upsert, key, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, value); });
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Write(_upsert, key, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, value); });
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Write(_upsert, key, [value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return Lookup(
        key, SQLITE_INTEGER, [](sqlite3_stmt* s) { return sqlite3_column_int(s, 0); }, defaultValue);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return Lookup(
        key, SQLITE_FLOAT, [](sqlite3_stmt* s) { return static_cast<float>(sqlite3_column_double(s, 0)); },
        defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Lookup(
        key, SQLITE_TEXT,
        [](sqlite3_stmt* s) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            // Copied here because SQLite's text pointer does not survive the reset in Lookup. The
            // explicit length keeps embedded zero bytes.
            return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        },
        std::string(defaultValue));
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return Lookup(
        key, 0, [](sqlite3_stmt*) { return true; }, false);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    Write(_delete, key, [](sqlite3_stmt*) {});
}

void KeyValueStore::DeleteAll() {
    sqlite3_stmt* s = _deleteAll.get();
    if (sqlite3_step(s) != SQLITE_DONE) {
        Log::Error(std::string("Local store: clearing failed (") + sqlite3_errmsg(_db) + ")");
    }
    sqlite3_reset(s);
}

} // namespace engine
