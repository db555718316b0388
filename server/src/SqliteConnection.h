#pragma once
#include "StorageError.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace vorlo::server {

// One SQLite connection with its prepared statements kept for reuse. Every value goes in as a bound
// parameter, written $1, $2, ... as on PostgreSQL, so that both storages can share statements; errors
// throw StorageError.
class SqliteConnection {
public:
    // Takes the write lock at the start, so that two writers never both read and then fail to upgrade.
    static constexpr const char* kBeginWrite = "BEGIN IMMEDIATE";
    // The numbers of a JSON array bound to $2, as rows.
    static constexpr const char* kNumbersOf2 = "SELECT value FROM json_each($2)";

    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // A statement ready to bind and step. It is reset when the Query ends, so that no half-read
    // statement keeps an old snapshot open on the connection.
    class Query {
    public:
        Query(SqliteConnection& c, sqlite3_stmt* s) : c_(c), s_(s) {}
        Query(Query&& other) noexcept : c_(other.c_), s_(std::exchange(other.s_, nullptr)) {}
        Query(const Query&) = delete;
        Query& operator=(const Query&) = delete;
        ~Query();
        Query& bind(int index, int64_t v);
        Query& bind(int index, double v);
        Query& bind(int index, const std::string& v);
        // True while there is a row; false when done.
        bool step();
        int64_t integer(int column) const;
        double real(int column) const;
        std::string text(int column) const;

    private:
        SqliteConnection& c_;
        sqlite3_stmt* s_;
    };

    // The statement with values bound to $1, $2, ... in turn (int64_t, double or std::string).
    template <typename... Values> Query query(const std::string& sql, const Values&... values) {
        Query q(*this, prepare(sql));
        int index = 0;
        (q.bind(++index, values), ...);
        return q;
    }
    // Runs statements without parameters (schema, transaction control).
    void exec(const std::string& sql);
    // Ready for the next request: open and outside any transaction.
    bool healthy() const;
    // Still open (inside a transaction or not).
    bool connected() const { return db_ != nullptr; }
    // A file cannot go away under an open connection.
    bool stillOpen() const { return connected(); }
    [[noreturn]] void fail(const char* what) const;
    // A consistent copy of the whole database into a new SQLite file at path (SQLite's online
    // backup: writers go on meanwhile), flushed to disk.
    void backupTo(const std::string& path);

private:
    sqlite3_stmt* prepare(const std::string& sql);

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

} // namespace vorlo::server
