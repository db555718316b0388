#pragma once
#include "StorageError.h"

#include <algorithm>
#include <chrono>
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
// without it; a batch whose connection broke is done once more on a new connection. Where the
// database takes several writers at once (PostgreSQL), several lanes commit side by side, each
// player's writes always in the same lane and so in the order they came.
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

    GroupCommit(Hooks hooks, size_t maxBatch, size_t lanes = 1)
        : hooks_(std::move(hooks)), maxBatch_(maxBatch) {
        for (size_t i = 0; i < lanes; ++i) {
            lanes_.push_back(std::make_unique<Lane>());
        }
        for (auto& lane : lanes_) {
            lane->thread = std::thread([this, l = lane.get()] { loop(*l); });
        }
    }
    ~GroupCommit() {
        for (auto& lane : lanes_) {
            {
                std::lock_guard lock(lane->mutex);
                lane->ending = true;
            }
            lane->wake.notify_all();
            lane->thread.join();
        }
    }
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;

    // Told how long each batch took and how many writes it held; set before the first run().
    void observe(std::function<void(double, size_t)> observer) { observer_ = std::move(observer); }

    // Whether work kept its write, once that is durable; throws what work or the commit threw.
    // committed runs on the caller's thread once its kept write is durable, before run() returns
    // (for the in-memory ranking): not on the committing thread, which goes on with the next batch
    // meanwhile, and so not necessarily in commit order. order: batches run their writes sorted by
    // it (the player), so that the row locks of several servers on one database are always taken
    // in the same order.
    bool run(int64_t order, Work work, std::function<void()> committed) {
        auto job = std::make_shared<Job>();
        job->order = order;
        job->work = std::move(work);
        job->committed = std::move(committed);
        Lane& lane = *lanes_[static_cast<uint64_t>(order) % lanes_.size()];
        {
            std::lock_guard lock(lane.mutex);
            lane.queue.push_back(job);
        }
        lane.wake.notify_one();
        std::shared_ptr<const Batch> batch;
        {
            std::unique_lock lock(job->mutex);
            job->done.wait(lock, [&] { return job->batch != nullptr; });
            batch = std::move(job->batch);
        }
        // The callers of a batch wake each other, two by each, so that the committing thread wakes
        // one of them instead of every one (each wake-up is a system call) before its next batch.
        for (size_t child = 2 * job->place + 1; child <= 2 * job->place + 2 && child < batch->size();
             ++child) {
            finish(*(*batch)[child], batch);
        }
        batch.reset();
        if (job->error) {
            std::rethrow_exception(job->error);
        }
        if (job->kept && job->committed) {
            job->committed();
        }
        return job->kept;
    }

private:
    struct Job {
        int64_t order = 0;
        Work work;
        std::function<void()> committed;
        bool kept = false;
        std::exception_ptr error;
        // Its place in its batch; set, with kept and error, before it is finished.
        size_t place = 0;
        // Once the batch is done: the batch, for the caller to wake the next ones.
        std::mutex mutex;
        std::condition_variable done;
        std::shared_ptr<const std::vector<std::shared_ptr<Job>>> batch;
    };
    using Batch = std::vector<std::shared_ptr<Job>>;

    static void finish(Job& job, const std::shared_ptr<const Batch>& batch) {
        {
            std::lock_guard lock(job.mutex);
            job.batch = batch;
        }
        job.done.notify_one();
    }
    struct Lane {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::shared_ptr<Job>> queue;
        bool ending = false;
        std::unique_ptr<Connection> connection;
        std::thread thread;
    };

    void loop(Lane& lane) {
        std::unique_lock lock(lane.mutex);
        while (true) {
            lane.wake.wait(lock, [&] { return lane.ending || !lane.queue.empty(); });
            if (lane.queue.empty()) {
                return;
            }
            auto batch = std::make_shared<Batch>();
            while (!lane.queue.empty() && batch->size() < maxBatch_) {
                batch->push_back(lane.queue.front());
                lane.queue.pop_front();
            }
            lock.unlock();
            const auto start = std::chrono::steady_clock::now();
            commit(lane.connection, *batch);
            if (observer_) {
                observer_(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                          batch->size());
            }
            for (size_t i = 0; i < batch->size(); ++i) {
                (*batch)[i]->place = i;
            }
            finish(*batch->front(), batch);
            batch.reset();
            lock.lock();
        }
    }

    // Each job of batch ends kept, refused or with its error.
    void commit(std::unique_ptr<Connection>& connection, Batch& batch) {
        std::stable_sort(batch.begin(), batch.end(),
                         [](const auto& a, const auto& b) { return a->order < b->order; });
        Batch pending = batch;
        bool reconnected = false;
        while (!pending.empty()) {
            std::shared_ptr<Job> culprit;
            try {
                attempt(connection, pending, culprit);
                return;
            } catch (const std::exception&) {
                const bool broken = !connection || !connection->connected();
                if (broken) {
                    connection.reset();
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
    void attempt(std::unique_ptr<Connection>& connection, Batch& pending, std::shared_ptr<Job>& culprit) {
        if (!connection) {
            connection = hooks_.connect();
        }
        Connection& c = *connection;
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
    std::vector<std::unique_ptr<Lane>> lanes_;
    std::function<void(double, size_t)> observer_;
};

} // namespace vorlo::server
