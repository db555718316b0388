/*
 * Runs a private PostgreSQL server for the tests: get() starts it once, by running initdb to its
 * end and then postgres in the background, both through spawn(). PQping decides when it is up, and
 * newDatabase() then hands out one numbered database after another. Data, socket and log all live
 * in dir_, and the destructor stops the server before it removes that folder.
 */
#include "PostgresCluster.h"

#include <libpq-fe.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <memory>
#include <pwd.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vorlo::test {

namespace {

struct Account {
    uid_t uid = 0;
    gid_t gid = 0;
};

// Runs argv as the given account with output into log; returns the child's pid.
int spawn(const std::vector<std::string>& argv, const Account& as, const std::string& log) {
    int pid = fork();
    if (pid != 0) {
        return pid;
    }
    // Groups and gid go first, because once setuid has given up root the process may no longer
    // change them.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(as.gid) != 0 || setuid(as.uid) != 0)) {
        _exit(126);
    }
    // Set after the change of user, which clears it: the server goes when the test program goes.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Opened as the target account, so a new file belongs to it; appending lets initdb and
    // postgres share one log.
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
    }
    std::vector<char*> args;
    for (const auto& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only if execv fails; _exit ends the child without running the test program's exit
    // handlers or flushing its copied buffers.
    _exit(127);
}

// A host that starts with a slash makes libpq use the Unix socket in that folder; the port only
// picks the socket's file name.
std::string conninfo(const std::string& dir, const std::string& db) {
    return "host=" + dir + " port=5432 user=postgres dbname=" + db;
}

} // namespace

// The function statics remember the first attempt, so a failed start is not repeated and later
// calls get the same reason.
PostgresCluster* PostgresCluster::get(std::string& whyNot) {
    static std::unique_ptr<PostgresCluster> cluster;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::unique_ptr<PostgresCluster> c(new PostgresCluster());
        if (c->start(failure)) {
            cluster = std::move(c);
        }
    }
    whyNot = failure;
    return cluster.get();
}

bool PostgresCluster::start(std::string& whyNot) {
    std::string newest;
    std::error_code ec;
    // With ec, a missing folder yields no entries instead of an exception, which leads to the
    // reason given below.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
        if (std::filesystem::exists(entry.path() / "bin/initdb") && entry.path().string() > newest) {
            newest = entry.path().string();
        }
    }
    if (newest.empty()) {
        whyNot = "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
        return false;
    }
    bin_ = newest + "/bin/";
    Account as{getuid(), getgid()};
    if (geteuid() == 0) {
        passwd* pw = getpwnam("postgres");
        if (!pw) {
            whyNot = "running as root and there is no postgres user to run PostgreSQL as";
            return false;
        }
        as = {pw->pw_uid, pw->pw_gid};
    }
    char name[] = "/tmp/vorlo-pg-XXXXXX";
    if (!mkdtemp(name)) {
        whyNot = "mkdtemp failed";
        return false;
    }
    dir_ = name;
    // mkdtemp makes the folder for its owner alone, so without the chown the postgres user could
    // not write in it.
    if (geteuid() == 0 && chown(dir_.c_str(), as.uid, as.gid) != 0) {
        whyNot = "cannot hand the cluster folder to the postgres user";
        return false;
    }
    std::string log = dir_ + "/log";
    int init = spawn({bin_ + "initdb", "-D", dir_ + "/data", "-U", "postgres", "-A", "trust", "-E", "UTF8",
                      "--locale=C", "--no-sync"},
                     as, log);
    int status = 0;
    waitpid(init, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        whyNot = "initdb failed; see " + log;
        return false;
    }
    // The empty listen_addresses turns TCP off, so the fixed port cannot clash with another server
    // on the machine.
    pid_ = spawn({bin_ + "postgres", "-D", dir_ + "/data", "-k", dir_, "-p", "5432", "-c",
                  "listen_addresses=", "-c", "fsync=off", "-c", "full_page_writes=off"},
                 as, log);
    std::string info = conninfo(dir_, "postgres");
    for (int i = 0; i < 400; ++i) {
        if (PQping(info.c_str()) == PQPING_OK) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    whyNot = "postgres did not start within 20 s; see " + log;
    return false;
}

std::string PostgresCluster::newDatabase() {
    std::string name = "vorlo_test_" + std::to_string(++databases_);
    PGconn* c = PQconnectdb(conninfo(dir_, "postgres").c_str());
    // The name is our own counter, not outside input.
    PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    PQfinish(c);
    if (!ok) {
        throw std::runtime_error("CREATE DATABASE failed");
    }
    return "postgresql:///" + name + "?host=" + dir_ + "&port=5432&user=postgres";
}

PostgresCluster::~PostgresCluster() {
    if (pid_ > 0) {
        kill(pid_, SIGINT); // fast shutdown
        // Up to 200 waits of 50 ms, 10 s in all, before SIGKILL; waitpid also reaps the child, and
        // pid_ 0 marks it as gone.
        for (int i = 0; i < 200; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

} // namespace vorlo::test
