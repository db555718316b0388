/*
 * Runs the real server as a child process for the tests, with its database, log and outbox in a
 * temporary folder. start() learns the port by polling the log, and stop() ends the child but
 * keeps both port and folder, so a restarted server has the same address and data. admin() runs
 * the same program as a separate short process on that database. The folder goes only with the
 * object.
 */
#include "GameServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {
// Runs a program with its standard output (and error) going to `out`; the child's pid, or -1.
pid_t spawn(const std::vector<std::string>& args, const std::string& out) {
    // The pointers lead into `args`, which must outlive the call. posix_spawn does not search
    // PATH, so the first entry has to be a path.
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Appending keeps the log of earlier runs when the server is restarted. Descriptor 1 is opened
    // first because the next action copies it to 2.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// A file that does not exist reads as empty text, which start() relies on before the first log is
// written.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

GameServer::GameServer() : _binary(std::string(VORLO_BINARY_DIR) + "/server/vorlo-server") {
    // mkdtemp writes the final name into this array. If it fails, the folder stays empty and
    // start() refuses to run.
    char pattern[] = "/tmp/vorlo-e2e-XXXXXX";
    if (mkdtemp(pattern) != nullptr) {
        _folder = pattern;
    }
}

GameServer::~GameServer() {
    stop();
    if (!_folder.empty()) {
        std::filesystem::remove_all(_folder);
    }
}

bool GameServer::start() {
    if (_folder.empty() || _pid > 0) {
        return _pid > 0;
    }
    const std::string logPath = _folder + "/server.log";
    // Only text after this offset is searched, or a restart would find the port line of the
    // previous run.
    const size_t before = readFile(logPath).size();
    _pid = spawn({_binary, "--listen", "127.0.0.1:" + std::to_string(_port), "--db",
                  "sqlite:" + _folder + "/v.db", "--web-root", std::string(VORLO_SOURCE_DIR) + "/server/web",
                  "--outbox", _folder + "/outbox"},
                 logPath);
    if (_pid <= 0) {
        return false;
    }
    // The first line it writes names the port.
    const std::string marker = "vorlo-server listening on 127.0.0.1:";
    // Waits about 5 s at most (200 * 25 ms).
    for (int i = 0; i < 200; ++i) {
        const std::string text = readFile(logPath).substr(before);
        const size_t at = text.find(marker);
        // The line end must be there too, or a half-written port such as 451 of 45123 could be
        // read.
        if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
            _port = std::atoi(text.c_str() + at + marker.size());
            return _port > 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    stop();
    return false;
}

void GameServer::stop() {
    if (_pid <= 0) {
        return;
    }
    kill(_pid, SIGTERM);
    int status = 0;
    // Waits for the child to exit, so a following start() finds the port and database released.
    waitpid(_pid, &status, 0);
    _pid = -1;
}

std::string GameServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(_port) + "/";
}

std::string GameServer::admin(const std::vector<std::string>& args) const {
    std::vector<std::string> all{_binary, "admin", "--db", "sqlite:" + _folder + "/v.db"};
    all.insert(all.end(), args.begin(), args.end());
    const std::string out = _folder + "/admin.out";
    // spawn() appends, so old output would otherwise precede the new.
    std::filesystem::remove(out);
    const pid_t pid = spawn(all, out);
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // Empty text means failure, so a successful command that prints nothing looks the same to
        // callers.
        return "";
    }
    return readFile(out);
}

std::string GameServer::log() const {
    return readFile(_folder + "/server.log");
}
