#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace vorlo::server {

// Copies the write-ahead log back into the database file on a thread and a connection of its own,
// so that no upload's commit waits for it (SQLite would otherwise do it inside the commit that
// fills the log past its mark, flushes and all). It does not block writers, except when the log has
// grown past kRestartPages despite it: then it holds this process's writers (lockWrites) while the
// log starts over. Without that, a writer that commits batch after batch takes SQLite's write lock
// again before the restart's busy wait sees it free, and the log grows without end (a gigabyte in
// ten seconds of uploads), each read slower the longer it is. A restart holds the writers for some
// 30 to 60 ms (it flushes the file once more), so the mark is high: a quarter of a gigabyte of log,
// a few seconds of uploads at full load.
class SqliteCheckpointer {
public:
    static constexpr int kRestartPages = 65536;

    SqliteCheckpointer(std::string path, std::function<std::unique_lock<std::mutex>()> lockWrites);
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

private:
    void loop();

    std::string path_;
    std::function<std::unique_lock<std::mutex>()> lockWrites_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool ending_ = false;
    std::thread thread_;
};

} // namespace vorlo::server
