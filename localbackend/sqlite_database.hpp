#pragma once

#include "localbackend/sqlite_statement.hpp"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace bw {

// The backend's one SQLite connection in WAL mode. The server's worker threads share it through
// Transaction(), which holds the connection's lock for the whole unit of work, so statements and
// their cached preparations are never used by two threads at once.
class SqliteDatabase {
public:
    // An empty path keeps the database in memory.
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs work in one write transaction; a throw from work rolls everything back and is rethrown.
    template <typename Work>
    auto Transaction(Work&& work) -> std::invoke_result_t<Work> {
        std::lock_guard lock(_mutex);
        Execute("BEGIN IMMEDIATE");
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
                work();
                Commit();
            } else {
                auto result = work();
                Commit();
                return result;
            }
        } catch (...) {
            Rollback();
            throw;
        }
    }

    // A cached statement, reset and ready to bind. Only valid inside Transaction().
    SqliteStatement& Prepare(const std::string& sql);
    void Execute(const char* sql);
    // Rows changed by the last statement.
    int Changes() const;

private:
    // Statements left mid-iteration are reset before the transaction ends, so none holds a snapshot.
    void ResetBusyStatements();
    void Commit();
    // Undoes the transaction unless SQLite already did (it does on a full disk, for one). Throws
    // nothing, so that the error that failed the work is the one reported.
    void Rollback() noexcept;

    sqlite3* _db = nullptr;
    std::mutex _mutex;
    std::unordered_map<std::string, std::unique_ptr<SqliteStatement>> _statements;
};

} // namespace bw
