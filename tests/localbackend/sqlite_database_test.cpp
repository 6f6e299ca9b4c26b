#include "localbackend/sqlite_database.hpp"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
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
    // A write that inserts name and stays open until release is ready (at most 10 s, so that a test
    // whose reader waits behind it fails instead of hanging); returns once the write is open.
    std::thread OpenWrite(const std::string& name, std::shared_future<void> release) {
        std::promise<void> open;
        auto opened = open.get_future();
        std::thread writer([this, name, release, open = std::move(open)]() mutable {
            _db->Transaction([&] {
                _db->Prepare("INSERT INTO rows(name) VALUES(?1)").Bind(1, name).Run();
                open.set_value();
                release.wait_for(std::chrono::seconds(10));
            });
        });
        opened.wait();
        return writer;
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
    // The file may not grow past its pages, so a large value cannot be stored (a setting of the
    // connection that writes).
    _db->Transaction([&] { _db->Execute("PRAGMA max_page_count = 4"); });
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
    std::promise<void> release;
    std::thread writer = OpenWrite("written", release.get_future().share());
    std::int64_t duringWrite = 0;
    std::int64_t afterCommit = 0;
    _db->Read([&] {
        duringWrite = CountRows();
        release.set_value();
        // The write has committed once its thread is done.
        writer.join();
        afterCommit = CountRows();
    });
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

// A write inside a read would go around the writers' queue (or, queued, not be seen by the read),
// one inside a write would wait for itself: all are refused, and what they did is undone.
TEST_F(SqliteDatabaseTest, MisplacedWritesAreRefusedAndUndone) {
    const auto insert = [&] { _db->Prepare("INSERT INTO rows(name) VALUES('sneaked')").Run(); };
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"inside a read", [&] { _db->Read(insert); }},
        {"a write inside a read", [&] { _db->Read([&] { _db->Transaction(insert); }); }},
        {"a write inside a write", [&] { _db->Transaction([&] { _db->Transaction(insert); }); }},
    };
    for (const auto& [name, run] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(run(), std::logic_error);
        EXPECT_EQ(RowCount(), 1);
    }
}

// Writes queued behind a long one are committed together; the one that fails is undone alone and
// each caller hears its own outcome.
TEST_F(SqliteDatabaseTest, AFailedWriteLeavesTheWritesCommittedWithItInPlace) {
    std::promise<void> releaseFirst;
    std::thread first = OpenWrite("first", releaseFirst.get_future().share());
    const std::vector<std::string> names{"a", "refused", "b"};
    std::vector<std::string> outcomes(names.size());
    std::vector<std::thread> writers;
    for (std::size_t i = 0; i < names.size(); ++i) {
        writers.emplace_back([&, i] {
            try {
                _db->Transaction([&] {
                    _db->Prepare("INSERT INTO rows(name) VALUES(?1)").Bind(1, names[i]).Run();
                    if (names[i] == "refused") {
                        throw std::runtime_error("refused");
                    }
                });
                outcomes[i] = "committed";
            } catch (const std::runtime_error& error) {
                outcomes[i] = error.what();
            }
        });
    }
    releaseFirst.set_value();
    first.join();
    for (auto& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(outcomes, (std::vector<std::string>{"committed", "refused", "committed"}));
    const auto kept = _db->Read([&] {
        std::vector<std::string> kept;
        auto& rows = _db->Prepare("SELECT name FROM rows ORDER BY name");
        while (rows.Step()) {
            kept.push_back(rows.Text(0));
        }
        return kept;
    });
    EXPECT_EQ(kept, (std::vector<std::string>{"a", "b", "first", "kept"}));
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
