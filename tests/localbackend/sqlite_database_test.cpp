#include "localbackend/sqlite_database.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace bw::test {
namespace {

class SqliteDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        _folder = std::filesystem::temp_directory_path() / ("bw-sqlite-" + std::to_string(random()));
        _db = std::make_unique<SqliteDatabase>(_folder / "test.sqlite");
        _db->Transaction([&] {
            _db->Execute("CREATE TABLE rows(name TEXT PRIMARY KEY, value BLOB)");
            _db->Execute("INSERT INTO rows(name) VALUES('kept')");
        });
    }
    void TearDown() override {
        _db.reset();
        std::filesystem::remove_all(_folder);
    }

    std::int64_t RowCount() {
        return _db->Transaction([&] {
            auto& row = _db->Prepare("SELECT COUNT(*) FROM rows");
            row.Step();
            return row.Int(0);
        });
    }

    std::filesystem::path _folder;
    std::unique_ptr<SqliteDatabase> _db;
};

TEST_F(SqliteDatabaseTest, FailedWriteIsReportedAndRolledBack) {
    struct Case {
        const char* name;
        std::string row;
        std::size_t valueBytes;
        std::string error;
    };
    // SQLite ends the whole transaction itself when the file cannot grow, but only the statement
    // on a broken constraint; either way the write's own error is reported.
    const std::vector<Case> cases{
        {"full", "new", 100000, "database or disk is full"},
        {"constraint", "kept", 1, "UNIQUE constraint failed"},
    };
    // The file may not grow past its pages, so a large value cannot be stored.
    _db->Execute("PRAGMA max_page_count = 4");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reported;
        try {
            _db->Transaction([&] {
                _db->Prepare("INSERT INTO rows(name) VALUES('first of the transaction')").Run();
                _db->Prepare("INSERT INTO rows(name, value) VALUES(?1, ?2)")
                    .Bind(1, c.row)
                    .Bind(2, std::string(c.valueBytes, 'x'))
                    .Run();
            });
        } catch (const std::exception& error) {
            reported = error.what();
        }
        EXPECT_NE(reported.find(c.error), std::string::npos) << reported;
        EXPECT_EQ(RowCount(), 1);
    }
}

} // namespace
} // namespace bw::test
