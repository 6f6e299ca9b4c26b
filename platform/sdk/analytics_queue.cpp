/*
 * Holds analytics events as rows of a SQLite table until a caller confirms them. The constructor
 * opens the database and creates its tables; Push then appends at the high end of seq while Oldest
 * reads from the low end. Reading takes nothing out: a caller passes the last seq it handled to
 * RemoveThrough, and until then the same entries come back. Each query goes through a short-lived
 * Statement on the one shared connection. A second table keeps the user id beside the queue.
 */
#include "platform/sdk/analytics_queue.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/storage/owner_only_file.hpp"
#include "platform/sdk/random_id.hpp"

#include <sqlite3.h>

namespace platform_sdk {
namespace {

constexpr int BUSY_TIMEOUT_MS = 2000;

// WAL with normal syncing: a crash of the game keeps every queued event, and queuing one costs no sync.
constexpr const char* SCHEMA = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = NORMAL;
CREATE TABLE IF NOT EXISTS queue(seq INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS installation(name TEXT PRIMARY KEY, value TEXT NOT NULL);
)sql";

// A prepared statement that finalizes itself.
class Statement {
public:
    // When preparing fails, _statement stays null and Step reports SQLITE_ERROR, so callers notice
    // the failure in the result of Step. Finalizing a null statement does nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr); }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return _statement != nullptr; }
    void Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not live until Step.
        // Parameters count from 1, columns from 0.
        sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(_statement, index, value); }
    int Step() { return _statement != nullptr ? sqlite3_step(_statement) : SQLITE_ERROR; }
    std::int64_t Int(int column) const { return sqlite3_column_int64(_statement, column); }
    std::string Text(int column) const {
        // The text is fetched before its byte count, because the fetch may convert the value and
        // change its length.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text != nullptr ? std::string(text, sqlite3_column_bytes(_statement, column)) : std::string();
    }

private:
    sqlite3_stmt* _statement = nullptr;
};

} // namespace

AnalyticsQueue::AnalyticsQueue(const std::optional<std::filesystem::path>& file) {
    // The events carry the player's attributes (name, email), so the file is the owner's only.
    std::string location = ":memory:";
    if (file) {
        std::string reason;
        if (engine::MakeOwnerOnlyDatabaseFile(*file, reason)) {
            location = file->string();
        } else {
            engine::Log::Error("Analytics: the event queue " + file->string() + " cannot be used (" + reason +
                               "); events are kept in memory for this run");
        }
    }
    // SQLite opens files lazily, so a file that is no database may show itself only when the
    // schema runs.
    if (sqlite3_open(location.c_str(), &_db) != SQLITE_OK || !Execute(SCHEMA)) {
        engine::Log::Error("Analytics: the event queue " + location +
                           " cannot be opened; events are kept in memory for this run");
        // A failed open can still leave a handle that has to be closed before _db is reused.
        sqlite3_close(_db);
        sqlite3_open(":memory:", &_db);
        Execute(SCHEMA);
    }
    // The timeout belongs to a connection, so it is set once _db is final. A statement that meets
    // another connection's lock then retries for up to this long.
    sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
}

AnalyticsQueue::~AnalyticsQueue() {
    sqlite3_close(_db);
}

bool AnalyticsQueue::Execute(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        engine::Log::Error(std::string("Analytics: the event queue failed: ") + (error ? error : "?"));
        sqlite3_free(error);
        return false;
    }
    return true;
}

void AnalyticsQueue::Push(const std::string& body) {
    Statement insert(_db, "INSERT INTO queue(body) VALUES(?)");
    insert.Bind(1, body);
    if (insert.Step() != SQLITE_DONE) {
        engine::Log::Error(std::string("Analytics: an event could not be queued: ") + sqlite3_errmsg(_db));
    }
}

std::vector<AnalyticsQueue::Entry> AnalyticsQueue::Oldest(std::size_t limit) const {
    Statement select(_db, "SELECT seq, body FROM queue ORDER BY seq LIMIT ?");
    select.Bind(1, static_cast<std::int64_t>(limit));
    std::vector<Entry> entries;
    while (select.Step() == SQLITE_ROW) {
        entries.push_back({select.Int(0), select.Text(1)});
    }
    return entries;
}

void AnalyticsQueue::RemoveThrough(std::int64_t lastSeq) {
    // AUTOINCREMENT does not hand out a seq twice, so events pushed after the caller read its
    // batch have higher numbers and stay: with rows 4, 5 and 6, a lastSeq of 5 leaves 6.
    Statement remove(_db, "DELETE FROM queue WHERE seq <= ?");
    remove.Bind(1, lastSeq);
    remove.Step();
}

std::size_t AnalyticsQueue::Size() const {
    Statement count(_db, "SELECT COUNT(*) FROM queue");
    // A failed query also gives 0, the same as an empty queue.
    return count.Step() == SQLITE_ROW ? static_cast<std::size_t>(count.Int(0)) : 0;
}

std::string AnalyticsQueue::UserId() {
    Statement select(_db, "SELECT value FROM installation WHERE name = 'userId'");
    if (select.Step() == SQLITE_ROW) {
        return select.Text(0);
    }
    const std::string made = RandomHexId();
    Statement insert(_db, "INSERT INTO installation(name, value) VALUES('userId', ?)");
    insert.Bind(1, made);
    insert.Step();
    return made;
}

} // namespace platform_sdk
