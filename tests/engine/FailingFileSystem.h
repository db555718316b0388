#pragma once
#include "services/FileSystem.h"

#include <cerrno>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

// The real file calls, except that chosen calls on chosen files fail with a chosen error. In use
// while it lives.
class FailingFileSystem : public kite::FileSystem {
public:
    enum class Call { Open, Read, Write, Sync, Close, Rename };
    struct Fault {
        Call call;
        // The end of the path the call names (for Rename the old name; "/" is the folder itself).
        std::string file;
        int error;
        // How many calls fail; -1 for all of them.
        int times = 1;
        // A failing write first writes this many bytes for real (a short write).
        size_t bytesFirst = 0;
    };

    explicit FailingFileSystem(std::vector<Fault> faults) : _faults(std::move(faults)) { use(this); }
    ~FailingFileSystem() override { use(nullptr); }
    int failures() const { return _failures; }

    int open(const char* path, int flags, mode_t mode) override {
        if (failing(Call::Open, path)) {
            return -1;
        }
        int fd = FileSystem::open(path, flags, mode);
        if (fd >= 0) {
            _paths[fd] = path;
        }
        return fd;
    }
    ssize_t read(int fd, void* buffer, size_t size) override {
        return failing(Call::Read, _paths[fd]) ? -1 : FileSystem::read(fd, buffer, size);
    }
    ssize_t write(int fd, const void* data, size_t size) override {
        Fault* fault = find(Call::Write, _paths[fd]);
        if (fault && fault->bytesFirst > 0) {
            size_t first = std::min(size, fault->bytesFirst);
            fault->bytesFirst = 0;
            return FileSystem::write(fd, data, first);
        }
        return failing(Call::Write, _paths[fd]) ? -1 : FileSystem::write(fd, data, size);
    }
    int fsync(int fd) override { return failing(Call::Sync, _paths[fd]) ? -1 : FileSystem::fsync(fd); }
    int close(int fd) override {
        std::string path = _paths[fd];
        _paths.erase(fd);
        int result = FileSystem::close(fd);
        return failing(Call::Close, path) ? -1 : result;
    }
    int rename(const char* from, const char* to) override {
        return failing(Call::Rename, from) ? -1 : FileSystem::rename(from, to);
    }

private:
    static bool endsWith(const std::string& path, const std::string& end) {
        return path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
    }
    Fault* find(Call call, const std::string& path) {
        for (Fault& f : _faults) {
            if (f.call == call && f.times != 0 && endsWith(path, f.file)) {
                return &f;
            }
        }
        return nullptr;
    }
    bool failing(Call call, const std::string& path) {
        Fault* fault = find(call, path);
        if (fault == nullptr) {
            return false;
        }
        if (fault->times > 0) {
            --fault->times;
        }
        ++_failures;
        errno = fault->error;
        return true;
    }

    std::vector<Fault> _faults;
    std::map<int, std::string> _paths;
    int _failures = 0;
};
