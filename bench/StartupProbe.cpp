// Times the game's start-up against the decoding of its sprite sheet alone, in the same run.
//
// usage: startup-probe [--label TEXT] [--bare-window] RUNS PICTURE COMMAND [ARGS...]
//        startup-probe --window-alone
//
// Each run decodes PICTURE in this process with the engine's own decoder, then starts COMMAND with
// VORLO_STARTUP_TIMES=1 and reads its marks from standard error: the time from the spawn to
// "startup: ready" is the start-up (loading the program and its libraries, the window or headless
// surface, the splash, the game's build, and the first frame of the game drawn and presented).
// Prints the medians and their ratio; exits 1 if the game fails or never reports that it is ready.
// With --bare-window, each run also starts this program with --window-alone, which opens a bare
// SDL window with the game's GL renderer and presents one cleared frame, marked as the game marks
// its start-up: the floor is then the larger of that and the decode, and the ratio to it is
// printed too.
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
constexpr double kWindowAim = 1.15;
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

// The window's part of the start-up alone: a window as the game opens one, its renderer and one
// frame presented.
int windowAlone() {
    std::fprintf(stderr, "startup: run %lld\n", monotonicNs());
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "startup-probe: no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("vorlo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 640,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "startup-probe: no window and renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::fprintf(stderr, "startup: ready %lld\n", monotonicNs());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--window-alone") == 0) {
        return windowAlone();
    }
    std::string label = "start-up";
    int first = 1;
    if (argc > first + 1 && std::strcmp(argv[first], "--label") == 0) {
        label = argv[first + 1];
        first += 2;
    }
    bool bareWindow = false;
    if (argc > first && std::strcmp(argv[first], "--bare-window") == 0) {
        bareWindow = true;
        ++first;
    }
    char* end = nullptr;
    const long runs = argc - first >= 3 ? std::strtol(argv[first], &end, 10) : 0;
    if (argc - first < 3 || *end != '\0' || runs < 1 || runs > kMaxRuns) {
        std::fprintf(
            stderr,
            "usage: startup-probe [--label TEXT] [--bare-window] RUNS(1-%d) PICTURE COMMAND [ARGS...]\n",
            kMaxRuns);
        return 2;
    }
    const std::string picture = argv[first + 1];
    char** command = argv + first + 2;
    std::string self = argv[0];
    std::string alone = "--window-alone";
    char* bare[] = {self.data(), alone.data(), nullptr};
    // One of each untimed: the files in the page cache, the libraries loaded, as for a player's
    // second start.
    if (decodeOnce(picture) < 0 || !gameOnce(command).ok || (bareWindow && !gameOnce(bare).ok)) {
        return 1;
    }
    std::vector<double> windows;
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
        if (bareWindow) {
            const GameRun window = gameOnce(bare);
            if (!window.ok) {
                return 1;
            }
            windows.push_back(window.ready);
        }
    }
    const double decode = median(decodes);
    const double ready = median(readies);
    std::printf("%s: atlas decode alone %.1f ms, start-up to ready %.1f ms (%.1f ms of it before the "
                "engine runs), ratio %.2f (aim <= %.1f), medians of %ld\n",
                label.c_str(), decode, ready, median(befores), ready / decode, kAim, runs);
    std::printf("figure: start-up, %s, against the atlas' decode; %.1f; %.1f; ms; <= %.1f\n", label.c_str(),
                ready, decode, kAim);
    if (bareWindow) {
        const double window = median(windows);
        const double floor = std::max(decode, window);
        std::printf("%s: a bare window with its renderer, one frame presented, %.1f ms: the floor %.1f ms, "
                    "ratio %.2f (aim <= %.2f)\n",
                    label.c_str(), window, floor, ready / floor, kWindowAim);
        std::printf(
            "figure: start-up, %s, against the larger of the decode and a bare window; %.1f; %.1f; ms; "
            "<= %.2f\n",
            label.c_str(), ready, floor, kWindowAim);
    }
    return 0;
}
