#include "SqliteCheckpointer.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>

namespace vorlo::server {

SqliteCheckpointer::SqliteCheckpointer(std::string path,
                                       std::function<std::unique_lock<std::mutex>()> lockWrites)
    : path_(std::move(path)), lockWrites_(std::move(lockWrites)) {
    thread_ = std::thread([this] { loop(); });
}

SqliteCheckpointer::~SqliteCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SqliteCheckpointer::loop() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        std::fprintf(stderr, "checkpoints: cannot open %s; SQLite makes them itself\n", path_.c_str());
        sqlite3_close(db);
        return;
    }
    // A restart waits for the readers still on the log, which take well under a millisecond each:
    // SQLite's own busy wait would sleep 1, 2, 5, 10, 15 ms ... between its tries while this
    // process's writers wait, so it tries again every 100 microseconds instead, for 5 s at most.
    sqlite3_busy_handler(
        db,
        [](void*, int tries) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            return tries < 50000 ? 1 : 0;
        },
        nullptr);
    // A connection learns that the file is in WAL mode only when it first reads it; until then its
    // checkpoints do nothing and say so only by a log of -1 pages.
    if (sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "checkpoints: cannot read %s: %s\n", path_.c_str(), sqlite3_errmsg(db));
    }
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(500), [&] { return ending_; })) {
        lock.unlock();
        int logPages = 0;
        int copied = 0;
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
        if (logPages > kRestartPages) {
            // Caught up outside the lock first: the restart then copies only what the last few
            // milliseconds added while the writers wait, not what a long copy let pile up.
            for (int i = 0; i < 2; ++i) {
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            }
            auto writes = lockWrites_();
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
        }
        lock.lock();
    }
    lock.unlock();
    sqlite3_close(db);
}

} // namespace vorlo::server
