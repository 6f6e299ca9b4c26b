#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Ints, floats and strings by key, kept in an SQLite file readable by its owner only (0600). Every write
// outside Transaction() is its own transaction, synced to disk before it returns, so a crash keeps either
// the old or the new value, never half of one. A file that cannot be opened or is not a store is left
// untouched: the error is logged and the values live in memory for this run.
class KeyValueStore {
public:
    explicit KeyValueStore(const std::filesystem::path& path);
    // A store kept in memory only, for a run without a data folder.
    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Runs `writes` (calls of this store's setters and deletes) as one transaction, synced once: a crash
    // or a failed write keeps all of them or none. A call inside `writes` joins the outer transaction. A
    // throw from `writes` drops its writes and is rethrown.
    void Transaction(const std::function<void()>& writes);

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // The stored value, or defaultValue when the key is missing or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // False when it fell back to memory.
    bool IsPersistent() const { return _persistent; }
    const std::filesystem::path& path() const { return _path; }

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    bool Open(const std::string& location);
    void Close();
    // Runs a statement without rows; false after logging what failed.
    bool Execute(const char* sql, std::string_view what);
    // Ends the open transaction: commits it, or rolls back what SQLite has not already rolled back.
    void EndTransaction(bool commit);
    Statement Prepare(const char* sql) const;
    // Runs a write bound by `bind`; logs a failure.
    template <typename Bind>
    void Write(const Statement& statement, std::string_view key, Bind bind);
    // Steps the lookup of key and hands its row to `read`, or returns fallback when there is none.
    template <typename Read, typename T>
    T Lookup(std::string_view key, int columnType, Read read, T fallback) const;

    std::filesystem::path _path;
    bool _persistent = false;
    bool _inTransaction = false;
    // A write inside the open transaction failed, so none of it is kept.
    bool _transactionFailed = false;
    sqlite3* _db = nullptr;
    Statement _upsert;
    Statement _select;
    Statement _delete;
    Statement _deleteAll;
};

} // namespace engine
