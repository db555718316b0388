#include "SqliteCheckpointer.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>

namespace vorlo::server {

SqliteCheckpointer::SqliteCheckpointer(std::string path) : path_(std::move(path)) {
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
    sqlite3_busy_timeout(db, 5000);
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(500), [&] { return ending_; })) {
        lock.unlock();
        int logPages = 0;
        int copied = 0;
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
        if (logPages > kRestartPages) {
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
        }
        lock.lock();
    }
    lock.unlock();
    sqlite3_close(db);
}

} // namespace vorlo::server
