/*
 * Reads, saves and moves aside the files of a settings folder. Reading separates a missing file, a
 * fault that may pass and a thing that cannot be a settings file, since the caller treats them
 * differently. A save writes the new file in full before it touches the others, then shifts the
 * current file to the backup and the new one into its place, and syncs the folder last. That order
 * keeps a complete state on disk at each step.
 */
#include "services/SettingsFiles.h"

#include "services/DurableFile.h"
#include "services/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kite {

namespace {

bool fail(const char* step, int error, std::string& why) {
    why = std::string(step) + ": " + std::strerror(error);
    return false;
}

} // namespace

SettingsFiles::Read SettingsFiles::read(const std::string& path, std::string& out, std::string& why) {
    FileSystem& fs = FileSystem::current();
    // Without O_NONBLOCK a pipe in the file's place would hold the start-up for ever.
    int fd = fs.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            why = "missing";
            return Read::Missing;
        }
        const int error = errno;
        fail("open", error, why);
        // A loop of links will not pass by itself, unlike most other errors of open.
        return error == ELOOP ? Read::Unusable : Read::Unreadable;
    }
    struct stat st {};
    Read result = Read::Ok;
    // Asks about the open descriptor rather than the path, so the checks and the reads below
    // concern the same file.
    if (fs.fstat(fd, &st) != 0) {
        fail("stat", errno, why);
        result = Read::Unreadable;
    } else if (S_ISDIR(st.st_mode)) {
        why = "a folder";
        result = Read::Unusable;
    } else if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
        result = Read::Unusable;
    } else if (static_cast<unsigned long long>(st.st_size) > kMaxFileSize) {
        why = "larger than " + std::to_string(kMaxFileSize) + " bytes";
        result = Read::Unusable;
    }
    out.clear();
    char buffer[8192];
    // Not entered if a check above failed.
    while (result == Read::Ok) {
        ssize_t n = fs.read(fd, buffer, sizeof buffer);
        if (n == 0) {
            break;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            fail("read", errno, why);
            result = Read::Unreadable;
        } else if (out.size() + static_cast<size_t>(n) > kMaxFileSize) {
            // The file may grow after fstat, so the limit is checked on the bytes read too.
            // Exactly 16777216 bytes still pass.
            why = "larger than " + std::to_string(kMaxFileSize) + " bytes";
            result = Read::Unusable;
        } else {
            out.append(buffer, static_cast<size_t>(n));
        }
    }
    fs.close(fd);
    // A caller does not get the part read before a fault.
    if (result != Read::Ok) {
        out.clear();
    }
    return result;
}

std::string SettingsFiles::moveAside(const std::string& path, const std::string& tag, long long time,
                                     std::string& why) {
    FileSystem& fs = FileSystem::current();
    // "settings.dat" with the tag "damaged" and the time 1000 becomes "settings.dat.damaged-1000",
    // then "settings.dat.damaged-1000-2" and so on up to "-100".
    const std::string base = path + "." + tag + "-" + std::to_string(time);
    for (int n = 1; n <= 100; ++n) {
        std::string to = n == 1 ? base : base + "-" + std::to_string(n);
        // rename would replace a file kept aside before; only a free name is taken.
        int probe = fs.open(to.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        // O_PATH needs no read permission and O_NOFOLLOW opens a link itself, so even an
        // unreadable file or a dangling link counts as taken.
        if (probe >= 0) {
            fs.close(probe);
            continue;
        }
        // Only ENOENT shows that the name is free; after another error a rename might replace
        // something.
        if (errno != ENOENT) {
            fail("move aside", errno, why);
            return "";
        }
        if (fs.rename(path.c_str(), to.c_str()) != 0) {
            fail("move aside", errno, why);
            return "";
        }
        return to;
    }
    why = "move aside: no free name";
    return "";
}

SettingsFiles::SettingsFiles(std::string folder, bool alternate)
    : _folder(std::move(folder)), _alternate(alternate) {
    // The folder ends in a slash from here on: the path methods append names directly, and
    // makeFolder creates a part at each slash.
    if (_folder.empty()) {
        _folder = "./";
    } else if (_folder.back() != '/') {
        _folder += '/';
    }
}

bool SettingsFiles::makeFolder(std::string& why) const {
    // Starts at 1 to skip a leading slash: "/a/b/" makes "/a", then "/a/b". A part that exists
    // already is passed over.
    for (size_t at = 1; at < _folder.size(); ++at) {
        if (_folder[at] != '/') {
            continue;
        }
        std::string part = _folder.substr(0, at);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            why = part + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

bool SettingsFiles::writeNew(const std::string& text, std::string& why) const {
    if (DurableFile::write(newPath(), text, why)) {
        return true;
    }
    // Removes a partly written file, which no later step would use.
    FileSystem::current().unlink(newPath().c_str());
    return false;
}

SettingsFiles::Saved SettingsFiles::save(const std::string& text, bool backupCurrent,
                                         std::string& why) const {
    FileSystem& fs = FileSystem::current();
    if (!writeNew(text, why)) {
        return Saved::No;
    }
    // Without a backup the rename below still swaps the old state for the new one atomically; only
    // the state before the old one is not kept.
    std::string backupWhy;
    // The reason goes to backupWhy because a failure here does not end the save. ENOENT counts as
    // well, if the current file has gone since it was last read.
    if (backupCurrent && fs.rename(currentPath().c_str(), backupPath().c_str()) != 0) {
        fail("backup", errno, backupWhy);
    }
    // If this fails after the backup rename, the old state is found under the backup's name.
    if (fs.rename(newPath().c_str(), currentPath().c_str()) != 0) {
        int error = errno;
        fs.unlink(newPath().c_str());
        fail("replace", error, why);
        return Saved::No;
    }
    // The new file is already in place here, so No does not mean that the old state is still
    // current.
    if (!DurableFile::syncFolder(_folder, why)) {
        return Saved::No;
    }
    why = backupWhy;
    return backupWhy.empty() ? Saved::Yes : Saved::WithoutBackup;
}

} // namespace kite
