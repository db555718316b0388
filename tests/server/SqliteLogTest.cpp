#include "StorageFactory.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace vorlo::test {

namespace {

// Writes go to SQLite's log first; while the server runs, the log must be copied back into the file
// on its own (the server's connections leave that to a thread of its own), or the log grows without
// end and every read gets slower.
TEST(SqliteLogTest, WritesReachTheDatabaseFileWhileTheServerRuns) {
    TempDir dir;
    const std::string path = dir.path() + "/vorlo.db";
    auto storage = server::openStorage("sqlite:" + path);
    const auto before = std::filesystem::file_size(path);
    server::NewsRecord n;
    n.title = "Big news";
    n.body = std::string(100 * 1024, 'x');
    for (int i = 0; i < 40; ++i) {
        storage->addNews(n);
    }
    constexpr uintmax_t kWritten = 40 * 100 * 1024;
    bool copied = false;
    for (int i = 0; i < 100 && !copied; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        copied = std::filesystem::file_size(path) >= before + kWritten;
    }
    EXPECT_TRUE(copied) << "the file is " << std::filesystem::file_size(path) << " bytes, the log "
                        << std::filesystem::file_size(path + "-wal") << " bytes, 5 s after " << kWritten
                        << " bytes were written";
    EXPECT_EQ(storage->news(50).size(), 40u);
}

} // namespace

} // namespace vorlo::test
