// The floor of the headless game's memory and the peak of a real run, for bench/memory.sh.
//
// usage: memory-probe peak COMMAND [ARGS...]
//        memory-probe hold WIDTH HEIGHT PICTURE...
//
// `peak` runs COMMAND (its output thrown away) and prints its peak resident memory in KiB; it exits
// 1 if the command fails. `hold` is the floor's own process: linked with the game's libraries, it
// decodes every picture with the engine's decoder and keeps them, and draws one frame of that many
// pixels with the software renderer, which is all a headless run must hold at once.
#include "render/Texture.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

int peak(char** command) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, command[0], &actions, nullptr, command, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "memory-probe: cannot start %s: %s\n", command[0], std::strerror(spawned));
        return 1;
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "memory-probe: %s ended with status %d\n", command[0], status);
        return 1;
    }
    std::printf("%ld\n", usage.ru_maxrss);
    return 0;
}

int hold(int width, int height, char** pictures) {
    std::vector<SDL_Surface*> held;
    for (char** p = pictures; *p != nullptr; ++p) {
        std::string error;
        SDL_Surface* surface = kite::Texture::decode(*p, error);
        if (surface == nullptr) {
            std::fprintf(stderr, "memory-probe: cannot decode %s: %s\n", *p, error.c_str());
            return 1;
        }
        held.push_back(surface);
    }
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = frame != nullptr ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "memory-probe: cannot make a %dx%d frame: %s\n", width, height, SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 20, 40, 60, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
    for (SDL_Surface* s : held) {
        SDL_FreeSurface(s);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "peak") == 0) {
        return peak(argv + 2);
    }
    if (argc >= 5 && std::strcmp(argv[1], "hold") == 0) {
        const int width = std::atoi(argv[2]);
        const int height = std::atoi(argv[3]);
        if (width > 0 && height > 0) {
            return hold(width, height, argv + 4);
        }
    }
    std::fprintf(stderr, "usage: memory-probe peak COMMAND [ARGS...]\n"
                         "       memory-probe hold WIDTH HEIGHT PICTURE...\n");
    return 2;
}
