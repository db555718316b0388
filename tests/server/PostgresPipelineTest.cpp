/*
 * Sends several statements to a real PostgreSQL server in one together() call and checks the order
 * of the results, the reuse of prepared statements and the state after a failure. Results come
 * back in the order of the statements, and step() must move to a row before its columns are read.
 * Without a PostgreSQL server to use, the tests are skipped.
 */
#include "support/PostgresCluster.h"

#include "PostgresConnection.h"

#include <gtest/gtest.h>

namespace vorlo::test {

namespace {

using server::PostgresConnection;
using server::StorageError;

class PostgresPipelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        PostgresCluster* cluster = PostgresCluster::get(whyNot);
        if (!cluster) {
            // Skipping here leaves SetUp and keeps the test body from running, so c_ is never used
            // while null.
            GTEST_SKIP() << "PostgreSQL case skipped: " << whyNot;
        }
        c_ = std::make_unique<PostgresConnection>(cluster->newDatabase());
        c_->exec("CREATE TABLE t (id BIGINT PRIMARY KEY, v TEXT NOT NULL)");
    }
    int64_t count() {
        auto r = c_->query("SELECT COUNT(*) FROM t");
        r.step();
        return r.integer(0);
    }

    std::unique_ptr<PostgresConnection> c_;
};

using C = PostgresConnection;

TEST_F(PostgresPipelineTest, StatementsRunInOrderAndAnswerInOrder) {
    const std::string insert = "INSERT INTO t (id, v) VALUES ($1, $2)";
    auto results = c_->together({C::statement(insert, int64_t{1}, std::string("a")),
                                 C::statement(insert, int64_t{2}, std::string("b")),
                                 C::statement("SELECT v FROM t ORDER BY id DESC"), C::statement("SELECT 7")});
    ASSERT_EQ(results.size(), 4u);
    ASSERT_TRUE(results[2].step());
    // Both rows, the higher id first: the SELECT saw the two inserts sent ahead of it in the same
    // call.
    EXPECT_EQ(results[2].text(0), "b");
    ASSERT_TRUE(results[2].step());
    EXPECT_EQ(results[2].text(0), "a");
    EXPECT_FALSE(results[2].step());
    ASSERT_TRUE(results[3].step());
    EXPECT_EQ(results[3].integer(0), 7);
    // The statements prepared on the way are used again, alone and together.
    c_->query(insert, int64_t{3}, std::string("c"));
    c_->together({C::statement(insert, int64_t{4}, std::string("d"))});
    EXPECT_EQ(count(), 4);
}

TEST_F(PostgresPipelineTest, AFailedStatementThrowsAfterAllAreAnsweredAndTheConnectionGoesOn) {
    // The explicit transaction lets ROLLBACK take back row 1, whose first insert succeeded, so the
    // count after it is 0.
    c_->exec("BEGIN");
    const std::string insert = "INSERT INTO t (id, v) VALUES ($1, $2)";
    // Prepared after the failure, so its preparation is skipped with it.
    const std::string later = "SELECT v FROM t WHERE id = $1";
    try {
        c_->together({C::statement(insert, int64_t{1}, std::string("a")),
                      C::statement(insert, int64_t{1}, std::string("again")),
                      C::statement(later, int64_t{1})});
        FAIL() << "the duplicate key went unnoticed";
    } catch (const StorageError& e) {
        EXPECT_EQ(e.kind(), StorageError::Kind::Other);
        EXPECT_NE(std::string(e.what()).find("duplicate key"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(c_->connected());
    c_->exec("ROLLBACK");
    EXPECT_TRUE(c_->healthy());
    EXPECT_EQ(count(), 0);
    c_->query(insert, int64_t{5}, std::string("e"));
    // This text must be prepared now: a connection that took the skipped preparation for done
    // would name a statement the server does not know.
    auto found = c_->together({C::statement(later, int64_t{5})});
    ASSERT_TRUE(found[0].step());
    EXPECT_EQ(found[0].text(0), "e");
}

} // namespace

} // namespace vorlo::test
