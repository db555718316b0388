#include "ConnectionPool.h"
#include "SqliteConnection.h"
#include "support/TempDir.h"
#include "support/Watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace vorlo::test {

namespace {

using Pool = server::ConnectionPool<server::SqliteConnection>;

class ConnectionPoolTest : public ::testing::Test {
protected:
    Pool::Factory factory() {
        return [this] {
            ++opened_;
            return std::make_unique<server::SqliteConnection>(dir_.path() + "/pool.db");
        };
    }

    TempDir dir_;
    std::atomic<int> opened_{0};
};

// Borrowers beyond the limit wait for a connection to come back instead of opening more.
TEST_F(ConnectionPoolTest, ABorrowerBeyondTheLimitWaitsForOneGivenBack) {
    Watchdog watchdog(std::chrono::seconds(30), "a borrower beyond the pool's limit");
    Pool pool(factory(), 2);
    pool.warm(2);
    EXPECT_EQ(opened_, 2);
    std::atomic<bool> third{false};
    {
        std::unique_ptr<Pool::Lease> a(new Pool::Lease(pool.borrow()));
        auto b = pool.borrow();
        std::thread waiting([&] {
            auto c = pool.borrow();
            third = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(third) << "a third connection was lent beyond the limit";
        { auto done = std::move(a); }
        waiting.join();
    }
    EXPECT_TRUE(third);
    EXPECT_EQ(opened_, 2);
}

// A connection given back broken (here left inside a transaction) is dropped with the idle ones, and
// its place is free again: the next borrowers get new connections, up to the limit.
TEST_F(ConnectionPoolTest, ABrokenConnectionTakesTheIdleOnesWithItAndFreesItsPlace) {
    Watchdog watchdog(std::chrono::seconds(30), "the pool after a broken connection");
    Pool pool(factory(), 2);
    pool.warm(2);
    {
        auto broken = pool.borrow();
        broken->exec("BEGIN");
    }
    {
        auto a = pool.borrow();
        auto b = pool.borrow();
        EXPECT_TRUE(a->healthy());
        EXPECT_TRUE(b->healthy());
    }
    EXPECT_EQ(opened_, 4);
}

// A connection that cannot be opened frees its place for the next borrower.
TEST_F(ConnectionPoolTest, AFailedOpenFreesItsPlace) {
    Watchdog watchdog(std::chrono::seconds(30), "the pool after a failed open");
    bool fail = true;
    Pool pool(
        [&] {
            if (fail) {
                throw server::StorageError("the database is away");
            }
            return std::make_unique<server::SqliteConnection>(dir_.path() + "/pool.db");
        },
        1);
    EXPECT_THROW(pool.borrow(), server::StorageError);
    fail = false;
    auto c = pool.borrow();
    EXPECT_TRUE(c->healthy());
}

} // namespace

} // namespace vorlo::test
