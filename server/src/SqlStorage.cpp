/*
 * Runs the statements both databases share, for tournaments, news, banners, players, results,
 * service codes and attempt limits. The public methods borrow a connection from pool_, and
 * RecordRows turns most rows into records. Writers take lockWrites() first, then a connection,
 * then a transaction where steps belong together or a retry must be possible; its work counts only
 * after commit(). Work passed to retried() may run twice, so it must start afresh each time.
 * Record boards are handed on to SqlLeaderboards.
 */
#include "SqlStorage.h"

#include "ChangedResults.h"
#include "IntList.h"
#include "PostgresConnection.h"
#include "RecordRows.h"
#include "SqlLeaderboards.h"
#include "SqlTransaction.h"
#include "SqliteConnection.h"

namespace vorlo::server {

namespace {

namespace Rows = RecordRows;

constexpr const char* kResultsOf = "WHERE player_id = $1 AND tournament_id = $2 ORDER BY jump_number";

// The first column of the first row of a statement such as "INSERT ... RETURNING id", or nothing when it
// yields no row. The statement runs to its end here: outside a transaction SQLite commits only then,
// and a failed commit must throw rather than pass unseen.
template <typename Rows> std::optional<int64_t> returned(Rows rows) {
    std::optional<int64_t> value;
    if (rows.step()) {
        value = rows.integer(0);
    }
    while (rows.step()) {
    }
    return value;
}

} // namespace

template <typename C>
const std::string SqlStorage<C>::kStoredResults = std::string(Rows::kResultsWithoutRecords) + kResultsOf;
// An empty record keeps the stored one; a row that would stay as it is is not written at all.
template <typename C>
const std::string SqlStorage<C>::kWriteResult =
    "INSERT INTO results (player_id, tournament_id, jump_number, score, distance, country, helmet, accepted, "
    "replay) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT (player_id, tournament_id, jump_number) "
    "DO UPDATE SET score = EXCLUDED.score, distance = EXCLUDED.distance, country = EXCLUDED.country, "
    "helmet = EXCLUDED.helmet, accepted = EXCLUDED.accepted, replay = CASE WHEN EXCLUDED.replay = '' THEN "
    "results.replay ELSE EXCLUDED.replay END WHERE results.score <> EXCLUDED.score OR results.distance <> "
    "EXCLUDED.distance OR results.country <> EXCLUDED.country OR results.helmet <> EXCLUDED.helmet OR "
    "(EXCLUDED.replay <> '' AND EXCLUDED.replay <> results.replay)";

// The administrator's inserts are not tried again on a lost connection: one may have been stored all
// the same, and a second try would add the row twice.
template <typename C> int64_t SqlStorage<C>::addTournament(const TournamentRecord& t) {
    // The lock comes before the connection, so a writer waiting its turn holds none from the pool.
    // Locals go in reverse order, so the connection is given back before the next writer may
    // start.
    auto lock = lockWrites();
    auto c = pool_.borrow();
    // A plain INSERT yields its id or fails, so the result is used without a check. The banners
    // share one text column, and the values must keep the order of the columns.
    return *returned(
        c->query("INSERT INTO tournaments (title, body, type, start_time, end_time, url, "
                 "sponsor_id, sort, banners, verify) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, "
                 "$10) RETURNING id",
                 t.title, t.body, int64_t{t.type}, t.start, t.end, t.url, t.sponsorId, int64_t{t.sort},
                 joinInts(t.banners), int64_t{t.verify ? 1 : 0}));
}

template <typename C> std::vector<TournamentRecord> SqlStorage<C>::tournaments() {
    return retried([&] {
        auto c = pool_.borrow();
        // The id comes last so that tournaments equal in sort and end_time keep a steady order.
        auto rows = c->query(std::string(Rows::kTournaments) + "ORDER BY sort, end_time, id");
        return Rows::all(rows, Rows::tournament);
    });
}

template <typename C> std::optional<TournamentRecord> SqlStorage<C>::tournament(int64_t id) {
    return retried([&] {
        auto c = pool_.borrow();
        auto rows = c->query(std::string(Rows::kTournaments) + "WHERE id = $1", id);
        return Rows::first(rows, Rows::tournament);
    });
}

template <typename C> int64_t SqlStorage<C>::addNews(const NewsRecord& n) {
    auto lock = lockWrites();
    auto c = pool_.borrow();
    return *returned(c->query("INSERT INTO news (title, body, url, type, sponsor_id, start_time, end_time) "
                              "VALUES ($1, $2, $3, $4, $5, $6, $7) RETURNING id",
                              n.title, n.body, n.url, int64_t{n.type}, n.sponsorId, n.start, n.end));
}

template <typename C> std::vector<NewsRecord> SqlStorage<C>::news(int limit) {
    return retried([&] {
        auto c = pool_.borrow();
        auto rows = c->query(std::string(Rows::kNews) + "ORDER BY id DESC LIMIT $1", int64_t{limit});
        return Rows::all(rows, Rows::news);
    });
}

template <typename C> int64_t SqlStorage<C>::addBanner(const BannerRecord& b) {
    auto lock = lockWrites();
    auto c = pool_.borrow();
    return *returned(c->query("INSERT INTO banners (position, sponsors) VALUES ($1, $2) RETURNING id",
                              int64_t{b.position}, joinInts(b.sponsors)));
}

template <typename C> std::vector<BannerRecord> SqlStorage<C>::banners() {
    return retried([&] {
        auto c = pool_.borrow();
        auto rows = c->query(std::string(Rows::kBanners) + "ORDER BY id");
        return Rows::all(rows, Rows::banner);
    });
}

// where becomes part of the statement, so it must be fixed text from this code; only value is
// bound. Callers give the bare condition, because kPlayers brings its own WHERE, unlike
// kTournaments.
template <typename C>
std::vector<PlayerRecord> SqlStorage<C>::players(const char* where, const std::string& value) {
    return retried([&] {
        auto c = pool_.borrow();
        auto rows = c->query(std::string(Rows::kPlayers) + where + " ORDER BY id", value);
        return Rows::all(rows, Rows::player);
    });
}

template <typename C> std::optional<PlayerRecord> SqlStorage<C>::playerBySecret(const std::string& secret) {
    auto found = players("secret = $1", secret);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

template <typename C> std::optional<PlayerRecord> SqlStorage<C>::playerByNicknameKey(const std::string& key) {
    auto found = players("nickname_key = $1", key);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

// Several profiles may share an e-mail key, so all matches are returned, by id.
template <typename C> std::vector<PlayerRecord> SqlStorage<C>::playersByEmailKey(const std::string& key) {
    return players("email_key = $1", key);
}

// Updates the profile with this secret or creates one. An update leaves the nickname alone: a
// known secret sent with a new nickname gives Updated and keeps the old name.
template <typename C>
SignupOutcome SqlStorage<C>::signUp(const PlayerRecord& p, const std::string& nicknameKey,
                                    const std::string& emailKey, int64_t now) {
    return retried([&] {
        auto lock = lockWrites();
        auto c = pool_.borrow();
        SqlTransaction<C> tx(*c, C::kBeginWrite);
        auto update = [&] {
            return returned(
                       c->query(
                           "UPDATE players SET firstname = $1, lastname = $2, email = $3, email_key = $4, "
                           "country = $5, updated = $6 WHERE secret = $7 RETURNING id",
                           p.firstname, p.lastname, p.email, emailKey, p.country, now, p.secret))
                .has_value();
        };
        SignupOutcome outcome = SignupOutcome::Updated;
        if (!update()) {
            // DO NOTHING turns a clash into an empty result. An error instead would make
            // PostgreSQL refuse the rest of the transaction, and with it the second update().
            auto created =
                returned(c->query("INSERT INTO players (secret, nickname, nickname_key, firstname, lastname, "
                                  "email, email_key, country, created, updated) VALUES ($1, $2, $3, $4, "
                                  "$5, $6, $7, $8, $9, $9) ON CONFLICT DO NOTHING RETURNING id",
                                  p.secret, p.nickname, nicknameKey, p.firstname, p.lastname, p.email,
                                  emailKey, p.country, now));
            // Not created: the nickname is taken, or another server registered this same secret a moment ago.
            outcome = created    ? SignupOutcome::Created
                      : update() ? SignupOutcome::Updated
                                 : SignupOutcome::NicknameTaken;
        }
        tx.commit();
        return outcome;
    });
}

template <typename C>
std::optional<std::map<int, JumpRecord>>
SqlStorage<C>::writeResults(C& c, int64_t playerId, int64_t tournamentId, const ResultsChange& change,
                            int64_t now) {
    // The stored records are kilobytes each and only compared: the upsert below leaves a row alone
    // when nothing of it changes.
    std::map<int, JumpRecord> before;
    {
        auto rows = c.query(kStoredResults, playerId, tournamentId);
        before = Rows::resultsByNumber(rows);
    }
    // change works on a copy, so before stays as the measure of what is new. An empty map counts
    // as a refusal, like false.
    auto after = before;
    if (!change(after) || after.empty()) {
        return std::nullopt;
    }
    for (const JumpRecord& r : changedResults(before, after)) {
        // now is stored as accepted only if the upsert writes: a result sent again with the same
        // score, distance, country and helmet and no new record keeps its earlier time.
        c.query(kWriteResult, playerId, tournamentId, int64_t{r.jumpNumber}, r.score, r.distance, r.country,
                int64_t{r.helmet}, now, r.replay)
            .step();
    }
    return after;
}

// The fields are filled by position, so the columns must keep the order of Ranking::Entry. The
// rows come in no set order.
template <typename C> std::vector<Ranking::Entry> SqlStorage<C>::storedEntries(C& c, int64_t tournamentId) {
    auto q = c.query("SELECT e.player_id, e.score, e.reached_seq, e.jumps, p.nickname FROM entries e JOIN "
                     "players p ON p.id = e.player_id WHERE e.tournament_id = $1",
                     tournamentId);
    std::vector<Ranking::Entry> entries;
    while (q.step()) {
        entries.push_back({q.integer(0), q.real(1), q.integer(2), static_cast<int>(q.integer(3)), q.text(4)});
    }
    return entries;
}

template <typename C> std::vector<JumpRecord> SqlStorage<C>::results(int64_t playerId, int64_t tournamentId) {
    return retried([&] {
        auto c = pool_.borrow();
        auto rows = c->query(std::string(Rows::kResults) + kResultsOf, playerId, tournamentId);
        return Rows::all(rows, Rows::result);
    });
}

template <typename C>
std::set<int64_t> SqlStorage<C>::playersWithRecords(int64_t tournamentId, const std::vector<int64_t>& among) {
    if (among.empty()) {
        return {};
    }
    return retried([&] {
        // One statement for any number of players, each looked up by the results' key (a player's rows
        // first), rather than a scan of the tournament's results.
        std::string ids = "[";
        // Makes one text such as "[3,7,12]"; a comma is added once ids holds more than its opening
        // bracket.
        for (int64_t id : among) {
            ids += (ids.size() > 1 ? "," : "") + std::to_string(id);
        }
        ids += "]";
        // The text is the same for any number of players, so it is built once per connection type.
        // kNumbersOf2 holds the part in which the databases differ, reading the list bound as $2.
        static const std::string kSql =
            std::string("SELECT DISTINCT player_id FROM results WHERE tournament_id = $1 "
                        "AND replay <> '' AND player_id IN (") +
            C::kNumbersOf2 + ")";
        auto c = pool_.borrow();
        auto rows = c->query(kSql, tournamentId, ids);
        std::set<int64_t> found;
        while (rows.step()) {
            found.insert(rows.integer(0));
        }
        return found;
    });
}

template <typename C>
void SqlStorage<C>::keepBest(int64_t playerId, const std::vector<BoardValue>& values, int64_t now) {
    return retried([&] {
        auto lock = lockWrites();
        auto c = pool_.borrow();
        // One transaction for all the values, so a report is stored whole or not at all.
        SqlTransaction<C> tx(*c, C::kBeginWrite);
        SqlLeaderboards<C>::keepBest(*c, playerId, values, now);
        tx.commit();
    });
}

template <typename C> Leaderboard SqlStorage<C>::leaderboard(int board, int64_t playerId, int limit) {
    return retried([&] {
        auto c = pool_.borrow();
        return SqlLeaderboards<C>::board(*c, board, playerId, limit);
    });
}

template <typename C>
void SqlStorage<C>::addServiceCode(const std::string& codeHash, int64_t playerId, int64_t expires) {
    return retried([&] {
        auto lock = lockWrites();
        auto c = pool_.borrow();
        // In a transaction of its own, so that a connection lost before the commit is safe to try again on.
        SqlTransaction<C> tx(*c, C::kBeginWrite);
        c->query("INSERT INTO service_codes (code_hash, player_id, expires) VALUES ($1, $2, $3)", codeHash,
                 playerId, expires)
            .step();
        tx.commit();
    });
}

template <typename C>
std::optional<PlayerRecord> SqlStorage<C>::redeemServiceCode(const std::string& codeHash, int64_t now) {
    return retried([&]() -> std::optional<PlayerRecord> {
        auto lock = lockWrites();
        auto c = pool_.borrow();
        SqlTransaction<C> tx(*c, C::kBeginWrite);
        // Checks and spends the code in one UPDATE, so of two servers redeeming it at once only
        // one gets the player. A code with expires 1000 works at 999 but not at 1000.
        auto playerId =
            returned(c->query("UPDATE service_codes SET used = $1 WHERE code_hash = $2 AND used IS NULL "
                              "AND expires > $1 RETURNING player_id",
                              now, codeHash));
        if (!playerId) {
            // Unknown, used and expired codes look alike to the caller; nothing was changed, so
            // there is nothing to commit.
            return std::nullopt;
        }
        std::optional<PlayerRecord> player;
        {
            auto rows = c->query(std::string(Rows::kPlayers) + "id = $1", *playerId);
            player = Rows::first(rows, Rows::player);
        }
        // The player is read before the commit, so a failed read leaves the code unspent.
        tx.commit();
        return player;
    });
}

// A refused attempt is not recorded, so trying again does not prolong the wait. With limit 5, an
// attempt that finds 4 earlier ones passes and one that finds 5 is refused.
template <typename C>
bool SqlStorage<C>::allowAttempt(const std::string& kind, const std::string& address, int64_t now,
                                 int64_t window, int limit) {
    return retried([&] {
        auto lock = lockWrites();
        auto c = pool_.borrow();
        SqlTransaction<C> tx(*c, C::kBeginWrite);
        // Must come before the count: two attempts at once could otherwise both find 4 and both
        // pass a limit of 5.
        lockAttempts(*c, kind + " " + address);
        // Clears this kind for all addresses, so the count below needs no time test. With now 1000
        // and window 60, rows up to 940 go and 941 stays. A kind must keep to one window, as a
        // shorter one deletes rows a longer one would still count.
        c->query("DELETE FROM attempts WHERE kind = $1 AND at <= $2", kind, now - window).step();
        const int64_t count = *returned(
            c->query("SELECT COUNT(*) FROM attempts WHERE kind = $1 AND address = $2", kind, address));
        if (count < limit) {
            c->query("INSERT INTO attempts (kind, address, at) VALUES ($1, $2, $3)", kind, address, now)
                .step();
        }
        // Commits after a refusal too, so that the clearing is kept.
        tx.commit();
        return count < limit;
    });
}

template <typename C> void SqlStorage<C>::ping() {
    return retried([&] {
        auto c = pool_.borrow();
        // The value is ignored; what matters is that a statement ran, and a failure reaches the
        // caller as an exception.
        returned(c->query("SELECT 1"));
    });
}

// The members are defined in this file and not in the header, so another connection type needs its
// own line here.
template class SqlStorage<SqliteConnection>;
template class SqlStorage<PostgresConnection>;

} // namespace vorlo::server
