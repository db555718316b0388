#include "PostgresStorage.h"

#include "ChangedResults.h"
#include "RecordRows.h"
#include "SchemaMigrations.h"
#include "SqlTransaction.h"

#include <array>
#include <cstdio>

namespace vorlo::server {

namespace {

const std::array<const char*, 3> kMigrations = {
    R"(
CREATE TABLE tournaments (id BIGSERIAL PRIMARY KEY, title TEXT NOT NULL, body TEXT NOT NULL,
    type INTEGER NOT NULL, start_time BIGINT NOT NULL, end_time BIGINT NOT NULL, url TEXT NOT NULL,
    sponsor_id BIGINT NOT NULL, sort INTEGER NOT NULL, banners TEXT NOT NULL);
CREATE TABLE news (id BIGSERIAL PRIMARY KEY, title TEXT NOT NULL, body TEXT NOT NULL, url TEXT NOT NULL,
    type INTEGER NOT NULL, sponsor_id BIGINT NOT NULL, start_time BIGINT NOT NULL, end_time BIGINT NOT NULL);
CREATE TABLE banners (id BIGSERIAL PRIMARY KEY, position INTEGER NOT NULL, sponsors TEXT NOT NULL);
CREATE TABLE players (id BIGSERIAL PRIMARY KEY, secret TEXT NOT NULL UNIQUE, nickname TEXT NOT NULL,
    nickname_key TEXT NOT NULL UNIQUE, firstname TEXT NOT NULL, lastname TEXT NOT NULL, email TEXT NOT NULL,
    email_key TEXT NOT NULL, country TEXT NOT NULL, created BIGINT NOT NULL, updated BIGINT NOT NULL);
CREATE INDEX players_by_email ON players(email_key);
CREATE TABLE results (player_id BIGINT NOT NULL REFERENCES players(id),
    tournament_id BIGINT NOT NULL REFERENCES tournaments(id), jump_number INTEGER NOT NULL,
    score DOUBLE PRECISION NOT NULL, distance DOUBLE PRECISION NOT NULL, country TEXT NOT NULL,
    helmet INTEGER NOT NULL, accepted BIGINT NOT NULL, PRIMARY KEY (player_id, tournament_id, jump_number));
CREATE TABLE entries (tournament_id BIGINT NOT NULL REFERENCES tournaments(id),
    player_id BIGINT NOT NULL REFERENCES players(id), score DOUBLE PRECISION NOT NULL, jumps INTEGER NOT NULL,
    reached_seq BIGINT NOT NULL, PRIMARY KEY (tournament_id, player_id));
CREATE INDEX entries_by_rank ON entries(tournament_id, score DESC, reached_seq);
CREATE SEQUENCE entries_reached;
CREATE TABLE service_codes (code_hash TEXT PRIMARY KEY, player_id BIGINT NOT NULL REFERENCES players(id),
    expires BIGINT NOT NULL, used BIGINT);
CREATE TABLE attempts (kind TEXT NOT NULL, address TEXT NOT NULL, at BIGINT NOT NULL);
CREATE INDEX attempts_by_address ON attempts(kind, address, at);
)",
    // Results keep the jump's record; tournaments made before records were checked stay plausible.
    "ALTER TABLE results ADD COLUMN replay TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE tournaments ADD COLUMN verify INTEGER NOT NULL DEFAULT 0;",
    // The players' own records, one best value a player on each board.
    "CREATE TABLE best_values (board INTEGER NOT NULL, player_id BIGINT NOT NULL REFERENCES players(id), "
    "value BIGINT NOT NULL, reached BIGINT NOT NULL, PRIMARY KEY (board, player_id));"
    "CREATE INDEX best_values_by_rank ON best_values(board, value DESC, reached, player_id);",
};

// Any number will do as long as it is this program's own.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7246197)";

using Transaction = SqlTransaction<PostgresConnection>;

// As many as the front's workers can have waiting at once.
constexpr size_t kUploadsPerCommit = 256;
// Transactions of uploads under way at once: a batch waits on the database's round trips more than
// on its flush.
constexpr size_t kUploadLanes = 8;
// The requests' connections, all opened at start: a connection opened under load costs the database
// a process and the request tens of milliseconds, while one request holds one for a few round
// trips. Three servers with their lanes and listeners stay within PostgreSQL's default of 100.
constexpr size_t kConnections = 16;

} // namespace

