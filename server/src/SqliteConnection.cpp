/*
 * Opens a SQLite database, runs statements on it and can copy it whole into another file.
 * prepare() compiles each SQL text once and keeps it in statements_; a Query borrows that
 * statement, binds, steps and hands it back reset when it ends. The connection owns the
 * statements, so it must outlive its queries. It is opened without SQLite's own mutex, so only one
 * thread may use it at a time.
 */
#include "SqliteConnection.h"

#include <sqlite3.h>

namespace vorlo::server {

namespace {
StorageError::Kind kindOf(sqlite3* db) {
    // The connection reports extended codes, whose low byte is the primary one: 2067 (a UNIQUE
    // violation) & 0xFF gives 19, SQLITE_CONSTRAINT, which ends up as Other.
    int code = sqlite3_errcode(db) & 0xFF;
    return code == SQLITE_FULL ? StorageError::Kind::Full : StorageError::Kind::Other;
}
} // namespace

SqliteConnection::SqliteConnection(const std::string& path) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // SQLite usually hands out a handle even when opening fails, and the destructor does not
        // run after a throwing constructor, so it is closed here, once its message is copied.
        sqlite3_close(db_);
        db_ = nullptr;
        throw StorageError("cannot open " + path + ": " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 5000);
    // SQLite leaves foreign keys unchecked by default and keeps the setting per connection, so
    // each one has to turn it on.
    exec("PRAGMA foreign_keys = ON");
    // Every upload answered 200 must survive a crash of the process or of the machine.
    exec("PRAGMA synchronous = FULL");
}

SqliteConnection::~SqliteConnection() {
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    for (auto& [sql, s] : statements_) {
        sqlite3_finalize(s);
    }
    sqlite3_close(db_);
}

sqlite3_stmt* SqliteConnection::prepare(const std::string& sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) {
        // The same SQL text gives the same handle, so one Query on it must end before the next
        // begins, or they would share bindings and position.
        return found->second;
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &s,
                           nullptr) != SQLITE_OK) {
        fail("prepare");
    }
    // SQLite numbers "$N" by first appearance, not by N: a statement that names them out of order
    // would bind each value to the wrong place.
    for (int i = 1; i <= sqlite3_bind_parameter_count(s); ++i) {
        const char* name = sqlite3_bind_parameter_name(s, i);
        // "a = $2 AND b = $1" fails at i = 1, where the name is "$2"; a bare "?" has no name and
        // fails too. A repeated $1 counts once and passes.
        if (!name || name != "$" + std::to_string(i)) {
            sqlite3_finalize(s);
            throw StorageError("sqlite prepare: parameters must be $1, $2, ... in order: " + sql);
        }
    }
    statements_.emplace(sql, s);
    return s;
}

void SqliteConnection::exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StorageError("sqlite: " + message, kindOf(db_));
    }
}

void SqliteConnection::backupTo(const std::string& path) {
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(path.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        std::string message = copy ? sqlite3_errmsg(copy) : "out of memory";
        sqlite3_close(copy);
        throw StorageError("cannot create " + path + ": " + message);
    }
    sqlite3_backup* b = sqlite3_backup_init(copy, "main", db_, "main");
    // -1 copies all pages in one step, so anything but SQLITE_DONE means the copy is incomplete.
    int rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(copy);
    if (b) {
        sqlite3_backup_finish(b);
    }
    std::string message = sqlite3_errmsg(copy);
    if (rc == SQLITE_DONE) {
        // The copy is a file of its own, in the rollback journal's mode, flushed when it closes.
        char* error = nullptr;
        rc = sqlite3_exec(copy, "PRAGMA journal_mode = DELETE", nullptr, nullptr, &error) == SQLITE_OK
                 ? SQLITE_DONE
                 : SQLITE_ERROR;
        message = error ? error : message;
        sqlite3_free(error);
    }
    sqlite3_close(copy);
    if (rc != SQLITE_DONE) {
        throw StorageError("backup into " + path + " failed: " + message);
    }
}

bool SqliteConnection::healthy() const {
    // Autocommit is off between BEGIN and its COMMIT or ROLLBACK, so a transaction left open by a
    // failed rollback shows here.
    return db_ && sqlite3_get_autocommit(db_);
}

void SqliteConnection::fail(const char* what) const {
    throw StorageError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_), kindOf(db_));
}

SqliteConnection::Query::~Query() {
    // Null after a move: the Query moved to does the reset.
    if (s_) {
        sqlite3_reset(s_);
        // A reset keeps the bound values; clearing them also frees SQLite's copies of long texts.
        sqlite3_clear_bindings(s_);
    }
}

SqliteConnection::Query& SqliteConnection::Query::bind(int index, int64_t v) {
    if (sqlite3_bind_int64(s_, index, v) != SQLITE_OK) {
        c_.fail("bind");
    }
    return *this;
}

SqliteConnection::Query& SqliteConnection::Query::bind(int index, double v) {
    if (sqlite3_bind_double(s_, index, v) != SQLITE_OK) {
        c_.fail("bind");
    }
    return *this;
}

SqliteConnection::Query& SqliteConnection::Query::bind(int index, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the text, since v may be a temporary that is gone before
    // step() runs.
    if (sqlite3_bind_text(s_, index, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
        c_.fail("bind");
    }
    return *this;
}

bool SqliteConnection::Query::step() {
    int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    c_.fail("step");
}

int64_t SqliteConnection::Query::integer(int column) const {
    return sqlite3_column_int64(s_, column);
}

double SqliteConnection::Query::real(int column) const {
    return sqlite3_column_double(s_, column);
}

std::string SqliteConnection::Query::text(int column) const {
    // NULL becomes an empty string. The text is fetched before its length because fetching may
    // convert the value; the explicit length keeps embedded zero bytes.
    const unsigned char* t = sqlite3_column_text(s_, column);
    return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(s_, column))
             : std::string();
}

} // namespace vorlo::server
