/*
 * Resolves the asset and data folders and reads and writes whole files. The two folders are
 * process-wide strings; writablePath picks and creates the default data folder on first use unless
 * setWritableDir ran before. Reading and writing report failure through their bool result.
 */
#include "engine/Files.h"

#include "services/DurableFile.h"

#include "engine/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace kite {

namespace {
std::string& assetFolder() {
    static std::string dir;
    return dir;
}

std::string& writableFolder() {
    static std::string dir;
    return dir;
}

std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

// mkdir -p: every missing parent is created; an existing folder is fine.
bool makeFolders(const std::string& dir) {
    // Tries a prefix at each slash and at the end: /a/b makes /a, then /a/b. Starting at 1 skips
    // the leading slash.
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i != dir.size() && dir[i] != '/') {
            continue;
        }
        std::string part = dir.substr(0, i);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            log("Files: cannot create %s: %s", part.c_str(), std::strerror(errno));
            return false;
        }
    }
    // mkdir also reports EEXIST for a plain file, so the final check makes sure the path is a
    // folder.
    struct stat st {};
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The user's data folder: $XDG_DATA_HOME/vorlo, else ~/.local/share/vorlo.
std::string defaultWritableDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as it would depend on the current folder.
    if (xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/vorlo";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/vorlo";
}
} // namespace

void Files::setAssetDir(const std::string& dir) {
    assetFolder() = dir;
}

const std::string& Files::assetDir() {
    return assetFolder();
}

std::string Files::assetPath(const std::string& name) {
    if (name.empty() || name[0] == '/' || assetFolder().empty()) {
        return name;
    }
    return withSlash(assetFolder()) + name;
}

bool Files::setWritableDir(const std::string& dir) {
    writableFolder() = withSlash(dir);
    return makeFolders(dir);
}

std::string Files::writablePath() {
    if (writableFolder().empty()) {
        setWritableDir(defaultWritableDir());
    }
    return writableFolder();
}

std::string Files::defaultDataDir() {
    return defaultWritableDir();
}

bool Files::readFile(const std::string& path, std::string& out) {
    struct stat st {};
    // Folders, pipes and devices are refused before opening; opening a pipe could block.
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file sets the fail flag on buffer, not on in, so it reads as an empty string with
    // true. On failure out is left untouched.
    if (in.bad()) {
        return false;
    }
    out = buffer.str();
    return true;
}

bool Files::writeFileAtomically(const std::string& path, const std::string& bytes, std::string& why) {
    const size_t slash = path.rfind('/');
    // A bare name or a file directly under the root has no parent to create.
    if (slash != std::string::npos && slash > 0) {
        std::error_code error;
        std::filesystem::create_directories(path.substr(0, slash), error);
        if (error) {
            why = "folder: " + error.message();
            return false;
        }
    }
    return DurableFile::replace(path, bytes, why);
}

} // namespace kite
