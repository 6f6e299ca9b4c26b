#include "localbackend/sqlite_database.hpp"

#include "platform/engine/storage/owner_only_file.hpp"

#include <atomic>
#include <stdexcept>

namespace bw {

namespace {

std::atomic<std::uint64_t> s_nextDatabaseId{1};

struct ConnectionOfDatabase {
    std::uint64_t database = 0;
    SqliteConnection* connection = nullptr;
};
// The connection the calling thread used last, so that finding it costs no lock.
thread_local ConnectionOfDatabase t_threadConnection;
// The writer connection on the writer thread.
thread_local ConnectionOfDatabase t_committing;
// The database whose read is open on the calling thread.
thread_local std::uint64_t t_reading = 0;

// Marks the writer thread's connection for Prepare() in the writes' work.
class CommittingOn {
public:
    CommittingOn(std::uint64_t database, SqliteConnection& connection) : _outer(t_committing) {
        t_committing = {database, &connection};
    }
    ~CommittingOn() { t_committing = _outer; }
    CommittingOn(const CommittingOn&) = delete;
    CommittingOn& operator=(const CommittingOn&) = delete;

private:
    ConnectionOfDatabase _outer;
};

} // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file)
    : _id(s_nextDatabaseId++), _location(file.empty() ? ":memory:" : file.string()), _inMemory(file.empty()) {
    // The file holds keys and accounts: owner only, before SQLite makes its WAL files, which copy the
    // file's rights.
    std::string reason;
    if (!file.empty() && !engine::MakeOwnerOnlyDatabaseFile(file, reason)) {
        throw std::runtime_error("cannot open database " + file.string() + ": " + reason);
    }
    // The journal mode is kept in the file, so the connections opened later find it.
    WriterConnection().Execute("PRAGMA journal_mode=WAL");
    _writer = std::thread([this] { CommitQueued(); });
}

SqliteDatabase::~SqliteDatabase() {
    {
        std::lock_guard queue(_queueMutex);
        _closing = true;
    }
    _queued.notify_one();
    _writer.join();
}

SqliteStatement& SqliteDatabase::Prepare(std::string_view sql) {
    return CurrentConnection().Prepare(sql);
}

void SqliteDatabase::Execute(const char* sql) {
    CurrentConnection().Execute(sql);
}

int SqliteDatabase::Changes() const {
    return CurrentConnection().Changes();
}

SqliteConnection& SqliteDatabase::CurrentConnection() const {
    return t_committing.database == _id ? *t_committing.connection : ThreadConnection();
}

SqliteConnection& SqliteDatabase::ThreadConnection() const {
    if (t_threadConnection.database != _id) {
        t_threadConnection = {_id, &ConnectionOf(_inMemory ? std::thread::id() : std::this_thread::get_id())};
    }
    return *t_threadConnection.connection;
}

SqliteConnection& SqliteDatabase::WriterConnection() const {
    // No thread has the default id, so this key never names a reader's connection.
    return ConnectionOf(std::thread::id());
}

SqliteConnection& SqliteDatabase::ConnectionOf(std::thread::id owner) const {
    std::lock_guard lock(_connectionsMutex);
    auto& connection = _connections[owner];
    if (!connection) {
        connection = std::make_unique<SqliteConnection>(_location);
    }
    return *connection;
}

void SqliteDatabase::RunWrite(WorkRef work) {
    // The writer thread would wait for itself, and a write inside a read would not be seen by it (in
    // memory, the writer would wait for the read).
    if (t_committing.database == _id || t_reading == _id) {
        throw std::logic_error("a write inside a transaction: transactions do not nest");
    }
    PendingWrite write(work);
    std::unique_lock queue(_queueMutex);
    if (_queue.empty() && !_writing) {
        // Nothing to wait for: committed here, which saves handing over to the writer thread and back.
        _writing = true;
        queue.unlock();
        PendingWrite* const alone = &write;
        CommitTogether({&alone, 1});
        queue.lock();
        _writing = false;
        if (!_queue.empty()) {
            _queued.notify_one();
        }
    } else {
        _queue.push_back(&write);
        _queued.notify_one();
        write.wake.wait(queue, [&] { return write.done; });
    }
    queue.unlock();
    if (write.error) {
        std::rethrow_exception(write.error);
    }
}

void SqliteDatabase::CommitQueued() {
    std::vector<PendingWrite*> writes;
    std::unique_lock queue(_queueMutex);
    for (;;) {
        _queued.wait(queue, [&] { return _closing || (!_queue.empty() && !_writing); });
        if (_queue.empty()) {
            return;
        }
        _writing = true;
        writes.swap(_queue);
        queue.unlock();
        CommitTogether(writes);
        queue.lock();
        _writing = false;
        for (PendingWrite* write : writes) {
            write->done = true;
            // Notified under the lock: the waiter cannot return and take its write off its stack before.
            write->wake.notify_one();
        }
        writes.clear();
    }
}

void SqliteDatabase::CommitTogether(std::span<PendingWrite* const> writes) {
    std::lock_guard writer(_writerMutex);
    SqliteConnection& connection = WriterConnection();
    const CommittingOn committing(_id, connection);
    // The writes of the transaction open now start here.
    std::size_t first = 0;
    const auto failFrom = [&](std::size_t end, const std::exception_ptr& error) {
        for (std::size_t i = first; i < end; ++i) {
            if (!writes[i]->error) {
                writes[i]->error = error;
            }
        }
    };
    try {
        connection.Begin(true);
        for (std::size_t i = 0; i < writes.size(); ++i) {
            PendingWrite& write = *writes[i];
            connection.BeginSavepoint();
            try {
                write.work.call(write.work.target);
                connection.ReleaseSavepoint();
            } catch (...) {
                write.error = std::current_exception();
                if (connection.InTransaction()) {
                    connection.RollbackSavepoint();
                } else {
                    // SQLite undid the whole transaction (a full disk, for one): the writes before
                    // this one are lost with it, and the rest start a new one.
                    failFrom(i, write.error);
                    first = i + 1;
                    connection.Begin(true);
                }
            }
        }
        connection.Commit();
    } catch (...) {
        failFrom(writes.size(), std::current_exception());
        connection.Rollback();
    }
}

SqliteDatabase::ReadTransaction::ReadTransaction(SqliteDatabase& db)
    : _connection(db.ThreadConnection()), _sharedLock(db._writerMutex, std::defer_lock),
      _outerRead(t_reading) {
    // The one connection of a database in memory is never used by two threads at once.
    if (db._inMemory) {
        _sharedLock.lock();
    }
    _connection.Begin(false);
    _changesAtStart = _connection.TotalChanges();
    t_reading = db._id;
}

SqliteDatabase::ReadTransaction::~ReadTransaction() {
    if (!_committed) {
        _connection.Rollback();
    }
    t_reading = _outerRead;
}

void SqliteDatabase::ReadTransaction::Commit() {
    // A write in a read would go around the writers' queue and could rest on a stale snapshot.
    if (_connection.TotalChanges() != _changesAtStart) {
        throw std::logic_error("a read transaction changed the database");
    }
    _connection.Commit();
    _committed = true;
}

} // namespace bw
