#include "localbackend/sqlite_connection.hpp"

#include <iostream>
#include <sqlite3.h>
#include <stdexcept>

namespace bw {

namespace {

// How long a statement waits for a lock that another process holds (a writer of its own, a
// checkpoint) before it fails.
constexpr int BUSY_TIMEOUT_MS = 5000;

// SQLite counts the memory it holds under one process-wide lock, on which every allocation of every
// connection would queue; nothing reads the count. This must come before SQLite starts, so it runs as
// the program loads; later it would only be refused.
[[maybe_unused]] const int s_memoryCountOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

} // namespace

SqliteConnection::SqliteConnection(const std::string& location) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(location.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw std::runtime_error("cannot open database " + location + ": " + message);
    }
    sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
    Execute("PRAGMA synchronous=NORMAL");
    Execute("PRAGMA foreign_keys=ON");
}

SqliteConnection::~SqliteConnection() {
    _statements.clear();
    sqlite3_close(_db);
}

SqliteStatement& SqliteConnection::Prepare(std::string_view sql) {
    auto found = _statements.find(sql);
    if (found == _statements.end()) {
        found = _statements.emplace(std::string(sql), std::make_unique<SqliteStatement>(_db, sql)).first;
    }
    return found->second->Reset();
}

void SqliteConnection::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(std::string("sql failed: ") + message);
    }
}

int SqliteConnection::Changes() const {
    return sqlite3_changes(_db);
}

std::int64_t SqliteConnection::TotalChanges() const {
    return sqlite3_total_changes64(_db);
}

void SqliteConnection::ResetBusyStatements() {
    for (sqlite3_stmt* statement = sqlite3_next_stmt(_db, nullptr); statement != nullptr;
         statement = sqlite3_next_stmt(_db, statement)) {
        if (sqlite3_stmt_busy(statement)) {
            sqlite3_reset(statement);
        }
    }
}

void SqliteConnection::Begin(bool immediate) {
    Prepare(immediate ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED").Run();
}

void SqliteConnection::Commit() {
    ResetBusyStatements();
    Prepare("COMMIT").Run();
}

void SqliteConnection::Rollback() noexcept {
    RunNoThrow("ROLLBACK");
}

bool SqliteConnection::InTransaction() const {
    return sqlite3_get_autocommit(_db) == 0;
}

void SqliteConnection::BeginSavepoint() {
    Prepare("SAVEPOINT write").Run();
}

void SqliteConnection::ReleaseSavepoint() {
    ResetBusyStatements();
    Prepare("RELEASE write").Run();
}

void SqliteConnection::RollbackSavepoint() noexcept {
    RunNoThrow("ROLLBACK TO write; RELEASE write");
}

void SqliteConnection::RunNoThrow(const char* sql) noexcept {
    ResetBusyStatements();
    if (InTransaction() && sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::clog << "[zarvo-local] " << sql << " failed: " << sqlite3_errmsg(_db) << "\n";
    }
}

} // namespace bw
