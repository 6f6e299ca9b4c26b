#include "localbackend/sqlite_database.hpp"

#include "platform/engine/storage/owner_only_file.hpp"

#include <atomic>
#include <stdexcept>

namespace bw {

namespace {

std::atomic<std::uint64_t> s_nextDatabaseId{1};

// The connection the calling thread used last, so that finding it costs no lock.
struct CachedConnection {
    std::uint64_t database = 0;
    SqliteConnection* connection = nullptr;
};
thread_local CachedConnection t_cachedConnection;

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
    ThreadConnection().Execute("PRAGMA journal_mode=WAL");
}

SqliteDatabase::~SqliteDatabase() = default;

SqliteStatement& SqliteDatabase::Prepare(std::string_view sql) {
    return ThreadConnection().Prepare(sql);
}

void SqliteDatabase::Execute(const char* sql) {
    ThreadConnection().Execute(sql);
}

int SqliteDatabase::Changes() const {
    return ThreadConnection().Changes();
}

SqliteConnection& SqliteDatabase::ThreadConnection() const {
    if (t_cachedConnection.database != _id) {
        const std::thread::id owner = _inMemory ? std::thread::id() : std::this_thread::get_id();
        std::lock_guard lock(_connectionsMutex);
        auto& connection = _connections[owner];
        if (!connection) {
            connection = std::make_unique<SqliteConnection>(_location);
        }
        t_cachedConnection = {_id, connection.get()};
    }
    return *t_cachedConnection.connection;
}

SqliteDatabase::OpenTransaction::OpenTransaction(SqliteDatabase& db, Access access)
    : _connection(db.ThreadConnection()), _access(access), _writeLock(db._writeMutex, std::defer_lock) {
    // The one connection of a database in memory is never used by two threads at once.
    if (access == Access::Write || db._inMemory) {
        _writeLock.lock();
    }
    _connection.Begin(access == Access::Write);
    _changesAtStart = _connection.TotalChanges();
}

SqliteDatabase::OpenTransaction::~OpenTransaction() {
    if (!_committed) {
        _connection.Rollback();
    }
}

void SqliteDatabase::OpenTransaction::Commit() {
    // A write in a read would bypass the writers' queue and could be based on a stale snapshot.
    if (_access == Access::Read && _connection.TotalChanges() != _changesAtStart) {
        throw std::logic_error("a read transaction changed the database");
    }
    _connection.Commit();
    _committed = true;
}

} // namespace bw
