#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace vorlo::server {

// Copies the write-ahead log back into the database file on a thread and a connection of its own,
// so that no upload's commit waits for it (SQLite would otherwise do it inside the commit that
// fills the log past its mark, flushes and all). It does not block writers, except when the log has
// grown past kRestartPages despite it: then writers wait once while the log starts over.
class SqliteCheckpointer {
public:
    static constexpr int kRestartPages = 16384;

    explicit SqliteCheckpointer(std::string path);
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

private:
    void loop();

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool ending_ = false;
    std::thread thread_;
};

} // namespace vorlo::server
