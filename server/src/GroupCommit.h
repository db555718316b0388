#pragma once
#include "StorageError.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vorlo::server {

// Writes that arrive while a commit is under way go into the next transaction together: one thread
// runs them one after the other on its own connection and commits them at once, so that a crowd of
// uploads costs one flush to disk per batch instead of one each. run() returns only after the
// transaction holding its write is durable. A write that refuses (returns false) writes nothing
// and leaves the others be; one that fails (throws) is taken out and the batch is done again
// without it; a batch whose connection broke is done once more on a new connection.
template <typename Connection> class GroupCommit {
public:
    // Runs inside the batch's transaction; true keeps what it wrote. It must write nothing before it
    // knows it keeps it, and may run more than once (when its batch is done again).
    using Work = std::function<bool(Connection&)>;
    struct Hooks {
        std::function<std::unique_ptr<Connection>()> connect;
        // Held around each batch (the process's write lock where the database needs one).
        std::function<std::unique_lock<std::mutex>()> lockWrites;
        const char* begin;
    };

    GroupCommit(Hooks hooks, size_t maxBatch) : hooks_(std::move(hooks)), maxBatch_(maxBatch) {
        thread_ = std::thread([this] { loop(); });
    }
    ~GroupCommit() {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;

    // Whether work kept its write, once that is durable; throws what work or the commit threw.
    // committed runs after the commit, in commit order, before run() returns (for the in-memory
    // ranking). order: batches run their writes sorted by it (the player), so that the row locks of
    // several servers on one database are always taken in the same order.
    bool run(int64_t order, Work work, std::function<void()> committed) {
        auto job = std::make_shared<Job>();
        job->order = order;
        job->work = std::move(work);
        job->committed = std::move(committed);
        std::unique_lock lock(mutex_);
        queue_.push_back(job);
        wake_.notify_all();
        done_.wait(lock, [&] { return job->finished; });
        if (job->error) {
            std::rethrow_exception(job->error);
        }
        return job->kept;
    }

private:
    struct Job {
        int64_t order = 0;
        Work work;
        std::function<void()> committed;
        bool kept = false;
        bool finished = false;
        std::exception_ptr error;
    };
    using Batch = std::vector<std::shared_ptr<Job>>;

    void loop() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return ending_ || !queue_.empty(); });
            if (queue_.empty()) {
                return;
            }
            Batch batch;
            while (!queue_.empty() && batch.size() < maxBatch_) {
                batch.push_back(queue_.front());
                queue_.pop_front();
            }
            lock.unlock();
            commit(batch);
            lock.lock();
            for (auto& job : batch) {
                job->finished = true;
            }
            done_.notify_all();
        }
    }

    // Each job of batch ends kept, refused or with its error.
    void commit(Batch& batch) {
        std::stable_sort(batch.begin(), batch.end(),
                         [](const auto& a, const auto& b) { return a->order < b->order; });
        Batch pending = batch;
        bool reconnected = false;
        while (!pending.empty()) {
            std::shared_ptr<Job> culprit;
            try {
                attempt(pending, culprit);
                for (auto& job : pending) {
                    if (job->kept && job->committed) {
                        job->committed();
                    }
                }
                return;
            } catch (const std::exception&) {
                const bool broken = !connection_ || !connection_->connected();
                if (broken) {
                    connection_.reset();
                }
                if (culprit && !broken) {
                    culprit->error = std::current_exception();
                    pending.erase(std::find(pending.begin(), pending.end(), culprit));
                } else if (broken && !reconnected) {
                    reconnected = true;
                } else {
                    for (auto& job : pending) {
                        job->error = std::current_exception();
                    }
                    return;
                }
            }
        }
    }

    // One try at the whole of pending in one transaction; culprit names the job that threw.
    void attempt(Batch& pending, std::shared_ptr<Job>& culprit) {
        if (!connection_) {
            connection_ = hooks_.connect();
        }
        Connection& c = *connection_;
        auto lock = hooks_.lockWrites();
        c.exec(hooks_.begin);
        try {
            for (auto& job : pending) {
                culprit = job;
                job->kept = job->work(c);
            }
            culprit.reset();
            c.exec("COMMIT");
        } catch (...) {
            try {
                c.exec("ROLLBACK");
            } catch (const std::exception&) {
                // The connection is broken; the caller sees that and makes a new one.
            }
            throw;
        }
    }

    Hooks hooks_;
    const size_t maxBatch_;
    std::unique_ptr<Connection> connection_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool ending_ = false;
    std::thread thread_;
};

} // namespace vorlo::server
