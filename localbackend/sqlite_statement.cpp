/*
 * Keeps one SQLite prepared statement from compilation to finalization. Bind calls return the
 * statement itself, so they chain into Run() or a Step() loop, and the column readers look at the
 * row on which the last true Step() stopped. Failing prepare, bind and step calls become
 * std::runtime_error with the connection's own message.
 */
#include "localbackend/sqlite_statement.hpp"

#include <sqlite3.h>
#include <stdexcept>

namespace bw {

namespace {

void Check(sqlite3* db, int rc, const char* what) {
    if (rc != SQLITE_OK) {
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
    }
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : _db(db) {
    // On a failed prepare SQLite leaves _statement null, so throwing here, which skips the
    // destructor, leaks nothing.
    Check(db, sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr),
          "prepare");
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_statement);
}

SqliteStatement& SqliteStatement::Reset() {
    // sqlite3_reset only repeats the error of the last step, which Step() has already thrown.
    sqlite3_reset(_statement);
    // A reset alone keeps old bindings; clearing makes a forgotten parameter NULL instead of the
    // previous call's value.
    sqlite3_clear_bindings(_statement);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    Check(_db, sqlite3_bind_int64(_statement, index, value), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may die before Step().
    Check(
        _db,
        sqlite3_bind_text(_statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT),
        "bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::optional<std::string>& value) {
    return value ? Bind(index, std::string_view(*value)) : BindNull(index);
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    Check(_db, sqlite3_bind_null(_statement, index), "bind");
    return *this;
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(_statement);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    throw std::runtime_error(std::string("step: ") + sqlite3_errmsg(_db));
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

std::int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(_statement, column);
}

std::string SqliteStatement::Text(int column) const {
    const auto* text = sqlite3_column_text(_statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)))
                : std::string();
}

std::optional<std::string> SqliteStatement::OptionalText(int column) const {
    // Text() turns NULL into an empty string, so NULL has to be told apart first.
    if (IsNull(column)) {
        return std::nullopt;
    }
    return Text(column);
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(_statement, column) == SQLITE_NULL;
}

} // namespace bw
