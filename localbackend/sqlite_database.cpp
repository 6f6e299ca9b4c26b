#include "localbackend/sqlite_database.hpp"

#include "platform/engine/storage/owner_only_file.hpp"

#include <iostream>
#include <sqlite3.h>
#include <stdexcept>

namespace bw {

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
    // The file holds keys and accounts: owner only, before SQLite makes its WAL files, which copy the
    // file's rights.
    std::string reason;
    if (!file.empty() && !engine::MakeOwnerOnlyDatabaseFile(file, reason)) {
        throw std::runtime_error("cannot open database " + file.string() + ": " + reason);
    }
    const std::string location = file.empty() ? ":memory:" : file.string();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(location.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw std::runtime_error("cannot open database " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(_db, 5000);
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    Execute("PRAGMA foreign_keys=ON");
}

SqliteDatabase::~SqliteDatabase() {
    _statements.clear();
    sqlite3_close(_db);
}

SqliteStatement& SqliteDatabase::Prepare(const std::string& sql) {
    auto& statement = _statements[sql];
    if (!statement) {
        statement = std::make_unique<SqliteStatement>(_db, sql);
    }
    return statement->Reset();
}

void SqliteDatabase::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(std::string("sql failed: ") + message);
    }
}

void SqliteDatabase::ResetBusyStatements() {
    for (sqlite3_stmt* statement = sqlite3_next_stmt(_db, nullptr); statement != nullptr;
         statement = sqlite3_next_stmt(_db, statement)) {
        if (sqlite3_stmt_busy(statement)) {
            sqlite3_reset(statement);
        }
    }
}

void SqliteDatabase::Commit() {
    ResetBusyStatements();
    Execute("COMMIT");
}

void SqliteDatabase::Rollback() noexcept {
    ResetBusyStatements();
    if (sqlite3_get_autocommit(_db) == 0 &&
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::clog << "[zarvo-local] rollback failed: " << sqlite3_errmsg(_db) << "\n";
    }
}

int SqliteDatabase::Changes() const {
    return sqlite3_changes(_db);
}

} // namespace bw
