#pragma once

#include "localbackend/sqlite_connection.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <unordered_map>

namespace bw {

// The backend's SQLite file in WAL mode, with a connection of its own for every thread that uses it:
// reads run side by side on their snapshots while one write at a time goes ahead. A database kept in
// memory has one connection, which every thread shares one transaction at a time. Transactions do not
// nest.
class SqliteDatabase {
public:
    // An empty path keeps the database in memory.
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs work in one transaction that may read and write. These run one at a time and take SQLite's
    // write lock before work reads anything (BEGIN IMMEDIATE), so what work read is still true when it
    // writes: no update is lost. A throw from work rolls everything back and is rethrown.
    template <typename Work>
    auto Transaction(Work&& work) -> std::invoke_result_t<Work> {
        return Run(Access::Write, work);
    }

    // Runs work that only reads, on one snapshot: beside other reads and beside the write in progress,
    // whose changes it does not see. A write inside it is refused: rolled back, with std::logic_error.
    template <typename Work>
    auto Read(Work&& work) -> std::invoke_result_t<Work> {
        return Run(Access::Read, work);
    }

    // A cached statement of the calling thread's connection, reset and ready to bind. Only valid inside
    // Transaction() or Read().
    SqliteStatement& Prepare(std::string_view sql);
    void Execute(const char* sql);
    // Rows changed by the calling thread's last statement.
    int Changes() const;

private:
    enum class Access { Read, Write };

    // The transaction open on the calling thread's connection; rolled back unless committed.
    class OpenTransaction {
    public:
        OpenTransaction(SqliteDatabase& db, Access access);
        ~OpenTransaction();
        OpenTransaction(const OpenTransaction&) = delete;
        OpenTransaction& operator=(const OpenTransaction&) = delete;
        void Commit();

    private:
        SqliteConnection& _connection;
        Access _access;
        std::unique_lock<std::mutex> _writeLock;
        std::int64_t _changesAtStart = 0;
        bool _committed = false;
    };

    template <typename Work>
    auto Run(Access access, Work& work) -> std::invoke_result_t<Work> {
        OpenTransaction transaction(*this, access);
        if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
            work();
            transaction.Commit();
        } else {
            auto result = work();
            transaction.Commit();
            return result;
        }
    }

    // Opened on the thread's first use; the shared one when the database is in memory.
    SqliteConnection& ThreadConnection() const;

    // Never reused, so a thread's cached connection of a closed database is never taken for another's.
    const std::uint64_t _id;
    const std::string _location;
    const bool _inMemory;
    // Writers queue here rather than spin on SQLite's busy handler.
    std::mutex _writeMutex;
    mutable std::mutex _connectionsMutex;
    mutable std::unordered_map<std::thread::id, std::unique_ptr<SqliteConnection>> _connections;
};

} // namespace bw
