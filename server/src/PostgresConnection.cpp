/*
 * Runs SQL over one libpq connection, either a statement at a time or a batch in pipeline mode,
 * and turns failures into StorageError with a kind that tells a lost connection or a full database
 * from other errors. Both ways share the map from SQL text to prepared name, which holds just the
 * statements the server has confirmed. A batch whose sending or answers go wrong closes the
 * connection and leaves conn_ null, after which connected, healthy and stillOpen report false. The
 * notification and liveness calls read the socket directly, without sending a query.
 */
#include "PostgresConnection.h"

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <string_view>

namespace vorlo::server {

PostgresConnection::PostgresConnection(const std::string& url) {
    conn_ = PQconnectdb(url.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        // libpq's message names host and database, never the password.
        std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
        // A constructor that throws gets no destructor call, so the connection is released here.
        // PQfinish accepts null.
        PQfinish(conn_);
        conn_ = nullptr;
        throw StorageError("cannot connect to PostgreSQL: " + message);
    }
    // Notices (for example "relation already exists, skipping") are not for the request log.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() {
    PQfinish(conn_);
}

// Copies of a Result share the rows, and the last one frees them, but each copy keeps its own
// position.
PostgresConnection::Result::Result(pg_result* r) : r_(r, PQclear) {}

int PostgresConnection::Result::rows() const {
    return PQntuples(r_.get());
}

bool PostgresConnection::Result::step() {
    // With two rows, row_ goes from -1 to 0, 1 and then 2, where it stays: further calls keep
    // returning false.
    if (row_ < rows()) {
        ++row_;
    }
    return row_ < rows();
}

const char* PostgresConnection::Result::value(int column) const {
    // PQgetvalue returns null for row -1, so reading before the first step gives "". An SQL NULL
    // also reads as "", and therefore as 0 in integer and real.
    const char* v = row_ < rows() ? PQgetvalue(r_.get(), row_, column) : nullptr;
    return v ? v : "";
}

std::string PostgresConnection::Result::text(int column) const {
    return value(column);
}

int64_t PostgresConnection::Result::integer(int column) const {
    return std::strtoll(value(column), nullptr, 10);
}

double PostgresConnection::Result::real(int column) const {
    return std::strtod(value(column), nullptr);
}

std::string PostgresConnection::param(int64_t v) {
    return std::to_string(v);
}

std::string PostgresConnection::param(double v) {
    char text[40];
    // 17 significant digits bring a double back exactly. The longest such text has 24 characters,
    // well within the buffer.
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::optional<StorageError> PostgresConnection::failure(pg_result* r, const char* what) const {
    // A null result counts as a fatal error here, and its message is then taken from the
    // connection.
    ExecStatusType status = PQresultStatus(r);
    if (r && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)) {
        return std::nullopt;
    }
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    // Class 53: insufficient resources (53100 disk full, 53200 out of memory).
    auto kind = PQstatus(conn_) != CONNECTION_OK                        ? StorageError::Kind::ConnectionLost
                : state && std::string_view(state).substr(0, 2) == "53" ? StorageError::Kind::Full
                                                                        : StorageError::Kind::Other;
    const char* message = r && PQresultErrorMessage(r)[0] ? PQresultErrorMessage(r) : PQerrorMessage(conn_);
    return StorageError(std::string("postgresql ") + what + ": " + message, kind);
}

PostgresConnection::Result PostgresConnection::check(pg_result* r, const char* what) {
    // The result is owned before it is examined, so it is freed when the error is thrown too.
    Result result(r);
    if (auto error = failure(r, what)) {
        throw *error;
    }
    return result;
}

std::string PostgresConnection::preparedName(const Statement& s,
                                             std::vector<std::pair<std::string, std::string>>& preparing) {
    if (auto found = prepared_.find(s.sql); found != prepared_.end()) {
        return found->second;
    }
    // SQL that occurs twice in one batch is prepared once, although the server has not confirmed
    // it yet.
    for (const auto& [sql, name] : preparing) {
        if (sql == s.sql) {
            return name;
        }
    }
    // Numbers run on over both lists: three confirmed and one under way give "s4". When a
    // preparation fails the server skips the later ones, so the confirmed names stay without gaps
    // and the next number is free.
    std::string name = "s" + std::to_string(prepared_.size() + preparing.size());
    if (!PQsendPrepare(conn_, name.c_str(), s.sql.c_str(), static_cast<int>(s.params.size()), nullptr)) {
        throw StorageError(std::string("postgresql send: ") + PQerrorMessage(conn_),
                           connected() ? StorageError::Kind::Other : StorageError::Kind::ConnectionLost);
    }
    preparing.emplace_back(s.sql, name);
    return name;
}

std::vector<PostgresConnection::Result>
PostgresConnection::together(const std::vector<Statement>& statements) {
    if (!PQenterPipelineMode(conn_)) {
        throw StorageError(std::string("postgresql pipeline: ") + PQerrorMessage(conn_),
                           connected() ? StorageError::Kind::Other : StorageError::Kind::ConnectionLost);
    }
    // What the server answers, in order: a preparation (its sql) or a statement (empty).
    std::vector<std::string> answers;
    // Kept apart from prepared_ until the server answers, since a preparation sent may still fail
    // or be skipped.
    std::vector<std::pair<std::string, std::string>> preparing;
    std::optional<StorageError> error;
    try {
        for (const auto& s : statements) {
            const size_t before = preparing.size();
            const std::string name = preparedName(s, preparing);
            // A new statement brings two answers, its preparation and then its rows; a known one
            // brings one. New SQL A followed by known SQL B therefore gives the list A, "", "".
            if (preparing.size() > before) {
                answers.push_back(s.sql);
            }
            // These pointers refer to the statement's own strings, which must outlive the send
            // call. Null lengths and formats mean zero-terminated text values.
            std::vector<const char*> values;
            for (const auto& p : s.params) {
                values.push_back(p.c_str());
            }
            if (!PQsendQueryPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(),
                                     nullptr, nullptr, 0)) {
                throw StorageError(std::string("postgresql send: ") + PQerrorMessage(conn_),
                                   connected() ? StorageError::Kind::Other
                                               : StorageError::Kind::ConnectionLost);
            }
            answers.emplace_back();
        }
        if (!PQpipelineSync(conn_)) {
            throw StorageError(std::string("postgresql send: ") + PQerrorMessage(conn_),
                               StorageError::Kind::ConnectionLost);
        }
    } catch (const StorageError& e) {
        // Nothing can be read back in order after a failed send: the connection is done for.
        PQfinish(conn_);
        // Null makes the destructor's PQfinish do nothing and connected report false.
        conn_ = nullptr;
        // Whatever kind the failed send had, the connection is now closed, so callers are told it
        // is lost.
        throw StorageError(e.what(), StorageError::Kind::ConnectionLost);
    }
    std::vector<Result> results;
    for (const std::string& sql : answers) {
        pg_result* r = PQgetResult(conn_);
        if (!r) {
            PQfinish(conn_);
            conn_ = nullptr;
            throw StorageError("postgresql pipeline: the connection was lost",
                               StorageError::Kind::ConnectionLost);
        }
        Result result(r);
        // Skipped statements are a consequence of an earlier failure, so they neither count as
        // errors nor replace the first one.
        const bool skipped = PQresultStatus(r) == PGRES_PIPELINE_ABORTED;
        auto failed = skipped ? std::nullopt : failure(r, sql.empty() ? "query" : "prepare");
        if (failed && !error) {
            error = failed;
        }
        // A name recorded without a successful preparation would make later calls run a statement
        // the server does not know.
        if (!sql.empty() && !failed && !skipped) {
            for (const auto& [preparedSql, name] : preparing) {
                if (preparedSql == sql) {
                    prepared_.emplace(sql, name);
                }
            }
        } else if (sql.empty()) {
            results.push_back(result);
        }
        // Each answer ends with an empty result.
        while (pg_result* rest = PQgetResult(conn_)) {
            PQclear(rest);
        }
    }
    // The sync has an answer of its own after all the statements; it must be read before the
    // pipeline can be left.
    Result sync(PQgetResult(conn_));
    if (PQresultStatus(sync.raw()) != PGRES_PIPELINE_SYNC || !PQexitPipelineMode(conn_)) {
        PQfinish(conn_);
        conn_ = nullptr;
        throw StorageError("postgresql pipeline: answers out of order", StorageError::Kind::ConnectionLost);
    }
    // Thrown only after pipeline mode has ended, so a failed statement leaves the connection
    // usable for a rollback.
    if (error) {
        throw *error;
    }
    return results;
}

