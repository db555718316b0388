/*
 * Forwards each call to the C library function of the same name through virtual methods, on
 * whichever object the process-wide pointer names at that moment.
 */
#include "services/FileSystem.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace kite {

namespace {
FileSystem realCalls;
FileSystem* inUse = &realCalls;
} // namespace

int FileSystem::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

ssize_t FileSystem::read(int fd, void* buffer, size_t size) {
    return ::read(fd, buffer, size);
}

ssize_t FileSystem::write(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}

int FileSystem::fstat(int fd, struct stat* out) {
    return ::fstat(fd, out);
}

int FileSystem::fsync(int fd) {
    return ::fsync(fd);
}

int FileSystem::close(int fd) {
    return ::close(fd);
}

int FileSystem::rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int FileSystem::unlink(const char* path) {
    return ::unlink(path);
}

FileSystem& FileSystem::current() {
    return *inUse;
}

void FileSystem::use(FileSystem* calls) {
    // Null maps to realCalls, so inUse always points at an object and current() can dereference it
    // without a check.
    inUse = calls != nullptr ? calls : &realCalls;
}

} // namespace kite
