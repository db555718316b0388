/*
 * Copies a finished picture into the user's pictures folder under a name built from time and
 * distance. saveCard drives the rest: it reads the whole source first, asks location for the
 * folder, makes the subfolder, then tries names until one can be created. location prefers the
 * user-dirs.dirs file, read through parseUserDirs, over the environment and the home folder.
 * Failures come back as an empty string, and saveCard alone adds a reason in error.
 */
#include "menus/PicturesFolder.h"

#include "engine/Files.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
const char* const kKey = "XDG_PICTURES_DIR=";
// Cards of the same second and distance get a number; past that many the folder is not ours to fill.
constexpr int kMaxSameName = 100;

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// "$HOME/x" with the home folder put in, "/x" as it is, anything else refused (empty).
std::string expandHome(const std::string& value, const std::string& home) {
    if (value == "$HOME" || value.rfind("$HOME/", 0) == 0) {
        // substr(5) drops "$HOME" and keeps the slash: "$HOME/Pics" with home "/home/user" becomes
        // "/home/user/Pics". "$HOMEX/a" fails both tests above and is refused below as not
        // absolute.
        return home.empty() ? "" : home + value.substr(5);
    }
    return !value.empty() && value[0] == '/' ? value : "";
}

// The double-quoted value at the start of `rest`, backslash escapes undone; false if unterminated.
bool unquote(const std::string& rest, std::string& out) {
    if (rest.empty() || rest[0] != '"') {
        return false;
    }
    out.clear();
    for (size_t i = 1; i < rest.size(); ++i) {
        // A backslash makes the next character literal, so an escaped quote does not end the
        // value; a backslash as the very last character is copied as it is, and the value then
        // counts as unterminated.
        if (rest[i] == '\\' && i + 1 < rest.size()) {
            out += rest[++i];
        } else if (rest[i] == '"') {
            return true;
        } else {
            out += rest[i];
        }
    }
    return false;
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes counts as failure too, since retrying it could loop forever.
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
} // namespace

std::string PicturesFolder::parseUserDirs(const std::string& text, const std::string& home) {
    std::istringstream lines(text);
    std::string line;
    std::string found;
    // Like the shell that reads this file, the last assignment wins.
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, std::strlen(kKey), kKey) != 0) {
            continue;
        }
        std::string value;
        if (unquote(line.substr(start + std::strlen(kKey)), value)) {
            // A later line whose value is refused clears an earlier find, while an unterminated
            // one leaves it alone.
            found = expandHome(value, home);
        }
    }
    return found;
}

std::string PicturesFolder::location() {
    const std::string home = env("HOME");
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/') {
        config = home.empty() ? "" : home + "/.config";
    }
    std::string text;
    if (!config.empty() && kite::Files::readFile(config + "/user-dirs.dirs", text)) {
        const std::string fromFile = parseUserDirs(text, home);
        if (!fromFile.empty()) {
            return fromFile;
        }
    }
    const std::string fromEnv = env("XDG_PICTURES_DIR");
    if (!fromEnv.empty() && fromEnv[0] == '/') {
        return fromEnv;
    }
    return home.empty() ? "" : home + "/Pictures";
}

std::string PicturesFolder::cardFileName(const std::tm& local, float distance) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    char name[80];
    // The sign is dropped, so a distance of -87.5 gives "87.5m".
    std::snprintf(name, sizeof name, "%s_%.1fm.png", stamp, std::fabs(distance));
    return name;
}

std::string PicturesFolder::saveCard(const std::string& source, std::time_t when, float distance,
                                     std::string& error) {
    std::string bytes;
    if (!kite::Files::readFile(source, bytes) || bytes.empty()) {
        error = "cannot read " + source;
        return "";
    }
    const std::string pictures = location();
    if (pictures.empty()) {
        error = "no home folder";
        return "";
    }
    const fs::path folder = fs::path(pictures) / "Vorlo";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return "";
    }
    std::tm local{};
    localtime_r(&when, &local);
    const std::string name = cardFileName(local, distance);
    // Cuts the four characters of ".png", so the second card of the same name ends in "_2.png".
    const std::string stem = name.substr(0, name.size() - 4);
    for (int n = 1; n <= kMaxSameName; ++n) {
        const std::string path =
            (folder / (n == 1 ? name : stem + "_" + std::to_string(n) + ".png")).string();
        // O_EXCL makes the existence test and the creation one step, so a file that appears in
        // between is not overwritten.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            return "";
        }
        const bool written = writeAll(fd, bytes);
        const int saved = errno;
        // close is checked as well because some file systems report a failed write only there; a
        // partial file is removed rather than left under a card's name.
        if (::close(fd) != 0 || !written) {
            ::unlink(path.c_str());
            error = "cannot write " + path + ": " + std::strerror(written ? errno : saved);
            return "";
        }
        return path;
    }
    error = "too many cards named " + name + " in " + folder.string();
    return "";
}
