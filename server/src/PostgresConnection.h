#pragma once
#include "StorageError.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

namespace vorlo::server {

// One libpq connection. Statements are prepared once per connection and every value travels as a
// bound parameter (in text form); errors throw StorageError.
class PostgresConnection {
public:
    explicit PostgresConnection(const std::string& url);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // The rows of a statement, read like a SQLite query: step() moves to the next row, the columns
    // are read from the row it moved to.
    class Result {
    public:
        explicit Result(pg_result* r);
        // True while there is a row; false when done.
        bool step();
        std::string text(int column) const;
        int64_t integer(int column) const;
        double real(int column) const;
        pg_result* raw() const { return r_.get(); }

    private:
        int rows() const;
        // The column of the current row; "" before the first row and after the last.
        const char* value(int column) const;

        std::shared_ptr<pg_result> r_;
        int row_ = -1;
    };

    // How a writing transaction begins; the statements' own row locks do the rest.
    static constexpr const char* kBeginWrite = "BEGIN";
    // The numbers of a JSON array bound to $2, as rows.
    static constexpr const char* kNumbersOf2 = "SELECT jsonb_array_elements_text($2::jsonb)::bigint";

    // The statement with values bound to $1, $2, ... in turn (int64_t, double or std::string).
    template <typename... Values> Result query(const std::string& sql, const Values&... values) {
        return run(sql, {param(values)...});
    }
    // A statement and its values, for together().
    struct Statement {
        std::string sql;
        std::vector<std::string> params;
    };
    template <typename... Values> static Statement statement(std::string sql, const Values&... values) {
        return {std::move(sql), {param(values)...}};
    }
    // The statements sent at once and answered in one round trip, run in the order given; their
    // results in that order. The first that fails throws once all are answered (the server skips
    // those after it).
    std::vector<Result> together(const std::vector<Statement>& statements);
    // Statements without parameters (schema, transaction control).
    void exec(const std::string& sql);
    // The payloads of the notifications that arrived for the channels this connection listens to,
    // waiting at most waitMs for the first; throws StorageError when the connection is lost.
    std::vector<std::string> notifications(int waitMs);
    // Ready for the next request: connected and outside any transaction.
    bool healthy() const;
    // The server is still there (inside a transaction or not).
    bool connected() const;
    // Idle and not closed by the server: reads what the server sent meanwhile (a closed connection's
    // last message) without a round trip.
    bool stillOpen();

private:
    // A value in the text form PostgreSQL reads.
    static std::string param(int64_t v);
    static std::string param(double v);
    static const std::string& param(const std::string& v) { return v; }

    Result run(const std::string& sql, const std::vector<std::string>& params);
    Result check(pg_result* r, const char* what);
    // The error a result stands for, or nothing when it is one of success.
    std::optional<StorageError> failure(pg_result* r, const char* what) const;
    // The name of sql's prepared statement, sending its preparation (named in preparing) if there is none.
    std::string preparedName(const Statement& s, std::vector<std::pair<std::string, std::string>>& preparing);

    pg_conn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_;
};

} // namespace vorlo::server
