#include "SqliteStorage.h"

#include "SchemaMigrations.h"
#include "SqlTransaction.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>

namespace vorlo::server {

namespace {

const std::array<const char*, 6> kMigrations = {
    R"(
CREATE TABLE tournaments (id INTEGER PRIMARY KEY, title TEXT NOT NULL, body TEXT NOT NULL,
    type INTEGER NOT NULL, start_time INTEGER NOT NULL, end_time INTEGER NOT NULL, url TEXT NOT NULL,
    sponsor_id INTEGER NOT NULL, sort INTEGER NOT NULL, banners TEXT NOT NULL);
CREATE TABLE news (id INTEGER PRIMARY KEY, title TEXT NOT NULL, body TEXT NOT NULL, url TEXT NOT NULL,
    type INTEGER NOT NULL, sponsor_id INTEGER NOT NULL, start_time INTEGER NOT NULL, end_time INTEGER NOT NULL);
CREATE TABLE banners (id INTEGER PRIMARY KEY, position INTEGER NOT NULL, sponsors TEXT NOT NULL);
CREATE TABLE players (id INTEGER PRIMARY KEY, secret TEXT NOT NULL UNIQUE, nickname TEXT NOT NULL,
    nickname_key TEXT NOT NULL UNIQUE, firstname TEXT NOT NULL, lastname TEXT NOT NULL, email TEXT NOT NULL,
    email_key TEXT NOT NULL, country TEXT NOT NULL, created INTEGER NOT NULL, updated INTEGER NOT NULL);
CREATE INDEX players_by_email ON players(email_key);
CREATE TABLE results (player_id INTEGER NOT NULL REFERENCES players(id),
    tournament_id INTEGER NOT NULL REFERENCES tournaments(id), jump_number INTEGER NOT NULL,
    score REAL NOT NULL, distance REAL NOT NULL, country TEXT NOT NULL, helmet INTEGER NOT NULL,
    accepted INTEGER NOT NULL, PRIMARY KEY (player_id, tournament_id, jump_number));
CREATE TABLE entries (tournament_id INTEGER NOT NULL REFERENCES tournaments(id),
    player_id INTEGER NOT NULL REFERENCES players(id), score REAL NOT NULL, jumps INTEGER NOT NULL,
    reached_seq INTEGER NOT NULL, PRIMARY KEY (tournament_id, player_id));
CREATE INDEX entries_by_rank ON entries(tournament_id, score DESC, reached_seq);
CREATE TABLE service_codes (code_hash TEXT PRIMARY KEY, player_id INTEGER NOT NULL REFERENCES players(id),
    expires INTEGER NOT NULL, used INTEGER);
CREATE TABLE attempts (kind TEXT NOT NULL, address TEXT NOT NULL, at INTEGER NOT NULL);
CREATE INDEX attempts_by_address ON attempts(kind, address, at);
)",
    "CREATE INDEX entries_by_seq ON entries(reached_seq);",
    // The rankings are kept in memory: the index only cost every upload its writes.
    "DROP INDEX entries_by_rank;",
    // Results keep the jump's record; tournaments made before records were checked stay plausible.
    "ALTER TABLE results ADD COLUMN replay TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE tournaments ADD COLUMN verify INTEGER NOT NULL DEFAULT 0;",
    // The players' own records, one best value a player on each board.
    "CREATE TABLE best_values (board INTEGER NOT NULL, player_id INTEGER NOT NULL REFERENCES players(id), "
    "value INTEGER NOT NULL, reached INTEGER NOT NULL, PRIMARY KEY (board, player_id));"
    "CREATE INDEX best_values_by_rank ON best_values(board, value DESC, reached, player_id);",
    // The order in which scores were reached is counted in a row of its own: the index that found the
    // highest number cost every upload a write of one more page, the old number's.
    "CREATE TABLE counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "INSERT INTO counters (name, value) SELECT 'reached', COALESCE(MAX(reached_seq), 0) FROM entries;"
    "DROP INDEX entries_by_seq;",
};

using Transaction = SqlTransaction<SqliteConnection>;

// As many as the front's workers can have waiting at once.
constexpr size_t kUploadsPerCommit = 256;

// The server's connections leave the log's checkpoints to the checkpointer.
std::unique_ptr<SqliteConnection> connect(const std::string& path) {
    auto c = std::make_unique<SqliteConnection>(path);
    c->exec("PRAGMA wal_autocheckpoint = 0");
    return c;
}

} // namespace