PostgresConnection::Result PostgresConnection::run(const std::string& sql,
                                                   const std::vector<std::string>& params) {
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        std::string name = "s" + std::to_string(prepared_.size());
        // check throws before the name is stored, so a failed preparation is tried again on the
        // next call.
        check(PQprepare(conn_, name.c_str(), sql.c_str(), static_cast<int>(params.size()), nullptr),
              "prepare");
        found = prepared_.emplace(sql, name).first;
    }
    std::vector<const char*> values;
    for (const auto& p : params) {
        values.push_back(p.c_str());
    }
    return check(PQexecPrepared(conn_, found->second.c_str(), static_cast<int>(values.size()), values.data(),
                                nullptr, nullptr, 0),
                 "query");
}

void PostgresConnection::exec(const std::string& sql) {
    check(PQexec(conn_, sql.c_str()), "exec");
}

std::vector<std::string> PostgresConnection::notifications(int waitMs) {
    std::vector<std::string> payloads;
    pollfd p{PQsocket(conn_), POLLIN, 0};
    // A timeout makes poll return 0 and is no error: the list is then empty unless libpq already
    // holds notifications. A missing or broken connection has a negative socket.
    if (p.fd < 0 || (poll(&p, 1, waitMs) > 0 && !PQconsumeInput(conn_)) || PQstatus(conn_) != CONNECTION_OK) {
        throw StorageError(std::string("postgresql listen: ") + PQerrorMessage(conn_),
                           StorageError::Kind::ConnectionLost);
    }
    // libpq allocates each notification and hands it over, so it is freed once its payload is
    // copied.
    while (PGnotify* n = PQnotifies(conn_)) {
        payloads.emplace_back(n->extra);
        PQfreemem(n);
    }
    return payloads;
}

bool PostgresConnection::stillOpen() {
    pollfd p{PQsocket(conn_), POLLIN, 0};
    // A zero timeout only looks. If the server has closed the connection the socket is readable,
    // and taking in the input shows the loss.
    if (p.fd < 0 || (poll(&p, 1, 0) > 0 && !PQconsumeInput(conn_))) {
        return false;
    }
    return healthy();
}

bool PostgresConnection::connected() const {
    return conn_ && PQstatus(conn_) == CONNECTION_OK;
}

bool PostgresConnection::healthy() const {
    // Stricter than connected: an open or failed transaction makes this false.
    return conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) == PQTRANS_IDLE;
}

} // namespace vorlo::server
