#include "PostgresStorage.h"

#include "ChangedResults.h"
#include "IntList.h"
#include "RecordRows.h"
#include "SchemaMigrations.h"
#include "SqlTransaction.h"

#include <array>

namespace vorlo::server {

namespace {

using P = PostgresConnection;

const std::array<const char*, 1> kMigrations = {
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
};

// Any number will do as long as it is this program's own.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7246197)";

using Transaction = SqlTransaction<PostgresConnection>;
namespace Rows = RecordRows;

constexpr const char* kResultsOf = "WHERE player_id = $1 AND tournament_id = $2 ORDER BY jump_number";

std::map<int, JumpRecord> loadResults(PostgresConnection& c, int64_t playerId, int64_t tournamentId) {
    auto r = c.query(std::string(Rows::kResults) + kResultsOf, {P::param(playerId), P::param(tournamentId)});
    return Rows::resultsByNumber(r);
}

// The one value of a statement that yields a single row.
int64_t single(PostgresConnection::Result r) {
    r.step();
    return r.integer(0);
}

} // namespace

PostgresStorage::PostgresStorage(const std::string& url)
    : pool_([url] { return std::make_unique<PostgresConnection>(url); }) {
    auto c = pool_.borrow();
    migrate(*c);
}

void PostgresStorage::migrate(PostgresConnection& c) {
    Transaction tx(c, "BEGIN");
    c.exec(kMigrationLock);
    c.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    auto r = c.query("SELECT version FROM schema_version");
    migrateSchema(c, r.step() ? r.integer(0) : 0, kMigrations);
    c.exec("DELETE FROM schema_version");
    c.query("INSERT INTO schema_version (version) VALUES ($1)", {P::param(int64_t{kMigrations.size()})});
    tx.commit();
}

int64_t PostgresStorage::addTournament(const TournamentRecord& t) {
    auto c = pool_.borrow();
    return single(
        c->query("INSERT INTO tournaments (title, body, type, start_time, end_time, url, sponsor_id, sort, "
                 "banners) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) RETURNING id",
                 {t.title, t.body, P::param(int64_t{t.type}), P::param(t.start), P::param(t.end), t.url,
                  P::param(t.sponsorId), P::param(int64_t{t.sort}), joinInts(t.banners)}));
}

std::vector<TournamentRecord> PostgresStorage::tournaments() {
    auto c = pool_.borrow();
    auto r = c->query(std::string(Rows::kTournaments) + "ORDER BY sort, end_time, id");
    return Rows::all(r, Rows::tournament);
}

std::optional<TournamentRecord> PostgresStorage::tournament(int64_t id) {
    auto c = pool_.borrow();
    auto r = c->query(std::string(Rows::kTournaments) + "WHERE id = $1", {P::param(id)});
    return Rows::first(r, Rows::tournament);
}

int64_t PostgresStorage::addNews(const NewsRecord& n) {
    auto c = pool_.borrow();
    return single(c->query("INSERT INTO news (title, body, url, type, sponsor_id, start_time, end_time) "
                           "VALUES ($1, $2, $3, $4, $5, $6, $7) RETURNING id",
                           {n.title, n.body, n.url, P::param(int64_t{n.type}), P::param(n.sponsorId),
                            P::param(n.start), P::param(n.end)}));
}

std::vector<NewsRecord> PostgresStorage::news(int limit) {
    auto c = pool_.borrow();
    auto r = c->query(std::string(Rows::kNews) + "ORDER BY id DESC LIMIT $1", {P::param(int64_t{limit})});
    return Rows::all(r, Rows::news);
}

int64_t PostgresStorage::addBanner(const BannerRecord& b) {
    auto c = pool_.borrow();
    return single(c->query("INSERT INTO banners (position, sponsors) VALUES ($1, $2) RETURNING id",
                           {P::param(int64_t{b.position}), joinInts(b.sponsors)}));
}

std::vector<BannerRecord> PostgresStorage::banners() {
    auto c = pool_.borrow();
    auto r = c->query(std::string(Rows::kBanners) + "ORDER BY id");
    return Rows::all(r, Rows::banner);
}

std::vector<PlayerRecord> PostgresStorage::players(const char* where, const std::string& value) {
    auto c = pool_.borrow();
    auto r = c->query(std::string(Rows::kPlayers) + where + " ORDER BY id", {value});
    return Rows::all(r, Rows::player);
}

std::optional<PlayerRecord> PostgresStorage::playerBySecret(const std::string& secret) {
    auto found = players("secret = $1", secret);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

std::optional<PlayerRecord> PostgresStorage::playerByNicknameKey(const std::string& key) {
    auto found = players("nickname_key = $1", key);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

std::vector<PlayerRecord> PostgresStorage::playersByEmailKey(const std::string& key) {
    return players("email_key = $1", key);
}

SignupOutcome PostgresStorage::signUp(const PlayerRecord& p, const std::string& nicknameKey,
                                      const std::string& emailKey, int64_t now) {
    auto c = pool_.borrow();
    auto update = [&] {
        return c->query("UPDATE players SET firstname = $1, lastname = $2, email = $3, email_key = $4, "
                        "country = $5, updated = $6 WHERE secret = $7",
                        {p.firstname, p.lastname, p.email, emailKey, p.country, P::param(now), p.secret})
                   .affected() > 0;
    };
    if (update()) {
        return SignupOutcome::Updated;
    }
    auto inserted =
        c->query("INSERT INTO players (secret, nickname, nickname_key, firstname, lastname, email, "
                 "email_key, country, created, updated) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $9) "
                 "ON CONFLICT DO NOTHING",
                 {p.secret, p.nickname, nicknameKey, p.firstname, p.lastname, p.email, emailKey, p.country,
                  P::param(now)});
    if (inserted.affected() > 0) {
        return SignupOutcome::Created;
    }
    // Either the nickname is taken or another server registered this same secret a moment ago.
    return update() ? SignupOutcome::Updated : SignupOutcome::NicknameTaken;
}

bool PostgresStorage::changeResults(int64_t playerId, int64_t tournamentId, const ResultsChange& change,
                                    int64_t now) {
    auto c = pool_.borrow();
    Transaction tx(*c, "BEGIN");
    // Uploads of one player take turns, also across server processes.
    c->query("SELECT id FROM players WHERE id = $1 FOR UPDATE", {P::param(playerId)});
    const auto before = loadResults(*c, playerId, tournamentId);
    auto after = before;
    if (!change(after) || after.empty()) {
        return false;
    }
    for (const JumpRecord& r : changedResults(before, after)) {
        c->query(
            "INSERT INTO results (player_id, tournament_id, jump_number, score, distance, country, helmet, "
            "accepted) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT (player_id, tournament_id, "
            "jump_number) DO UPDATE SET score = EXCLUDED.score, distance = EXCLUDED.distance, "
            "country = EXCLUDED.country, helmet = EXCLUDED.helmet, accepted = EXCLUDED.accepted",
            {P::param(playerId), P::param(tournamentId), P::param(int64_t{r.jumpNumber}), P::param(r.score),
             P::param(r.distance), r.country, P::param(int64_t{r.helmet}), P::param(now)});
    }
    const JumpRecord& latest = after.rbegin()->second;
    const std::string jumps = P::param(static_cast<int64_t>(after.size()));
    auto entry = c->query("SELECT score FROM entries WHERE tournament_id = $1 AND player_id = $2",
                          {P::param(tournamentId), P::param(playerId)});
    if (!entry.step() || entry.real(0) != latest.score) {
        // The order in which scores were reached breaks ties, so a new score takes the next number.
        c->query("INSERT INTO entries (tournament_id, player_id, score, jumps, reached_seq) "
                 "VALUES ($1, $2, $3, $4, nextval('entries_reached')) ON CONFLICT (tournament_id, player_id) "
                 "DO UPDATE SET score = EXCLUDED.score, jumps = EXCLUDED.jumps, reached_seq = "
                 "EXCLUDED.reached_seq",
                 {P::param(tournamentId), P::param(playerId), P::param(latest.score), jumps});
    } else {
        c->query("UPDATE entries SET jumps = $1 WHERE tournament_id = $2 AND player_id = $3",
                 {jumps, P::param(tournamentId), P::param(playerId)});
    }
    tx.commit();
    return true;
}

std::vector<JumpRecord> PostgresStorage::results(int64_t playerId, int64_t tournamentId) {
    auto c = pool_.borrow();
    auto r = c->query(std::string(Rows::kResults) + kResultsOf, {P::param(playerId), P::param(tournamentId)});
    return Rows::all(r, Rows::result);
}

Standings PostgresStorage::standings(int64_t tournamentId, int64_t playerId, int limit) {
    auto c = pool_.borrow();
    Transaction tx(*c, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    Standings s;
    const std::string tid = P::param(tournamentId);
    auto rows =
        c->query("SELECT p.nickname, e.score, e.jumps FROM entries e JOIN players p ON p.id = e.player_id "
                 "WHERE e.tournament_id = $1 ORDER BY e.score DESC, e.reached_seq LIMIT $2",
                 {tid, P::param(int64_t{limit})});
    while (rows.step()) {
        s.rows.push_back({rows.text(0), rows.real(1), static_cast<int>(rows.integer(2))});
    }
    s.total =
        static_cast<int>(single(c->query("SELECT COUNT(*) FROM entries WHERE tournament_id = $1", {tid})));
    if (playerId != 0) {
        auto me = c->query(
            "SELECT e.score, (SELECT COUNT(*) FROM entries o WHERE o.tournament_id = e.tournament_id "
            "AND (o.score > e.score OR (o.score = e.score AND o.reached_seq < e.reached_seq))) "
            "FROM entries e WHERE e.tournament_id = $1 AND e.player_id = $2",
            {tid, P::param(playerId)});
        if (me.step()) {
            s.score = me.real(0);
            s.place = static_cast<int>(me.integer(1));
        }
    }
    tx.commit();
    return s;
}

void PostgresStorage::addServiceCode(const std::string& codeHash, int64_t playerId, int64_t expires) {
    auto c = pool_.borrow();
    c->query("INSERT INTO service_codes (code_hash, player_id, expires) VALUES ($1, $2, $3)",
             {codeHash, P::param(playerId), P::param(expires)});
}

std::optional<PlayerRecord> PostgresStorage::redeemServiceCode(const std::string& codeHash, int64_t now) {
    auto c = pool_.borrow();
    auto used =
        c->query("UPDATE service_codes SET used = $1 WHERE code_hash = $2 AND used IS NULL AND expires > $1 "
                 "RETURNING player_id",
                 {P::param(now), codeHash});
    if (!used.step()) {
        return std::nullopt;
    }
    auto r = c->query(std::string(Rows::kPlayers) + "id = $1", {used.text(0)});
    return Rows::first(r, Rows::player);
}

bool PostgresStorage::allowAttempt(const std::string& kind, const std::string& address, int64_t now,
                                   int64_t window, int limit) {
    auto c = pool_.borrow();
    Transaction tx(*c, "BEGIN");
    // Attempts from one address take turns, also across server processes.
    c->query("SELECT pg_advisory_xact_lock(hashtext($1))", {kind + " " + address});
    c->query("DELETE FROM attempts WHERE kind = $1 AND at <= $2", {kind, P::param(now - window)});
    if (single(c->query("SELECT COUNT(*) FROM attempts WHERE kind = $1 AND address = $2", {kind, address})) >=
        limit) {
        tx.commit();
        return false;
    }
    c->query("INSERT INTO attempts (kind, address, at) VALUES ($1, $2, $3)", {kind, address, P::param(now)});
    tx.commit();
    return true;
}

} // namespace vorlo::server
