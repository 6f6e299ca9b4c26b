#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace bw {

// One prepared statement with bound parameters. Bind indexes start at 1, column indexes at 0.
// Reset() is called before every use so a cached statement starts clean.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Reset();
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, std::string_view value);
    SqliteStatement& Bind(int index, const std::string& value) {
        return Bind(index, std::string_view(value));
    }
    SqliteStatement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    SqliteStatement& Bind(int index, const std::optional<std::string>& value);
    SqliteStatement& BindNull(int index);

    // Advances to the next row; false once the statement is done.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    std::optional<std::string> OptionalText(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
};

} // namespace bw
