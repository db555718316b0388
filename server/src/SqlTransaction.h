#pragma once
#include "StorageError.h"

#include <string>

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

    // A connection lost while committing leaves it unknown whether the transaction was stored, and
    // doing its work again could apply it twice (a service code spent twice, an attempt counted
    // twice): that is reported as a plain failure, not as a lost connection a caller tries again on.
    void commit() {
        try {
            c_.exec("COMMIT");
        } catch (const StorageError& e) {
            if (e.kind() != StorageError::Kind::ConnectionLost) {
                throw;
            }
            throw StorageError(std::string(e.what()) + " (while committing: the outcome is unknown)");
        }
        done_ = true;
    }

private:
    Connection& c_;
    bool done_ = false;
};

} // namespace vorlo::server