PostgresStorage::PostgresStorage(const std::string& url)
    : SqlStorage([url] { return std::make_unique<PostgresConnection>(url); }, kConnections),
      uploads_({[url] { return std::make_unique<PostgresConnection>(url); },
                [] { return std::unique_lock<std::mutex>(); }, PostgresConnection::kBeginWrite},
               kUploadsPerCommit, kUploadLanes),
      feed_(url, ranking_) {
    {
        auto c = pool_.borrow();
        migrate(*c);
    }
    pool_.warm(kConnections);
    feed_.waitUntilLive();
}

void PostgresStorage::migrate(PostgresConnection& c) {
    Transaction tx(c, PostgresConnection::kBeginWrite);
    // Taken before the first look at schema_version: servers starting together would otherwise
    // read the same version and run the same steps twice. It is released when the transaction
    // ends.
    c.exec(kMigrationLock);
    c.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    auto r = c.query("SELECT version FROM schema_version");
    // An empty table counts as version 0, so a new database runs every step; one at version 1 runs
    // none of the single step here.
    migrateSchema(c, r.step() ? r.integer(0) : 0, kMigrations);
    // Delete and insert leave exactly one row, whether the table was empty or not.
    c.exec("DELETE FROM schema_version");
    c.query("INSERT INTO schema_version (version) VALUES ($1)", int64_t{kMigrations.size()});
    // PostgreSQL can roll back schema changes, so the new tables and the version number appear
    // together or not at all.
    tx.commit();
}

std::unique_lock<std::mutex> PostgresStorage::lockWrites() {
    // Row and advisory locks in the database make writers take turns, also across server processes.
    return {};
}

// hashtext turns the key into an integer the lock can use. Two keys with the same hash merely wait
// for each other. Outside a transaction the lock would be gone as soon as the statement ended.
void PostgresStorage::lockAttempts(PostgresConnection& c, const std::string& key) {
    c.query("SELECT pg_advisory_xact_lock(hashtext($1))", key);
}

bool PostgresStorage::changeResults(const PlayerRecord& player, int64_t tournamentId,
                                    const ResultsChange& change, int64_t now) {
    const int64_t playerId = player.id;
    RankingCache::Entry entry;
    auto work = [&](PostgresConnection& c) {
        using C = PostgresConnection;
        // Every round trip holds up the whole batch behind it: the reads come in one, the writes in
        // another. The row lock makes uploads of one player take turns, also across server processes;
        // a number is drawn for the case that the score moves (the order in which scores were reached
        // breaks ties), as the announcement needs it before the entry is written.
        auto read = c.together({
            C::statement("SELECT 1 FROM players WHERE id = $1 FOR UPDATE", playerId),
            C::statement(kStoredResults, playerId, tournamentId),
            C::statement("SELECT score, reached_seq, jumps FROM entries WHERE tournament_id = $1 AND "
                         "player_id = $2",
                         tournamentId, playerId),
            C::statement("SELECT nextval('entries_reached')"),
        });
        const auto before = RecordRows::resultsByNumber(read[1]);
        auto after = before;
        if (!change(after) || after.empty()) {
            return false;
        }
        std::vector<C::Statement> writes;
        for (const JumpRecord& r : changedResults(before, after)) {
            writes.push_back(C::statement(kWriteResult, playerId, tournamentId, int64_t{r.jumpNumber},
                                          r.score, r.distance, r.country, int64_t{r.helmet}, now, r.replay));
        }
        entry = {playerId, after.rbegin()->second.score, 0, static_cast<int>(after.size()), player.nickname};
        const int64_t jumps = entry.jumps;
        auto& held = read[2];
        const bool found = held.step();
        read[3].step();
        if (found && held.real(0) == entry.score && held.integer(2) == jumps) {
            // The game sends a result again until it has an answer: the same one writes and
            // announces nothing.
            entry.reachedSeq = held.integer(1);
        } else {
            const bool moved = !found || held.real(0) != entry.score;
            entry.reachedSeq = moved ? read[3].integer(0) : held.integer(1);
            writes.push_back(
                moved ? C::statement(
                            "INSERT INTO entries (tournament_id, player_id, score, jumps, reached_seq) "
                            "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (tournament_id, player_id) DO "
                            "UPDATE SET score = EXCLUDED.score, jumps = EXCLUDED.jumps, reached_seq = "
                            "EXCLUDED.reached_seq",
                            tournamentId, playerId, entry.score, jumps, entry.reachedSeq)
                      : C::statement(
                            "UPDATE entries SET jumps = $1 WHERE tournament_id = $2 AND player_id = $3",
                            jumps, tournamentId, playerId));
            // Delivered to every server listening when this transaction commits.
            writes.push_back(C::statement("SELECT pg_notify($1, $2)",
                                          std::string(PostgresRankingFeed::kChannel),
                                          PostgresRankingFeed::payload(tournamentId, entry)));
        }
        if (!writes.empty()) {
            c.together(writes);
        }
        return true;
    };
    // This server's own answer to the upload shows it at once, before the announcement comes back.
    return uploads_.run(playerId, work, [&] { ranking_.apply(tournamentId, entry); });
}

