// Times the game's start-up against the decoding of its sprite sheet alone, in the same run.
//
// usage: startup-probe [--label TEXT] RUNS PICTURE COMMAND [ARGS...]
//
// Each run decodes PICTURE in this process with the engine's own decoder, then starts COMMAND with
// VORLO_STARTUP_TIMES=1 and reads its marks from standard error: the time from the spawn to
// "startup: ready" is the start-up (loading the program and its libraries, the window or headless
// surface, the splash, the game's build, and the first frame of the game drawn and presented).
// Prints the medians and their ratio; exits 1 if the game fails or never reports that it is ready.
#include "render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr double kAim = 1.5;
constexpr int kMaxRuns = 1000;

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Milliseconds to decode the picture once; negative if it cannot be decoded.
double decodeOnce(const std::string& picture) {
    std::string error;
    const long long start = monotonicNs();
    SDL_Surface* surface = kite::Texture::decode(picture, error);
    const long long end = monotonicNs();
    if (surface == nullptr) {
        std::fprintf(stderr, "startup-probe: cannot decode %s: %s\n", picture.c_str(), error.c_str());
        return -1;
    }
    SDL_FreeSurface(surface);
    return (end - start) / 1e6;
}

struct GameRun {
    bool ok = false;
    // Milliseconds from the spawn to the marks.
    double run = 0;
    double ready = 0;
};

// The value of the mark `name` in the game's standard error, or -1.
long long markOf(const std::string& log, const std::string& name) {
    const std::string key = "startup: " + name + " ";
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
        if (at == 0 || log[at - 1] == '\n') {
            char* end = nullptr;
            const long long value = std::strtoll(log.c_str() + at + key.size(), &end, 10);
            if (end != log.c_str() + at + key.size() && (*end == '\n' || *end == '\0')) {
                return value;
            }
        }
    }
    return -1;
}

GameRun gameOnce(char** command) {
    GameRun result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        std::perror("startup-probe: pipe");
        return result;
    }
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "VORLO_STARTUP_TIMES=", 20) != 0) {
            environment.emplace_back(*e);
        }
    }
    environment.emplace_back("VORLO_STARTUP_TIMES=1");
    std::vector<char*> envp;
    for (std::string& e : environment) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    pid_t pid = 0;
    const long long start = monotonicNs();
    const int spawned = posix_spawn(&pid, command[0], &actions, nullptr, command, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "startup-probe: cannot start %s: %s\n", command[0], std::strerror(spawned));
        close(pipeFds[0]);
        return result;
    }
    std::string log;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0) {
            log.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const long long run = markOf(log, "run");
    const long long ready = markOf(log, "ready");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || run < start || ready < run) {
        std::fprintf(stderr,
                     "startup-probe: %s ended with status %d without reporting that it was ready:\n%s",
                     command[0], status, log.c_str());
        return result;
    }
    result.ok = true;
    result.run = (run - start) / 1e6;
    result.ready = (ready - start) / 1e6;
    return result;
}

} // namespace

int main(int argc, char** argv) {
    std::string label = "start-up";
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--label") == 0) {
        label = argv[2];
        first = 3;
    }
    char* end = nullptr;
    const long runs = argc - first >= 3 ? std::strtol(argv[first], &end, 10) : 0;
    if (argc - first < 3 || *end != '\0' || runs < 1 || runs > kMaxRuns) {
        std::fprintf(stderr, "usage: startup-probe [--label TEXT] RUNS(1-%d) PICTURE COMMAND [ARGS...]\n",
                     kMaxRuns);
        return 2;
    }
    const std::string picture = argv[first + 1];
    char** command = argv + first + 2;
    // One of each untimed: the files in the page cache, the libraries loaded, as for a player's
    // second start.
    if (decodeOnce(picture) < 0 || !gameOnce(command).ok) {
        return 1;
    }
    std::vector<double> decodes;
    std::vector<double> befores;
    std::vector<double> readies;
    for (long i = 0; i < runs; ++i) {
        const double decode = decodeOnce(picture);
        const GameRun game = gameOnce(command);
        if (decode < 0 || !game.ok) {
            return 1;
        }
        decodes.push_back(decode);
        befores.push_back(game.run);
        readies.push_back(game.ready);
    }
    const double decode = median(decodes);
    const double ready = median(readies);
    std::printf("%s: atlas decode alone %.1f ms, start-up to ready %.1f ms (%.1f ms of it before the "
                "engine runs), ratio %.2f (aim <= %.1f), medians of %ld\n",
                label.c_str(), decode, ready, median(befores), ready / decode, kAim, runs);
    return 0;
}
