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

PostgresConnection::Result::Result(pg_result* r) : r_(r, PQclear) {}

int PostgresConnection::Result::rows() const {
    return PQntuples(r_.get());
}

bool PostgresConnection::Result::step() {
    if (row_ < rows()) {
        ++row_;
    }
    return row_ < rows();
}

const char* PostgresConnection::Result::value(int column) const {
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
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

PostgresConnection::Result PostgresConnection::check(pg_result* r, const char* what) {
    Result result(r);
    ExecStatusType status = PQresultStatus(r);
    if (!r || (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)) {
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        // Class 53: insufficient resources (53100 disk full, 53200 out of memory).
        auto kind = PQstatus(conn_) != CONNECTION_OK ? StorageError::Kind::ConnectionLost
                    : state && std::string_view(state).substr(0, 2) == "53" ? StorageError::Kind::Full
                                                                            : StorageError::Kind::Other;
        throw StorageError(std::string("postgresql ") + what + ": " + PQerrorMessage(conn_), kind);
    }
    return result;
}

PostgresConnection::Result PostgresConnection::run(const std::string& sql,
                                                   const std::vector<std::string>& params) {
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        std::string name = "s" + std::to_string(prepared_.size());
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
    if (p.fd < 0 || (poll(&p, 1, waitMs) > 0 && !PQconsumeInput(conn_)) || PQstatus(conn_) != CONNECTION_OK) {
        throw StorageError(std::string("postgresql listen: ") + PQerrorMessage(conn_),
                           StorageError::Kind::ConnectionLost);
    }
    while (PGnotify* n = PQnotifies(conn_)) {
        payloads.emplace_back(n->extra);
        PQfreemem(n);
    }
    return payloads;
}

bool PostgresConnection::stillOpen() {
    pollfd p{PQsocket(conn_), POLLIN, 0};
    if (p.fd < 0 || (poll(&p, 1, 0) > 0 && !PQconsumeInput(conn_))) {
        return false;
    }
    return healthy();
}

bool PostgresConnection::connected() const {
    return conn_ && PQstatus(conn_) == CONNECTION_OK;
}

bool PostgresConnection::healthy() const {
    return conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) == PQTRANS_IDLE;
}

} // namespace vorlo::server
