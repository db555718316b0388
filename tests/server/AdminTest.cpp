/*
 * Runs the server's admin commands inside the test process and checks their exit codes and the
 * text they write to both streams. Commands in a test share a SQLite file in a temporary folder,
 * so what one adds the next can list. Some tests also open that file directly, to sign up a
 * player, redeem a code or keep writing during a backup. Exit code 0 means success, 2 a bad
 * command line, and 1 a failure such as an unknown player or an unusable database.
 */
#include "Admin.h"
#include "ProfileRules.h"
#include "ServiceCodes.h"
#include "SqliteStorage.h"
#include "support/TempDir.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace vorlo::test {

namespace {

struct AdminRun {
    int code;
    std::string out;
    std::string err;
};

class AdminTest : public ::testing::Test {
protected:
    // Puts the test database in front of the command. An empty list therefore still passes --db
    // and tests a missing command.
    AdminRun admin(std::vector<std::string> args) {
        args.insert(args.begin(), {"--db", db()});
        return run(args);
    }
    AdminRun run(const std::vector<std::string>& args) {
        char* outText = nullptr;
        char* errText = nullptr;
        size_t outSize = 0;
        size_t errSize = 0;
        // The stream allocates its own buffer and sets the pointer and size when it is flushed or
        // closed. Both streams must be closed before the text is read, and the buffers are then
        // released with free.
        std::FILE* out = open_memstream(&outText, &outSize);
        std::FILE* err = open_memstream(&errText, &errSize);
        int code = server::runAdmin(args, clock_, out, err);
        std::fclose(out);
        std::fclose(err);
        AdminRun r{code, std::string(outText, outSize), std::string(errText, errSize)};
        std::free(outText);
        std::free(errText);
        return r;
    }
    std::string db() const { return "sqlite:" + dir_.path() + "/vorlo.db"; }

    TempDir dir_;
    // This is 2026-01-01T00:00:00Z, the "now" from which the expected dates below are counted.
    TestClock clock_{1767225600};
};

TEST_F(AdminTest, TournamentsNewsAndBannersAreAddedAndListed) {
    AdminRun t =
        admin({"tournament", "add", "--title", "Demo Cup", "--type", "3", "--start", "now-1h", "--end",
               "now+7d", "--sponsor", "104", "--banners", "101,102", "--url", "https://example.com"});
    ASSERT_EQ(t.code, 0) << t.err;
    EXPECT_EQ(t.out, "1\n");
    EXPECT_EQ(admin({"tournament", "add", "--title", "Later", "--type", "1", "--start",
                     "2026-02-01T00:00:00Z", "--end", "2026-02-02T00:00:00Z", "--sort", "2"})
                  .out,
              "2\n");
    AdminRun list = admin({"tournament", "list"});
    // now-1h gives 23:00 on the last day of 2025 and now+7d gives 8 January. The second tournament
    // has not started yet, so it is listed as not active, and its missing sponsor shows as 0.
    EXPECT_EQ(list.out, "id\ttype\tstart\tend\tsort\tsponsor\tactive\ttitle\n"
                        "1\t3\t2025-12-31T23:00:00Z\t2026-01-08T00:00:00Z\t0\t104\tyes\tDemo Cup\n"
                        "2\t1\t2026-02-01T00:00:00Z\t2026-02-02T00:00:00Z\t2\t0\tno\tLater\n");

    EXPECT_EQ(admin({"news", "add", "--body", "Welcome", "--type", "2", "--sponsor", "103"}).out, "1\n");
    AdminRun news = admin({"news", "list"});
    // News added without dates starts now and ends 30 days later.
    EXPECT_NE(news.out.find("1\t2\t103\t2026-01-01T00:00:00Z\t2026-01-31T00:00:00Z\tyes\t\tWelcome\n"),
              std::string::npos)
        << news.out;
    EXPECT_EQ(admin({"banner", "add", "--position", "1", "--sponsors", "101,105"}).out, "1\n");
    EXPECT_EQ(admin({"banner", "list"}).out, "id\tposition\tsponsors\n1\t1\t101,105\n");
}

TEST_F(AdminTest, BadCommandLinesExitWithTwoAndChangeNothing) {
    // Most rows differ from a valid command in one point, so that point must cause the refusal: a
    // missing end, a type of 51, an end before the start or an unknown option. The title \xC3\x28
    // is invalid UTF-8, as the first byte needs a continuation byte that 0x28 is not.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"tournament"},
        {"tournament", "add", "--title", "X", "--type", "3", "--start", "now"},
        {"tournament", "add", "--title", "X", "--type", "51", "--start", "now", "--end", "now+1d"},
        {"tournament", "add", "--title", "X", "--type", "3", "--start", "now", "--end", "now+1d", "--verify",
         "maybe"},
        {"tournament", "add", "--title", "X", "--type", "three", "--start", "now", "--end", "now+1d"},
        {"tournament", "add", "--title", "X", "--type", "3", "--start", "now", "--end", "now-1d"},
        {"tournament", "add", "--title", "X", "--type", "3", "--start", "soon", "--end", "now+1d"},
        {"tournament", "add", "--title", "X", "--type", "3", "--start", "now", "--end", "now+1d", "--colour",
         "red"},
        {"tournament", "add", "--title", "\xC3\x28", "--type", "3", "--start", "now", "--end", "now+1d"},
        {"news", "add", "--title", "no body"},
        {"news", "add", "--body", "B", "--type", "3"},
        {"banner", "add", "--position", "2", "--sponsors", "101"},
        {"banner", "add", "--position", "0", "--sponsors", "101;102"},
        {"player"},
        {"teleport"},
    };
    for (const auto& args : bad) {
        AdminRun r = admin(args);
        EXPECT_EQ(r.code, 2) << (args.empty() ? "(nothing)" : args[0]) << ": " << r.err;
        EXPECT_NE(r.err.find("usage: vorlo-server admin"), std::string::npos);
    }
    // Just the heading is left, so none of the refused tournament commands stored a row before
    // failing.
    EXPECT_EQ(admin({"tournament", "list"}).out, "id\ttype\tstart\tend\tsort\tsponsor\tactive\ttitle\n");
    EXPECT_EQ(admin({"--help"}).code, 0);
}

