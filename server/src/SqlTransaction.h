#pragma once
#include "StorageError.h"

namespace vorlo::server {

// A transaction on a SQLite or PostgreSQL connection that rolls back unless committed, also when an
// exception leaves the scope.
template <typename Connection> class SqlTransaction {
public:
    SqlTransaction(Connection& c, const char* begin) : c_(c) { c_.exec(begin); }
    ~SqlTransaction() {
        if (!done_) {
            try {
                c_.exec("ROLLBACK");
            } catch (const StorageError&) {
                // The connection then stays inside the transaction, and the pool drops it as unhealthy.
            }
        }
    }
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    void commit() {
        c_.exec("COMMIT");
        done_ = true;
    }

private:
    Connection& c_;
    bool done_ = false;
};

} // namespace vorlo::server
