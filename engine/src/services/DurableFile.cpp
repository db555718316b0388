/*
 * Writes whole files so that they outlast a power loss, and reports the failing step as text. A
 * replacement goes through a full write and sync of a ".new" file, a rename over the old one and a
 * sync of the folder, in that order. The rename must not come before the sync, or a power loss
 * could leave the final name on incomplete bytes.
 */
#include "services/DurableFile.h"

#include "services/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace kite {

namespace {

// Takes the error as a number because clean-up between the fault and this call may change errno.
bool fail(const char* step, int error, std::string& why) {
    why = std::string(step) + ": " + std::strerror(error);
    return false;
}

bool writeAll(FileSystem& fs, int fd, const char* data, size_t size) {
    while (size > 0) {
        // A write may take fewer bytes than asked: if 4 of 10 go out, the next turn starts 4
        // further on with 6 left.
        ssize_t n = fs.write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write of zero bytes sets no errno, so one is given here for the caller to report.
            if (n == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool DurableFile::write(const std::string& path, const std::string& text, std::string& why) {
    FileSystem& fs = FileSystem::current();
    int fd = fs.open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail("open", errno, why);
    }
    const char* step = !writeAll(fs, fd, text.data(), text.size()) ? "write"
                       : fs.fsync(fd) != 0                         ? "sync"
                                                                   : nullptr;
    if (step != nullptr) {
        // Closing may overwrite errno, so the reason is saved first.
        int error = errno;
        fs.close(fd);
        return fail(step, error, why);
    }
    // Some file systems report a failed write as late as close.
    if (fs.close(fd) != 0) {
        return fail("close", errno, why);
    }
    return true;
}

bool DurableFile::syncFolder(const std::string& folder, std::string& why) {
    FileSystem& fs = FileSystem::current();
    int dir = fs.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        return fail("folder sync", errno, why);
    }
    bool ok = fs.fsync(dir) == 0;
    int error = errno;
    fs.close(dir);
#ifdef __EMSCRIPTEN__
    // A browser page's files live in memory; the page copies them to the browser's lasting storage
    // (coalescing copies asked for while one is under way).
    if (ok) {
        EM_ASM({
            if (Module.vorloPersist) {
                Module.vorloPersist();
            }
        });
    }
#endif
    return ok || fail("folder sync", error, why);
}

bool DurableFile::replace(const std::string& path, const std::string& bytes, std::string& why) {
    // The same folder means the same file system, which a rename needs.
    const std::string fresh = path + ".new";
    FileSystem& fs = FileSystem::current();
    if (!write(fresh, bytes, why)) {
        fs.unlink(fresh.c_str());
        return false;
    }
    if (fs.rename(fresh.c_str(), path.c_str()) != 0) {
        const int error = errno;
        fs.unlink(fresh.c_str());
        return fail("replace", error, why);
    }
    // "a/b.dat" syncs "a/", a bare "b.dat" syncs ".". If this sync fails, the result is false
    // although the new file is already in place.
    const size_t slash = path.rfind('/');
    return syncFolder(slash == std::string::npos ? "." : path.substr(0, slash + 1), why);
}

} // namespace kite
