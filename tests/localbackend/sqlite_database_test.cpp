#include "localbackend/sqlite_database.hpp"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <random>
#include <thread>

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

    // Inside a transaction of the caller's.
    std::int64_t CountRows() {
        auto& row = _db->Prepare("SELECT COUNT(*) FROM rows");
        row.Step();
        return row.Int(0);
    }
    std::int64_t RowCount() {
        return _db->Read([&] { return CountRows(); });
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

// A read started while a write is open sees the database as it was, and keeps seeing it after the
// write commits; a read after the commit sees the new row. Were reads queued behind writes, the
// first read could not finish before the writer lets go, and would see two rows.
TEST_F(SqliteDatabaseTest, ReadsRunBesideAnOpenWriteOnTheirOwnSnapshot) {
    std::promise<void> writeOpen;
    std::promise<void> firstReadDone;
    std::promise<void> writeCommitted;
    std::thread writer([&] {
        _db->Transaction([&] {
            _db->Prepare("INSERT INTO rows(name) VALUES('written')").Run();
            writeOpen.set_value();
            // Bounded, so that a read queued behind this write fails the test instead of hanging it.
            firstReadDone.get_future().wait_for(std::chrono::seconds(10));
        });
        writeCommitted.set_value();
    });
    writeOpen.get_future().wait();
    std::int64_t duringWrite = 0;
    std::int64_t afterCommit = 0;
    _db->Read([&] {
        duringWrite = CountRows();
        firstReadDone.set_value();
        writeCommitted.get_future().wait();
        afterCommit = CountRows();
    });
    writer.join();
    EXPECT_EQ(duringWrite, 1);
    EXPECT_EQ(afterCommit, 1);
    EXPECT_EQ(RowCount(), 2);
}

// Every transaction reads a counter and writes it back plus one, from many threads at once: with
// writes one at a time from their first read on, no increment is lost and none fails.
TEST_F(SqliteDatabaseTest, ReadThenWriteTransactionsLoseNoUpdate) {
    constexpr int THREADS = 8;
    constexpr int INCREMENTS = 50;
    _db->Transaction([&] { _db->Execute("INSERT INTO rows(name, value) VALUES('counter', 0)"); });
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < INCREMENTS; ++i) {
                try {
                    _db->Transaction([&] {
                        auto& read = _db->Prepare("SELECT value FROM rows WHERE name = 'counter'");
                        read.Step();
                        const std::int64_t value = read.Int(0);
                        std::this_thread::yield();
                        _db->Prepare("UPDATE rows SET value = ?1 WHERE name = 'counter'")
                            .Bind(1, value + 1)
                            .Run();
                    });
                } catch (const std::exception&) {
                    ++failures;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(_db->Read([&] {
        auto& read = _db->Prepare("SELECT value FROM rows WHERE name = 'counter'");
        read.Step();
        return read.Int(0);
    }),
              THREADS * INCREMENTS);
}

// A write inside a read would go around the writers' queue; it is refused and undone.
TEST_F(SqliteDatabaseTest, WriteInsideAReadIsRefusedAndUndone) {
    EXPECT_THROW(_db->Read([&] { _db->Prepare("INSERT INTO rows(name) VALUES('sneaked')").Run(); }),
                 std::logic_error);
    EXPECT_EQ(RowCount(), 1);
}

// Kept in memory, the database is still one database for every thread.
TEST(SqliteMemoryDatabaseTest, EveryThreadSeesTheSameDatabase) {
    SqliteDatabase db({});
    db.Transaction([&] { db.Execute("CREATE TABLE rows(name TEXT PRIMARY KEY)"); });
    std::thread([&] {
        db.Transaction([&] { db.Execute("INSERT INTO rows(name) VALUES('other thread')"); });
    }).join();
    EXPECT_EQ(db.Read([&] {
        auto& count = db.Prepare("SELECT COUNT(*) FROM rows");
        count.Step();
        return count.Int(0);
    }),
              1);
}

} // namespace
} // namespace bw::test
