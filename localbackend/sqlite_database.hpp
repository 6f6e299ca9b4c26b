#pragma once

#include "localbackend/sqlite_connection.hpp"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace bw {

// The backend's SQLite file in WAL mode. Reads run side by side, each on its thread's own connection
// and its own snapshot. Writes run one after the other on one writer connection: a write that finds
// nothing else being written commits at once on its own thread; those that arrive meanwhile queue for
// the database's writer thread, which commits the queue together: one COMMIT for the lot, each write
// in a savepoint of its own. A database kept in memory has one connection, which the writer and every
// reader share one transaction at a time. Transactions do not nest.
class SqliteDatabase {
public:
    // An empty path keeps the database in memory.
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs work as one write that may read and write, on this thread or on the writer thread, and
    // returns once it is committed. Writes run strictly one after the other inside a transaction that
    // holds SQLite's write lock from its start (BEGIN IMMEDIATE), so what work read is still true when
    // it writes: no update is lost. A throw from work undoes work's changes only and is rethrown here;
    // a failed commit undoes and reports every write committed with it.
    template <typename Work>
    auto Transaction(Work&& work) -> std::invoke_result_t<Work> {
        using Result = std::invoke_result_t<Work>;
        if constexpr (std::is_void_v<Result>) {
            auto run = [&] { work(); };
            RunWrite(Erased(run));
        } else {
            std::optional<Result> result;
            auto run = [&] { result.emplace(work()); };
            RunWrite(Erased(run));
            return std::move(*result);
        }
    }

    // Runs work that only reads, on one snapshot: beside other reads and beside the writes in progress,
    // whose changes it does not see. A write inside it is refused: rolled back, with std::logic_error.
    template <typename Work>
    auto Read(Work&& work) -> std::invoke_result_t<Work> {
        ReadTransaction transaction(*this);
        if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
            work();
            transaction.Commit();
        } else {
            auto result = work();
            transaction.Commit();
            return result;
        }
    }

    // A cached statement of the connection of the transaction in progress, reset and ready to bind.
    // Only valid inside Transaction() or Read().
    SqliteStatement& Prepare(std::string_view sql);
    void Execute(const char* sql);
    // Rows changed by the last statement.
    int Changes() const;

private:
    // A write's work, called through a plain pointer so that queueing it allocates nothing.
    struct WorkRef {
        void (*call)(void*);
        void* target;
    };
    template <typename Run>
    static WorkRef Erased(Run& run) {
        return {[](void* target) { (*static_cast<Run*>(target))(); }, &run};
    }

    struct PendingWrite {
        explicit PendingWrite(WorkRef run) : work(run) {}
        WorkRef work;
        bool done = false;
        std::exception_ptr error;
        std::condition_variable wake;
    };

    // The read open on the calling thread's connection; rolled back unless committed.
    class ReadTransaction {
    public:
        explicit ReadTransaction(SqliteDatabase& db);
        ~ReadTransaction();
        ReadTransaction(const ReadTransaction&) = delete;
        ReadTransaction& operator=(const ReadTransaction&) = delete;
        void Commit();

    private:
        SqliteConnection& _connection;
        std::unique_lock<std::mutex> _sharedLock;
        std::uint64_t _outerRead;
        std::int64_t _changesAtStart = 0;
        bool _committed = false;
    };

    // Commits the write at once when nothing else is being written, else queues it for the writer
    // thread and waits until it is committed.
    void RunWrite(WorkRef work);
    // The writer thread: commits what is queued until the database closes.
    void CommitQueued();
    // Runs the writes in order inside one transaction on the writer connection and commits it; each
    // failed write, and every write undone with a failed transaction, gets its error.
    void CommitTogether(std::span<PendingWrite* const> writes);

    // Opened on the thread's first use; the shared one when the database is in memory.
    SqliteConnection& ThreadConnection() const;
    // The one connection that writes; with the database in memory, the shared one.
    SqliteConnection& WriterConnection() const;
    SqliteConnection& ConnectionOf(std::thread::id owner) const;
    // The writer connection on the writer thread, else the thread's own.
    SqliteConnection& CurrentConnection() const;

    // Never reused, so a thread's cached connection of a closed database is never taken for another's.
    const std::uint64_t _id;
    const std::string _location;
    const bool _inMemory;
    // Held while the writer connection is in use: by the writer thread, and in memory by reads too.
    std::mutex _writerMutex;
    mutable std::mutex _connectionsMutex;
    mutable std::unordered_map<std::thread::id, std::unique_ptr<SqliteConnection>> _connections;
    // The writes waiting for the next commit.
    std::mutex _queueMutex;
    std::condition_variable _queued;
    std::vector<PendingWrite*> _queue;
    // A lot is being committed, by the writer thread or by a caller that found nothing queued.
    bool _writing = false;
    bool _closing = false;
    // Last, so that it starts once everything it uses is made.
    std::thread _writer;
};

} // namespace bw
