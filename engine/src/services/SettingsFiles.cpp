#include "services/SettingsFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace kite {

namespace {

struct Fault {
    SettingsFiles::Step step;
    int error;
    size_t bytesWritten;
};
std::optional<Fault> armedFault;

const char* stepName(SettingsFiles::Step step) {
    static const char* names[] = {"open", "write", "sync", "close", "backup", "replace", "folder sync"};
    return names[static_cast<int>(step)];
}

// The armed fault for this step, consumed: its error number, or 0.
int faultAt(SettingsFiles::Step step) {
    if (!armedFault || armedFault->step != step) {
        return 0;
    }
    int error = armedFault->error;
    armedFault.reset();
    return error;
}

bool fail(SettingsFiles::Step step, int error, std::string& why) {
    why = std::string(stepName(step)) + ": " + std::strerror(error);
    return false;
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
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

// Writes and syncs a whole file under `path`; the step names only matter for injected faults.
bool writeFile(const std::string& path, const std::string& text, bool injectable, std::string& why) {
    using Step = SettingsFiles::Step;
    auto fault = [&](Step s) { return injectable ? faultAt(s) : 0; };
    int error = fault(Step::Open);
    int fd = error ? -1 : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail(Step::Open, error ? error : errno, why);
    }
    size_t limit = text.size();
    if (injectable && armedFault && armedFault->step == Step::Write) {
        limit = std::min(limit, armedFault->bytesWritten);
    }
    bool ok = writeAll(fd, text.data(), limit);
    error = ok ? fault(Step::Write) : errno;
    if (error) {
        ::close(fd);
        return fail(Step::Write, error, why);
    }
    error = fault(Step::Sync);
    if (error || ::fsync(fd) != 0) {
        error = error ? error : errno;
        ::close(fd);
        return fail(Step::Sync, error, why);
    }
    error = fault(Step::Close);
    if (::close(fd) != 0 || error) {
        return fail(Step::Close, error ? error : errno, why);
    }
    return true;
}

} // namespace

bool SettingsFiles::read(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    out.clear();
    char buffer[8192];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ::close(fd);
            return false;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

SettingsFiles::SettingsFiles(std::string folder) : _folder(std::move(folder)) {
    if (_folder.empty()) {
        _folder = "./";
    } else if (_folder.back() != '/') {
        _folder += '/';
    }
}

bool SettingsFiles::makeFolder(std::string& why) const {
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
    if (writeFile(newPath(), text, true, why)) {
        return true;
    }
    ::unlink(newPath().c_str());
    return false;
}

bool SettingsFiles::makeBackup(std::string& why) const {
    int error = faultAt(Step::Backup);
    if (error || ::rename(currentPath().c_str(), backupPath().c_str()) != 0) {
        return fail(Step::Backup, error ? error : errno, why);
    }
    return true;
}

bool SettingsFiles::save(const std::string& text, bool backupCurrent, std::string& why) const {
    if (!writeNew(text, why)) {
        return false;
    }
    if (backupCurrent && !makeBackup(why)) {
        ::unlink(newPath().c_str());
        return false;
    }
    int error = faultAt(Step::Replace);
    if (error || ::rename(newPath().c_str(), currentPath().c_str()) != 0) {
        error = error ? error : errno;
        ::unlink(newPath().c_str());
        return fail(Step::Replace, error, why);
    }
    error = faultAt(Step::SyncFolder);
    int dir = error ? -1 : ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0) {
        error = error ? error : errno;
        if (dir >= 0) {
            ::close(dir);
        }
        return fail(Step::SyncFolder, error, why);
    }
    ::close(dir);
    return true;
}

void SettingsFiles::injectFault(Step step, int error, size_t bytesWritten) {
    armedFault = Fault{step, error, bytesWritten};
}

void SettingsFiles::clearFault() {
    armedFault.reset();
}

} // namespace kite
