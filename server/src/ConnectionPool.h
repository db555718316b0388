#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace vorlo::server {

// Database connections are not shared between threads: each request borrows one and gives it back.
template <typename Connection> class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<Connection>()>;

    explicit ConnectionPool(Factory factory) : factory_(std::move(factory)) {}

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
                std::lock_guard lock(mutex_);
                if (idle_.empty()) {
                    break;
                }
                c = std::move(idle_.back());
                idle_.pop_back();
            }
            if (c->stillOpen()) {
                return Lease(*this, std::move(c));
            }
        }
        return Lease(*this, factory_());
    }

private:
    void giveBack(std::unique_ptr<Connection> c) {
        // A connection left in a broken state is dropped rather than handed to the next request.
        if (!c || !c->healthy()) {
            return;
        }
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(c));
    }

    Factory factory_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

} // namespace vorlo::server