Standings PostgresStorage::standings(int64_t tournamentId, int64_t playerId, int limit) {
    if (!feed_.live()) {
        return countedStandings(tournamentId, playerId, limit);
    }
    if (!ranking_.has(tournamentId)) {
        std::lock_guard lock(loadMutex_);
        if (!ranking_.has(tournamentId)) {
            // Changes announced from here on are kept; the snapshot read next holds those before.
            ranking_.beginLoad(tournamentId);
            auto entries = retried([&] {
                auto c = pool_.borrow();
                Transaction tx(*c, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
                auto stored = storedEntries(*c, tournamentId);
                tx.commit();
                return stored;
            });
            ranking_.finishLoad(tournamentId, entries);
        }
    }
    return ranking_.standings(tournamentId, playerId, limit);
}

Standings PostgresStorage::countedStandings(int64_t tournamentId, int64_t playerId, int limit) {
    return retried([&] {
        auto c = pool_.borrow();
        Transaction tx(*c, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        Standings s;
        auto rows = c->query(
            "SELECT p.nickname, e.score, e.jumps, e.player_id FROM entries e JOIN players p ON p.id = "
            "e.player_id WHERE e.tournament_id = $1 ORDER BY e.score DESC, e.reached_seq LIMIT $2",
            tournamentId, int64_t{limit});
        while (rows.step()) {
            s.rows.push_back(
                {rows.text(0), rows.real(1), static_cast<int>(rows.integer(2)), rows.integer(3)});
        }
        auto total = c->query("SELECT COUNT(*) FROM entries WHERE tournament_id = $1", tournamentId);
        total.step();
        s.total = static_cast<int>(total.integer(0));
        if (playerId != 0) {
            auto me = c->query(
                "SELECT e.score, (SELECT COUNT(*) FROM entries o WHERE o.tournament_id = e.tournament_id "
                "AND (o.score > e.score OR (o.score = e.score AND o.reached_seq < e.reached_seq))) "
                ", e.jumps FROM entries e WHERE e.tournament_id = $1 AND e.player_id = $2",
                tournamentId, playerId);
            if (me.step()) {
                s.score = me.real(0);
                s.place = static_cast<int>(me.integer(1));
                s.jumps = static_cast<int>(me.integer(2));
            }
        }
        tx.commit();
        return s;
    });
}

void PostgresStorage::backup(const std::string&) {
    throw StorageError("a PostgreSQL database is backed up with pg_dump, for example "
                       "pg_dump --format=custom --file=vorlo.dump 'postgresql://...'");
}

} // namespace vorlo::server
