/*
 * Starts 300 threads that each pass one write to a shared GroupCommit, then checks the outcome
 * three ways: what each call returned or threw, how often the committed callback ran, and which
 * rows a fresh connection reads back. Two predicates on the caller's number fix each outcome in
 * advance, so the checks hold however the threads fall into batches.
 */
#include "GroupCommit.h"
#include "SqliteConnection.h"
#include "support/TempDir.h"
#include "support/Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vorlo::test {

namespace {

// Far more callers at once than a batch holds, on a real SQLite file: every caller returns, with
// what its own write did (kept, refused or failed), and exactly the kept writes are in the file.
TEST(GroupCommitBatchTest, EveryCallerOfManyBatchesHearsItsOwnOutcome) {
    TempDir dir;
    const std::string path = dir.path() + "/batches.db";
    // The temporary connection closes at the end of this statement; SQLite keeps the WAL mode in
    // the file, so later connections use it too.
    server::SqliteConnection(path).exec(
        "PRAGMA journal_mode = WAL; CREATE TABLE writes (caller INTEGER PRIMARY KEY)");
    // Declared outside the block, since the callbacks given to commits refer to it and to batches
    // until commits is destroyed.
    std::mutex writes;
    std::atomic<int> batches{0};
    constexpr int kCallers = 300;
    {
        server::GroupCommit<server::SqliteConnection> commits(
            {[&] { return std::make_unique<server::SqliteConnection>(path); },
             [&] { return std::unique_lock(writes); }, server::SqliteConnection::kBeginWrite},
            16);
        commits.observe([&](double, size_t) { ++batches; });
        // Every seventh refuses, every eleventh throws; the rest write their number.
        auto refuses = [](int i) { return i % 7 == 3; };
        // Keeps the two outcomes apart: 38 matches both remainders and counts as refused, not as
        // thrown.
        auto throws = [](int i) { return i % 11 == 5 && i % 7 != 3; };
        std::atomic<int> wrong{0};
        std::atomic<int> committedCalls{0};
        Watchdog watchdog(std::chrono::seconds(30), "300 callers of the group commit");
        std::vector<std::thread> callers;
        for (int i = 0; i < kCallers; ++i) {
            callers.emplace_back([&, i] {
                try {
                    bool kept = commits.run(
                        i,
                        [&, i](server::SqliteConnection& c) {
                            if (throws(i)) {
                                throw std::runtime_error("this one fails");
                            }
                            if (refuses(i)) {
                                return false;
                            }
                            c.query("INSERT INTO writes (caller) VALUES ($1)", int64_t{i}).step();
                            return true;
                        },
                        [&] { ++committedCalls; });
                    // Returning at all is wrong for a throwing caller; for the others, kept must
                    // be the opposite of refuses.
                    if (kept == refuses(i) || throws(i)) {
                        ++wrong;
                    }
                } catch (const std::runtime_error&) {
                    if (!throws(i)) {
                        ++wrong;
                    }
                }
            });
        }
        for (auto& c : callers) {
            c.join();
        }
        EXPECT_EQ(wrong, 0);
        int kept = 0;
        for (int i = 0; i < kCallers; ++i) {
            // Of 300 callers 43 refuse and 23 throw, which leaves 234.
            kept += !refuses(i) && !throws(i);
        }
        EXPECT_EQ(committedCalls, kept);
        EXPECT_GE(batches, kCallers / 16) << "a batch held more than its 16 writes";
    }
    server::SqliteConnection c(path);
    auto rows = c.query("SELECT caller FROM writes ORDER BY caller");
    std::vector<int> stored;
    while (rows.step()) {
        stored.push_back(static_cast<int>(rows.integer(0)));
    }
    std::vector<int> expected;
    for (int i = 0; i < kCallers; ++i) {
        // 38 is left out by the first test alone, so this matches the predicates above.
        if (i % 7 != 3 && !(i % 11 == 5)) {
            expected.push_back(i);
        }
    }
    EXPECT_EQ(stored, expected);
}

} // namespace

} // namespace vorlo::test
