#pragma once

#include "localbackend/sqlite_statement.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace bw {

// One SQLite connection and the statements prepared on it. Used by one thread at a time.
class SqliteConnection {
public:
    // location is a file path or ":memory:".
    explicit SqliteConnection(const std::string& location);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // A cached statement, reset and ready to bind.
    SqliteStatement& Prepare(std::string_view sql);
    void Execute(const char* sql);
    // Rows changed by the last statement, and by every statement since the connection opened.
    int Changes() const;
    std::int64_t TotalChanges() const;

    // Starts a transaction; an immediate one takes the write lock at once.
    void Begin(bool immediate);
    void Commit();
    // Undoes the open transaction unless SQLite already did (it does on a full disk, for one).
    // Throws nothing, so that the error that failed the work is the one reported.
    void Rollback() noexcept;
    // False once SQLite ended the transaction itself.
    bool InTransaction() const;

    // A savepoint inside the open transaction, kept or undone as one piece.
    void BeginSavepoint();
    void ReleaseSavepoint();
    // Undoes the savepoint's changes unless SQLite ended the whole transaction. Throws nothing.
    void RollbackSavepoint() noexcept;

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    // Statements left mid-iteration are reset before the transaction ends, so none holds a snapshot.
    void ResetBusyStatements();
    // Runs an undo inside the open transaction, logging a failure.
    void RunNoThrow(const char* sql) noexcept;

    sqlite3* _db = nullptr;
    std::unordered_map<std::string, std::unique_ptr<SqliteStatement>, TextHash, std::equal_to<>> _statements;
};

} // namespace bw
