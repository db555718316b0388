#pragma once
#include <sys/stat.h>
#include <sys/types.h>

namespace kite {

/// The file-system calls of the settings store, each setting errno as the C library does. The real
/// calls by default; a test may put its own in front of them to record the calls or to fail them.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual int open(const char* path, int flags, mode_t mode = 0);
    virtual ssize_t read(int fd, void* buffer, size_t size);
    virtual ssize_t write(int fd, const void* data, size_t size);
    virtual int fstat(int fd, struct stat* out);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);

    /// The calls in use.
    static FileSystem& current();
    /// Uses `calls` from now on; null goes back to the real calls. The caller keeps it alive.
    static void use(FileSystem* calls);
};

} // namespace kite
