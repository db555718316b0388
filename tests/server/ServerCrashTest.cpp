/*
 * Kills a real server process while clients upload to it, starts it again on the same database and
 * checks that no upload answered 200 is lost. ServerProcess starts the program, learns its port
 * from the first line it prints and stops it by signal. Small functions compute secrets, names,
 * distances and scores from the player and jump numbers, so the expected results can be computed
 * again after the restart. The tournaments are written straight to the storage before the first
 * server opens it.
 */
#include "StorageFactory.h"
#include "engine/Base64.h"
#include "support/Json.h"
#include "support/PostgresCluster.h"
#include "support/RawHttp.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <ctime>
#include <mutex>
#include <poll.h>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vorlo::test {

namespace {

// The real vorlo-server program, its standard output read through a pipe.
class ServerProcess {
public:
    ServerProcess(const std::string& db, const std::string& outbox) {
        int out[2];
        if (pipe(out) != 0) {
            throw std::runtime_error("pipe failed");
        }
        pid_ = fork();
        if (pid_ == 0) {
            // The child's standard output becomes the pipe's write end; port 0 in the arguments
            // lets the system choose a free port, which the first line printed then tells.
            dup2(out[1], 1);
            close(out[0]);
            execl(VORLO_SERVER_BINARY, VORLO_SERVER_BINARY, "--listen", "127.0.0.1:0", "--db", db.c_str(),
                  "--outbox", outbox.c_str(), nullptr);
            // Reached only if execl failed. _exit ends the child without running the exit handlers
            // it copied from the test program.
            _exit(127);
        }
        // The parent must give up its own write end, or read() in rest() would never see the end
        // of the output.
        close(out[1]);
        out_ = out[0];
        std::string first = readLine();
        // The port is what follows the last colon: a line ending in :40123 gives 40123.
        size_t colon = first.rfind(':');
        if (first.rfind("vorlo-server listening on ", 0) != 0 || colon == std::string::npos) {
            throw std::runtime_error("the server did not start: " + first);
        }
        port_ = std::stoi(first.substr(colon + 1));
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
    }
    int port() const { return port_; }
    void killHard() { stop(SIGKILL); }
    // The exit status after SIGTERM, and what the server printed.
    int terminate(std::string& output) {
        int status = stop(SIGTERM);
        output = rest();
        return status;
    }

private:
    int stop(int signal) {
        kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        // The process has been waited for, so its number may be given to another; 0 keeps the
        // destructor from signalling it.
        pid_ = 0;
        return status;
    }
    // One line, waiting at most 10 s.
    std::string readLine() {
        std::string line;
        char c;
        pollfd p{out_, POLLIN, 0};
        // Reading byte by byte leaves what follows the line in the pipe for rest(). A timeout or
        // the end of the output returns what has come so far, so a server that fails before
        // printing gives an empty line, which the constructor rejects.
        while (poll(&p, 1, 10000) > 0 && read(out_, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }
    std::string rest() {
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = read(out_, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<size_t>(n));
        }
        return text;
    }

    int pid_ = 0;
    int out_ = -1;
    int port_ = 0;
};

std::string secretOf(int player) {
    return "CRASHTESTJMP-PLAYER-" + std::to_string(100000 + player);
}
std::string nickOf(int player) {
    return "Crash" + std::to_string(player);
}

// Scores are cumulative, with 45 of the possible 60 points for the marks in each jump. Player 0
// lands at 180 m and 193 m: 141 points after the first jump, 141 + 156.6 = 297.6 after the second.
// The distance formula must stay the same as in distanceOf(), or the score sent would no longer
// fit its distance.
float scoreAfter(int player, int jump) {
    float score = 0;
    for (int j = 0; j <= jump; ++j) {
        float distance = 180.0f + static_cast<float>((player * 7 + j * 13) % 70);
        score += 1.2f * (distance - 200.0f) + 120.0f + 45.0f;
    }
    return score;
}

float distanceOf(int player, int jump) {
    return 180.0f + static_cast<float>((player * 7 + jump * 13) % 70);
}

std::string upload(int64_t t, int player, int jump) {
    char numbers[128];
    std::snprintf(numbers, sizeof numbers, "\"score\":%.17g,\"distance\":%.17g",
                  static_cast<double>(scoreAfter(player, jump)),
                  static_cast<double>(distanceOf(player, jump)));
    return "data=" + kite::base64Encode("[{\"user_secret\":\"" + secretOf(player) + "\",\"tournament_id\":" +
                                        std::to_string(t) + ",\"jump_number\":" + std::to_string(jump) + "," +
                                        numbers + ",\"country\":\"SLOVENIA\",\"helmet\":50}]");
}

class ServerCrashTest : public ::testing::TestWithParam<std::string> {};

// Twenty times: uploads from four clients at once, the server killed (SIGKILL) in the middle of them,
// started again on the same database. Each round has a tournament of its own.
TEST_P(ServerCrashTest, EveryUploadAnswered200SurvivesAKillAndIsInTheStandings) {
    constexpr int kRounds = 20;
    constexpr int kThreads = 4;
    constexpr int kPlayersPerThread = 10;
    constexpr int kPlayers = kThreads * kPlayersPerThread;
    constexpr int kJumps = 3;
    TempDir dir;
    std::string db = "sqlite:" + dir.path() + "/vorlo.db";
    if (GetParam() == "postgresql") {
        std::string whyNot;
        PostgresCluster* cluster = PostgresCluster::get(whyNot);
        if (!cluster) {
            GTEST_SKIP() << "PostgreSQL case skipped: " << whyNot;
        }
        db = cluster->newDatabase();
    }
    const int64_t now = std::time(nullptr);
    std::vector<int64_t> tournaments;
    {
        // The inner block closes this storage before the server opens the database.
        auto storage = server::openStorage(db);
        for (int round = 0; round < kRounds; ++round) {
            tournaments.push_back(storage->addTournament({0,
                                                          "Crash Cup " + std::to_string(round),
                                                          "",
                                                          kJumps,
                                                          now - 3600,
                                                          now + 86400,
                                                          "",
                                                          0,
                                                          0,
                                                          {}}));
        }
    }
    auto server = std::make_unique<ServerProcess>(db, dir.path());
    for (int p = 0; p < kPlayers; ++p) {
        std::string profile = "{\"user_secret\":\"" + secretOf(p) +
                              "\",\"firstname\":\"A\",\"lastname\":\"B\","
                              "\"username\":\"" +
                              nickOf(p) + "\",\"mail\":\"a@example.com\",\"country\":\"SLOVENIA\"}";
        ASSERT_EQ(httpPost(server->port(), "/api/signup", "data=" + kite::base64Encode(profile)).status, 200);
    }
    size_t total = 0;
    for (int round = 0; round < kRounds; ++round) {
        const int64_t t = tournaments[round];
        std::mutex mutex;
        // What the clients were told is stored, as player and jump; the mutex guards it, while the
        // atomic count can be polled without the lock.
        std::set<std::pair<int, int>> acknowledged;
        std::atomic<int> count{0};
        std::vector<std::thread> clients;
        const int port = server->port();
        for (int k = 0; k < kThreads; ++k) {
            clients.emplace_back([&, k] {
                // A player's jumps come from one client in order, and the client stops at the
                // first failure, so no jump is sent after one that was not acknowledged.
                for (int jump = 0; jump < kJumps; ++jump) {
                    for (int i = 0; i < kPlayersPerThread; ++i) {
                        int player = k * kPlayersPerThread + i;
                        if (httpPost(port, "/api/jump", upload(t, player, jump)).status != 200) {
                            return; // the server is gone
                        }
                        std::lock_guard lock(mutex);
                        acknowledged.insert({player, jump});
                        ++count;
                    }
                }
            });
        }
        // Killed in the middle of the stream, while uploads are under way.
        const int killAt = 10 + (round * 7) % 60;
        // killAt lies from 10 to 69 of the 120 uploads: round 0 waits for 10, round 9 for 10 + 63
        // % 60 = 13. The wait gives up after 10000 sleeps of 1 ms, so a stuck server cannot hang
        // the test here.
        for (int i = 0; i < 10000 && count < killAt; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        server->killHard();
        // After the joins no thread touches acknowledged, so it is read without the lock.
        for (auto& c : clients) {
            c.join();
        }
        // All 120 acknowledged would mean that the kill came too late to test anything.
        ASSERT_LT(acknowledged.size(), static_cast<size_t>(kPlayers * kJumps)) << "round " << round;
        total += acknowledged.size();

        // It opens cleanly on what the kill left, and holds every upload it acknowledged.
        server = std::make_unique<ServerProcess>(db, dir.path());
        for (int p = 0; p < kPlayers; ++p) {
            HttpAnswer a =
                httpGet(server->port(), "/api/web/tournament?t=" + std::to_string(t) + "&u=" + nickOf(p));
            ASSERT_EQ(a.status, 200);
            auto doc = parseJson(a.body);
            std::set<int> stored;
            if (doc["you"].IsObject()) {
                for (const auto& r : doc["you"]["results"].GetArray()) {
                    int jump = r["jump_number"].GetInt();
                    stored.insert(jump);
                    EXPECT_FLOAT_EQ(static_cast<float>(r["score"].GetDouble()), scoreAfter(p, jump));
                }
            }
            for (int jump = 0; jump < kJumps; ++jump) {
                // Checked in one direction: an upload may be stored without having been
                // acknowledged, when the kill falls between the commit and the answer.
                if (acknowledged.count({p, jump})) {
                    EXPECT_TRUE(stored.count(jump)) << "round " << round << ": " << nickOf(p) << " jump "
                                                    << jump << " was answered 200 but is lost";
                }
            }
        }
    }
    // Ten is the smallest killAt, so 20 rounds give at least 200; fewer means that some round
    // ended its wait without enough uploads.
    EXPECT_GE(total, static_cast<size_t>(kRounds * 10));

    // SIGTERM ends the server cleanly.
    std::string output;
    int status = server->terminate(output);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(output.find("GET /api/web/tournament 200"), std::string::npos);
    EXPECT_NE(output.find("vorlo-server stopped"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Storage, ServerCrashTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

} // namespace

} // namespace vorlo::test