SqliteStorage::SqliteStorage(const std::string& path)
    : SqlStorage([path] { return connect(path); }),
      uploads_({[path] {
                    auto c = connect(path);
                    // The uploads' one connection reads every player's rows before it writes them: a
                    // cache that holds a big tournament's pages spares it a read of the file for each.
                    c->exec("PRAGMA cache_size = -65536");
                    // Past the cache (a million players' rows and the players they name come to a few
                    // hundred megabytes) the file is read through a mapping of it: each page that
                    // misses would otherwise cost a system call and a copy on the committing thread.
                    c->exec("PRAGMA mmap_size = 2147418112");
                    return c;
                },
                [this] { return lockWrites(); }, SqliteConnection::kBeginWrite},
               kUploadsPerCommit) {
    // SQLite's memory statistics take one global lock on every allocation, which makes the pooled
    // connections queue behind each other. It only works before the library starts, hence once here.
    static const bool quiet = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)quiet;
    auto c = pool_.borrow();
    c->exec("PRAGMA journal_mode = WAL");
    migrate(*c);
    checkpoints_ = std::make_unique<SqliteCheckpointer>(path, [this] { return lockWrites(); });
}

// The version is read after the write lock is taken: of two processes opening a new file together,
// the second waits and then reads 2. user_version belongs to the transaction, so a failed step
// leaves both schema and number as they were.
void SqliteStorage::migrate(SqliteConnection& c) {
    auto lock = lockWrites();
    Transaction tx(c, SqliteConnection::kBeginWrite);
    int64_t version = 0;
    {
        auto q = c.query("PRAGMA user_version");
        if (q.step()) {
            version = q.integer(0);
        }
    }
    migrateSchema(c, version, kMigrations);
    // PRAGMA takes no bound parameters; the value is our own number.
    c.exec("PRAGMA user_version = " + std::to_string(kMigrations.size()));
    tx.commit();
}

std::unique_lock<std::mutex> SqliteStorage::lockWrites() {
    return std::unique_lock(writeMutex_);
}

void SqliteStorage::lockAttempts(SqliteConnection&, const std::string&) {
    // Every write of this process already takes turns, and BEGIN IMMEDIATE makes other processes wait.
}

bool SqliteStorage::changeResults(const PlayerRecord& player, int64_t tournamentId,
                                  const ResultsChange& change, int64_t now) {
    const int64_t playerId = player.id;
    RankingCache::Entry entry;
    auto work = [&](SqliteConnection& c) {
        auto after = writeResults(c, playerId, tournamentId, change, now);
        if (!after) {
            return false;
        }
        const JumpRecord& latest = after->rbegin()->second;
        entry = {playerId, latest.score, 0, static_cast<int>(after->size()), player.nickname};
        bool moved = true;
        bool same = false;
        {
            auto q = c.query(
                "SELECT score, reached_seq, jumps FROM entries WHERE tournament_id = $1 AND player_id = $2",
                tournamentId, playerId);
            if (q.step()) {
                moved = q.real(0) != latest.score;
                entry.reachedSeq = q.integer(1);
                same = !moved && q.integer(2) == entry.jumps;
            }
        }
        if (moved) {
            // The order in which scores were reached breaks ties, so a new score takes the next number.
            auto q = c.query("UPDATE counters SET value = value + 1 WHERE name = 'reached' RETURNING value");
            q.step();
            entry.reachedSeq = q.integer(0);
        }
        // The game sends a result again until it has an answer: the same one writes nothing.
        if (!same) {
            c.query("INSERT INTO entries (tournament_id, player_id, score, jumps, reached_seq) "
                    "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (tournament_id, player_id) DO UPDATE SET "
                    "score = excluded.score, jumps = excluded.jumps, reached_seq = excluded.reached_seq",
                    tournamentId, playerId, entry.score, int64_t{entry.jumps}, entry.reachedSeq)
                .step();
        }
        return true;
    };
    return uploads_.run(playerId, work, [&] { ranking_.apply(tournamentId, entry); });
}

Standings SqliteStorage::standings(int64_t tournamentId, int64_t playerId, int limit) {
    if (!ranking_.has(tournamentId)) {
        // Loaded once, between writes, so that no change committed meanwhile is missed.
        auto lock = lockWrites();
        if (!ranking_.has(tournamentId)) {
            ranking_.beginLoad(tournamentId);
            std::vector<RankingCache::Entry> entries;
            {
                auto c = pool_.borrow();
                entries = storedEntries(*c, tournamentId);
            }
            ranking_.finishLoad(tournamentId, entries);
        }
    }
    return ranking_.standings(tournamentId, playerId, limit);
}

void SqliteStorage::backup(const std::string& path) {
    const std::string partial = path + ".partial";
    std::remove(partial.c_str());
    {
        auto c = pool_.borrow();
        c->backupTo(partial);
    }
    // Whole or not at all under the name asked for.
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        throw StorageError("cannot move the backup to " + path);
    }
}

} // namespace vorlo::server