TEST_F(AdminTest, PlayerLookupAndServiceCode) {
    {
        // The inner block closes this storage before the admin command opens the same file.
        server::SqliteStorage storage(dir_.path() + "/vorlo.db");
        server::PlayerRecord p{
            0, "ABCDEFGHIJK-LMNOPRSQWY-Z01234567", "SkiAna", "Ana", "Novak", "ana@example.com", "SLOVENIA"};
        storage.signUp(p, "skiana", "ana@example.com", clock_.now());
    }
    // The odd capitals show that the lookup ignores case, while the output keeps the nickname as
    // it was signed up.
    AdminRun found = admin({"player", "skiANA"});
    ASSERT_EQ(found.code, 0);
    EXPECT_EQ(
        found.out,
        "nickname\tSkiAna\nfirst name\tAna\nlast name\tNovak\ne-mail\tana@example.com\ncountry\tSLOVENIA\n");
    EXPECT_EQ(found.out.find("ABCDEFGHIJK"), std::string::npos) << "the secret is never shown";
    EXPECT_EQ(admin({"player", "Nobody"}).code, 1);

    AdminRun code = admin({"service-code", "SkiAna"});
    ASSERT_EQ(code.code, 0) << code.err;
    // The code has 19 characters and a newline follows it, which substr cuts off below.
    ASSERT_EQ(code.out.size(), 20u);
    server::SqliteStorage storage(dir_.path() + "/vorlo.db");
    // Storage is given the hash of the normalized code, not the code itself, so both steps are
    // needed to find the entry.
    auto restored = storage.redeemServiceCode(
        server::ServiceCodes::hash(server::ServiceCodes::normalize(code.out.substr(0, 19))), clock_.now());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->nickname, "SkiAna");
    EXPECT_EQ(admin({"service-code", "Nobody"}).code, 1);
}

TEST_F(AdminTest, AnUnusableDatabaseIsAFailureNotAnEmptyList) {
    // Calls run directly because it needs a database address of its own. The output must stay
    // empty, without even the heading, so that a failure can't pass for an empty list.
    AdminRun r = run({"--db", "sqlite:" + dir_.path() + "/missing/folder/vorlo.db", "tournament", "list"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("cannot open"), std::string::npos) << r.err;
    EXPECT_EQ(run({"--db", "mysql://x", "tournament", "list"}).code, 1);
}

TEST_F(AdminTest, BackupCopiesTheWholeDatabaseWhileUploadsGoOn) {
    server::SqliteStorage live(dir_.path() + "/vorlo.db");
    const int64_t t = live.addTournament({0, "Cup", "", 3, 0, 1LL << 40, "", 0, 0, {}});
    server::PlayerRecord p;
    p.secret = "BACKUPPLAYER-0000000001";
    p.nickname = p.firstname = p.lastname = "Ana";
    p.email = "ana@example.com";
    p.country = "SLOVENIA";
    live.signUp(p, "ana", "ana@example.com", 1);
    // The record is read back because the id is given by the storage at sign-up, and the results
    // are stored under it.
    const server::PlayerRecord stored = *live.playerBySecret(p.secret);
    const int64_t id = stored.id;
    auto upload = [&](int n) {
        live.changeResults(
            stored, t,
            [n](std::map<int, server::JumpRecord>& r) {
                // Each upload overwrites entry 0, so there is one result however many uploads get
                // through; the size check on the copy relies on this.
                r[0] = {0, static_cast<double>(n % 100), 200, "SLOVENIA", 50, ""};
                return true;
            },
            n);
    };
    // One upload is finished before the thread starts, so the copy has a result to hold even if
    // the thread is slow to begin.
    upload(0);
    // Uploads keep coming while the copy is made.
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int n = 1; !stop; ++n) {
            upload(n);
        }
    });
    const std::string copy = dir_.path() + "/copy.db";
    AdminRun b = admin({"backup", copy});
    // The writer is stopped and joined before the first ASSERT. A failed ASSERT returns from the
    // test, and destroying a thread that was not joined would end the whole program.
    stop = true;
    writer.join();
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_EQ(b.out, copy + "\n");
    // The copy is opened as a database in its own right, so it has to be complete without the live
    // file.
    server::SqliteStorage restored(copy);
    EXPECT_EQ(restored.tournaments().size(), 1u);
    EXPECT_EQ(restored.playerBySecret(p.secret)->nickname, "Ana");
    EXPECT_EQ(restored.results(id, t).size(), 1u);
    // The temporary name used during the copy must be gone once the backup has succeeded.
    EXPECT_FALSE(std::filesystem::exists(copy + ".partial"));
    // A folder that does not exist leaves nothing behind and fails.
    EXPECT_EQ(admin({"backup", dir_.path() + "/none/copy.db"}).code, 1);
}

} // namespace

} // namespace vorlo::test
