#include "SqlTransaction.h"
#include "StorageError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlo::test {

namespace {

using server::StorageError;

// A connection that records what it is asked and fails one statement as told.
struct ScriptedConnection {
    void exec(const std::string& sql) {
        asked.push_back(sql);
        if (sql == failing) {
            throw StorageError("server closed the connection unexpectedly", failure);
        }
    }
    std::vector<std::string> asked;
    std::string failing;
    StorageError::Kind failure = StorageError::Kind::ConnectionLost;
};

// A connection lost at the commit leaves the outcome unknown: callers must not take it for a lost
// connection they may repeat the work on; other failures pass as they are.
TEST(SqlTransactionTest, ALostCommitIsNotALostConnectionToTryAgainOn) {
    struct Case {
        std::string failing;
        StorageError::Kind failure;
        StorageError::Kind seen;
        std::vector<std::string> asked;
    };
    using K = StorageError::Kind;
    const std::vector<Case> cases = {
        {"COMMIT", K::ConnectionLost, K::Other, {"BEGIN", "COMMIT", "ROLLBACK"}},
        {"COMMIT", K::Full, K::Full, {"BEGIN", "COMMIT", "ROLLBACK"}},
        {"", K::Other, K::Other, {"BEGIN", "COMMIT"}},
    };
    for (const Case& c : cases) {
        ScriptedConnection connection;
        connection.failing = c.failing;
        connection.failure = c.failure;
        bool threw = false;
        try {
            server::SqlTransaction<ScriptedConnection> tx(connection, "BEGIN");
            tx.commit();
        } catch (const StorageError& e) {
            threw = true;
            EXPECT_EQ(e.kind(), c.seen) << c.failing;
        }
        EXPECT_EQ(threw, !c.failing.empty());
        EXPECT_EQ(connection.asked, c.asked) << c.failing;
    }
}

} // namespace

} // namespace vorlo::test
