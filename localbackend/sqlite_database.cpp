#include "localbackend/sqlite_database.hpp"

#include <fcntl.h>
#include <iostream>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace bw {

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    // The file holds keys and accounts: owner only, before SQLite makes its WAL files, which copy the
    // file's rights.
    if (const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR); fd >= 0) {
        ::fchmod(fd, S_IRUSR | S_IWUSR);
        ::close(fd);
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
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
