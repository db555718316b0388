// The disk's floor for uploads on SQLite, for bench/server-load.sh: the writes of one upload (its
// result and its ranking entry), 64 uploads to a transaction, in WAL mode with synchronous = FULL as
// vorlo-server keeps its file, on one connection and nothing else. Prints uploads a second. The
// players of a transaction follow each other, so that it writes a handful of pages, or with
// "spread" they are far apart as the load bench's are (each upload's rows on pages of their own).
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite-batch-floor: %s\n", error ? error : "error");
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 5 && std::strcmp(argv[4], "spread") == 0)) {
        std::fprintf(stderr, "usage: sqlite-batch-floor FILE SECONDS PER_TRANSACTION [spread]\n");
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(argv[1], &db) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite-batch-floor: cannot open %s\n", argv[1]);
        return 1;
    }
    exec(db, "PRAGMA journal_mode = WAL");
    exec(db, "PRAGMA synchronous = FULL");
    exec(db,
         "CREATE TABLE IF NOT EXISTS results (player_id INTEGER NOT NULL, tournament_id INTEGER NOT NULL, "
         "jump_number INTEGER NOT NULL, score REAL NOT NULL, distance REAL NOT NULL, country TEXT NOT NULL, "
         "helmet INTEGER NOT NULL, accepted INTEGER NOT NULL, PRIMARY KEY (player_id, tournament_id, "
         "jump_number))");
    exec(db,
         "CREATE TABLE IF NOT EXISTS entries (tournament_id INTEGER NOT NULL, player_id INTEGER NOT NULL, "
         "score REAL NOT NULL, jumps INTEGER NOT NULL, reached_seq INTEGER NOT NULL, PRIMARY KEY "
         "(tournament_id, player_id))");
    sqlite3_stmt* result = nullptr;
    sqlite3_stmt* entry = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO results VALUES (?1, 1, 0, ?2, 210, 'SLOVENIA', 50, 0) ON CONFLICT DO UPDATE "
        "SET score = excluded.score",
        -1, &result, nullptr);
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries VALUES (1, ?1, ?2, 1, ?3)", -1, &entry, nullptr);
    const double seconds = std::atof(argv[2]);
    const int batch = std::atoi(argv[3]);
    const bool spread = argc == 5;
    const auto start = std::chrono::steady_clock::now();
    long long uploads = 0;
    double elapsed = 0;
    while (elapsed < seconds) {
        exec(db, "BEGIN IMMEDIATE");
        for (int i = 0; i < batch; ++i, ++uploads) {
            // 7919 is coprime to 20000: every player in turn, each far from the one before.
            const long long player = (spread ? uploads * 7919 : uploads) % 20000;
            sqlite3_bind_int64(result, 1, player);
            sqlite3_bind_double(result, 2, static_cast<double>(uploads));
            sqlite3_step(result);
            sqlite3_reset(result);
            sqlite3_bind_int64(entry, 1, player);
            sqlite3_bind_double(entry, 2, static_cast<double>(uploads));
            sqlite3_bind_int64(entry, 3, uploads);
            sqlite3_step(entry);
            sqlite3_reset(entry);
        }
        exec(db, "COMMIT");
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::printf("%.0f\n", static_cast<double>(uploads) / elapsed);
    sqlite3_finalize(result);
    sqlite3_finalize(entry);
    sqlite3_close(db);
    return 0;
}
