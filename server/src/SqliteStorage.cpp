#include "SqliteStorage.h"

#include "ChangedResults.h"
#include "IntList.h"
#include "RecordRows.h"
#include "SchemaMigrations.h"
#include "SqlTransaction.h"

#include <sqlite3.h>

#include <array>

namespace vorlo::server {

namespace {

const std::array<const char*, 2> kMigrations = {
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
};

using Transaction = SqlTransaction<SqliteConnection>;
namespace Rows = RecordRows;

// Taking the write lock at the start keeps two writers from both reading and then failing to upgrade.
constexpr const char* kBeginWrite = "BEGIN IMMEDIATE";
constexpr const char* kResultsOf = "WHERE player_id = ? AND tournament_id = ? ORDER BY jump_number";

std::map<int, JumpRecord> loadResults(SqliteConnection& c, int64_t playerId, int64_t tournamentId) {
    auto q = c.query(std::string(Rows::kResults) + kResultsOf);
    q.bind(1, playerId).bind(2, tournamentId);
    return Rows::resultsByNumber(q);
}

} // namespace

SqliteStorage::SqliteStorage(const std::string& path)
    : pool_([path] { return std::make_unique<SqliteConnection>(path); }) {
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
}

void SqliteStorage::migrate(SqliteConnection& c) {
    std::lock_guard lock(writeMutex_);
    Transaction tx(c, kBeginWrite);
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

int64_t SqliteStorage::addTournament(const TournamentRecord& t) {
    std::lock_guard lock(writeMutex_);
    auto c = pool_.borrow();
    auto q =
        c->query("INSERT INTO tournaments (title, body, type, start_time, end_time, url, sponsor_id, sort, "
                 "banners) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, t.title)
        .bind(2, t.body)
        .bind(3, int64_t{t.type})
        .bind(4, t.start)
        .bind(5, t.end)
        .bind(6, t.url);
    q.bind(7, t.sponsorId).bind(8, int64_t{t.sort}).bind(9, joinInts(t.banners));
    q.step();
    return c->lastInsertId();
}

std::vector<TournamentRecord> SqliteStorage::tournaments() {
    auto c = pool_.borrow();
    auto q = c->query(std::string(Rows::kTournaments) + "ORDER BY sort, end_time, id");
    return Rows::all(q, Rows::tournament);
}

std::optional<TournamentRecord> SqliteStorage::tournament(int64_t id) {
    auto c = pool_.borrow();
    auto q = c->query(std::string(Rows::kTournaments) + "WHERE id = ?");
    q.bind(1, id);
    return Rows::first(q, Rows::tournament);
}

int64_t SqliteStorage::addNews(const NewsRecord& n) {
    std::lock_guard lock(writeMutex_);
    auto c = pool_.borrow();
    auto q = c->query("INSERT INTO news (title, body, url, type, sponsor_id, start_time, end_time) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, n.title).bind(2, n.body).bind(3, n.url).bind(4, int64_t{n.type}).bind(5, n.sponsorId);
    q.bind(6, n.start).bind(7, n.end);
    q.step();
    return c->lastInsertId();
}

std::vector<NewsRecord> SqliteStorage::news(int limit) {
    auto c = pool_.borrow();
    auto q = c->query(std::string(Rows::kNews) + "ORDER BY id DESC LIMIT ?");
    q.bind(1, int64_t{limit});
    return Rows::all(q, Rows::news);
}

int64_t SqliteStorage::addBanner(const BannerRecord& b) {
    std::lock_guard lock(writeMutex_);
    auto c = pool_.borrow();
    auto q = c->query("INSERT INTO banners (position, sponsors) VALUES (?, ?)");
    q.bind(1, int64_t{b.position}).bind(2, joinInts(b.sponsors));
    q.step();
    return c->lastInsertId();
}

std::vector<BannerRecord> SqliteStorage::banners() {
    auto c = pool_.borrow();
    auto q = c->query(std::string(Rows::kBanners) + "ORDER BY id");
    return Rows::all(q, Rows::banner);
}

std::vector<PlayerRecord> SqliteStorage::players(const char* where, const std::string& value) {
    auto c = pool_.borrow();
    auto q = c->query(std::string(Rows::kPlayers) + where + " ORDER BY id");
    q.bind(1, value);
    return Rows::all(q, Rows::player);
}

std::optional<PlayerRecord> SqliteStorage::playerBySecret(const std::string& secret) {
    auto found = players("secret = ?", secret);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

std::optional<PlayerRecord> SqliteStorage::playerByNicknameKey(const std::string& key) {
    auto found = players("nickname_key = ?", key);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

std::vector<PlayerRecord> SqliteStorage::playersByEmailKey(const std::string& key) {
    return players("email_key = ?", key);
}

SignupOutcome SqliteStorage::signUp(const PlayerRecord& p, const std::string& nicknameKey,
                                    const std::string& emailKey, int64_t now) {
    std::lock_guard lock(writeMutex_);
    auto c = pool_.borrow();
    Transaction tx(*c, kBeginWrite);
    {
        auto q =
            c->query("UPDATE players SET firstname = ?, lastname = ?, email = ?, email_key = ?, country = ?, "
                     "updated = ? WHERE secret = ?");
        q.bind(1, p.firstname).bind(2, p.lastname).bind(3, p.email).bind(4, emailKey).bind(5, p.country);
        q.bind(6, now).bind(7, p.secret);
        q.step();
    }
    if (c->changes() > 0) {
        tx.commit();
        return SignupOutcome::Updated;
    }
    {
        auto q = c->query("SELECT 1 FROM players WHERE nickname_key = ?");
        q.bind(1, nicknameKey);
        if (q.step()) {
            return SignupOutcome::NicknameTaken;
        }
    }
    {
        auto q = c->query("INSERT INTO players (secret, nickname, nickname_key, firstname, lastname, email, "
                          "email_key, country, created, updated) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        q.bind(1, p.secret).bind(2, p.nickname).bind(3, nicknameKey).bind(4, p.firstname).bind(5, p.lastname);
        q.bind(6, p.email).bind(7, emailKey).bind(8, p.country).bind(9, now).bind(10, now);
        q.step();
    }
    tx.commit();
    return SignupOutcome::Created;
}

bool SqliteStorage::changeResults(int64_t playerId, int64_t tournamentId, const ResultsChange& change,
                                  int64_t now) {
    std::lock_guard lock(writeMutex_);
    auto c = pool_.borrow();
    Transaction tx(*c, kBeginWrite);
    const auto before = loadResults(*c, playerId, tournamentId);
    auto after = before;
    if (!change(after) || after.empty()) {
        return false;
    }
    for (const JumpRecord& r : changedResults(before, after)) {
        auto q = c->query(
            "INSERT OR REPLACE INTO results (player_id, tournament_id, jump_number, score, distance, "
            "country, helmet, accepted) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        q.bind(1, playerId)
            .bind(2, tournamentId)
            .bind(3, int64_t{r.jumpNumber})
            .bind(4, r.score)
            .bind(5, r.distance);
        q.bind(6, r.country).bind(7, int64_t{r.helmet}).bind(8, now);
        q.step();
    }
    const JumpRecord& latest = after.rbegin()->second;
    RankingCache::Entry entry{playerId, latest.score, 0, static_cast<int>(after.size()), ""};
    bool moved = true;
    {
        auto q = c->query("SELECT score, reached_seq FROM entries WHERE tournament_id = ? AND player_id = ?");
        q.bind(1, tournamentId).bind(2, playerId);
        if (q.step()) {
            moved = q.real(0) != latest.score;
            entry.reachedSeq = q.integer(1);
        }
    }
    if (moved) {
        // The order in which scores were reached breaks ties, so a new score takes the next number.
        auto q = c->query("SELECT COALESCE(MAX(reached_seq), 0) + 1 FROM entries");
        q.step();
        entry.reachedSeq = q.integer(0);
    }
    {
        auto q =
            c->query("INSERT OR REPLACE INTO entries (tournament_id, player_id, score, jumps, reached_seq) "
                     "VALUES (?, ?, ?, ?, ?)");
        q.bind(1, tournamentId).bind(2, playerId).bind(3, entry.score).bind(4, int64_t{entry.jumps});
        q.bind(5, entry.reachedSeq);
        q.step();
    }
    {
        auto q = c->query("SELECT nickname FROM players WHERE id = ?");
        q.bind(1, playerId);
        if (q.step()) {
            entry.nickname = q.text(0);
        }
    }
    tx.commit();
    ranking_.apply(tournamentId, entry);
    return true;
}

std::vector<JumpRecord> SqliteStorage::results(int64_t playerId, int64_t tournamentId) {
    auto c = pool_.borrow();
    auto q = c->query(std::string(Rows::kResults) + kResultsOf);
    q.bind(1, playerId).bind(2, tournamentId);
    return Rows::all(q, Rows::result);
}

Standings SqliteStorage::standings(int64_t tournamentId, int64_t playerId, int limit) {
    if (!ranking_.fresh(tournamentId)) {
        // Loaded between writes, so that no change committed meanwhile is missed.
        std::lock_guard lock(writeMutex_);
        if (!ranking_.fresh(tournamentId)) {
            auto c = pool_.borrow();
            auto q =
                c->query("SELECT e.player_id, e.score, e.reached_seq, e.jumps, p.nickname FROM entries e "
                         "JOIN players p ON p.id = e.player_id WHERE e.tournament_id = ?");
            q.bind(1, tournamentId);
            std::vector<RankingCache::Entry> entries;
            while (q.step()) {
                entries.push_back(
                    {q.integer(0), q.real(1), q.integer(2), static_cast<int>(q.integer(3)), q.text(4)});
            }
            ranking_.load(tournamentId, std::move(entries));
        }
    }
    return ranking_.standings(tournamentId, playerId, limit);
}

void SqliteStorage::addServiceCode(const std::string& codeHash, int64_t playerId, int64_t expires) {
    std::lock_guard lock(writeMutex_);
    auto c = pool_.borrow();
    auto q = c->query("INSERT INTO service_codes (code_hash, player_id, expires) VALUES (?, ?, ?)");
    q.bind(1, codeHash).bind(2, playerId).bind(3, expires);
    q.step();
}

std::optional<PlayerRecord> SqliteStorage::redeemServiceCode(const std::string& codeHash, int64_t now) {
    std::lock_guard lock(writeMutex_);
    auto c = pool_.borrow();
    Transaction tx(*c, kBeginWrite);
    int64_t playerId = 0;
    {
        auto q =
            c->query("UPDATE service_codes SET used = ? WHERE code_hash = ? AND used IS NULL AND expires > ? "
                     "RETURNING player_id");
        q.bind(1, now).bind(2, codeHash).bind(3, now);
        if (!q.step()) {
            return std::nullopt;
        }
        playerId = q.integer(0);
        q.step();
    }
    std::optional<PlayerRecord> player;
    {
        auto q = c->query(std::string(Rows::kPlayers) + "id = ?");
        q.bind(1, playerId);
        player = Rows::first(q, Rows::player);
    }
    tx.commit();
    return player;
}

bool SqliteStorage::allowAttempt(const std::string& kind, const std::string& address, int64_t now,
                                 int64_t window, int limit) {
    std::lock_guard lock(writeMutex_);
    auto c = pool_.borrow();
    Transaction tx(*c, kBeginWrite);
    {
        auto q = c->query("DELETE FROM attempts WHERE kind = ? AND at <= ?");
        q.bind(1, kind).bind(2, now - window);
        q.step();
    }
    int64_t count = 0;
    {
        auto q = c->query("SELECT COUNT(*) FROM attempts WHERE kind = ? AND address = ?");
        q.bind(1, kind).bind(2, address);
        q.step();
        count = q.integer(0);
    }
    if (count >= limit) {
        tx.commit();
        return false;
    }
    {
        auto q = c->query("INSERT INTO attempts (kind, address, at) VALUES (?, ?, ?)");
        q.bind(1, kind).bind(2, address).bind(3, now);
        q.step();
    }
    tx.commit();
    return true;
}

} // namespace vorlo::server
