#pragma once
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace vorlo::server {

// Database connections are not shared between threads: each request borrows one and gives it back.
// At most limit connections are open at once; a borrower beyond that waits for one to come back,
// which takes less than opening one where a connection costs the database a process (PostgreSQL).
template <typename Connection> class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<Connection>()>;

    explicit ConnectionPool(Factory factory, size_t limit = std::numeric_limits<size_t>::max())
        : factory_(std::move(factory)), limit_(limit) {}

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> c) : pool_(pool), c_(std::move(c)) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { pool_.giveBack(std::move(c_)); }
        Connection& operator*() { return *c_; }
        Connection* operator->() { return c_.get(); }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<Connection> c_;
    };

    // An idle connection that is still open, else a new one: a connection the database closed while
    // it sat in the pool (a restart of the database) is dropped here rather than failing a request.
    Lease borrow() {
        while (true) {
            std::unique_ptr<Connection> c;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return !idle_.empty() || open_ < limit_; });
                if (idle_.empty()) {
                    ++open_;
                    break;
                }
                c = std::move(idle_.back());
                idle_.pop_back();
            }
            if (c->stillOpen()) {
                return Lease(*this, std::move(c));
            }
            closed();
        }
        try {
            return Lease(*this, factory_());
        } catch (...) {
            closed();
            throw;
        }
    }

    // Opens connections until count are idle or the limit is reached, so that the first requests
    // find them open.
    void warm(size_t count) {
        while (true) {
            {
                std::lock_guard lock(mutex_);
                if (idle_.size() >= count || open_ >= limit_) {
                    return;
                }
                ++open_;
            }
            try {
                giveBack(factory_());
            } catch (...) {
                closed();
                throw;
            }
        }
    }

private:
    void giveBack(std::unique_ptr<Connection> c) {
        // A connection left in a broken state is dropped rather than handed to the next request, and
        // so are the idle ones: what broke one (a restart of the database) has most likely broken
        // them all, even where that does not show yet, and the request that lost its connection is
        // about to be done again on another.
        if (!c || !c->healthy()) {
            std::vector<std::unique_ptr<Connection>> dropped;
            {
                std::lock_guard lock(mutex_);
                dropped.swap(idle_);
                open_ -= dropped.size() + 1;
            }
            ready_.notify_all();
            return;
        }
        {
            std::lock_guard lock(mutex_);
            idle_.push_back(std::move(c));
        }
        ready_.notify_one();
    }
    void closed() {
        {
            std::lock_guard lock(mutex_);
            --open_;
        }
        ready_.notify_one();
    }

    Factory factory_;
    const size_t limit_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::unique_ptr<Connection>> idle_;
    // Idle and lent out.
    size_t open_ = 0;
};

} // namespace vorlo::server
