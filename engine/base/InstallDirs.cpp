/*
 * Finds the running program's folder through Linux's /proc link, and picks the first existing
 * folder from a list of candidates under a base.
 */
#include "engine/InstallDirs.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace kite {

std::string InstallDirs::programDir() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error || !self.is_absolute()) {
        return "";
    }
    return self.parent_path().string();
}

std::string InstallDirs::firstFolder(const std::string& base, const std::vector<std::string>& relatives) {
    if (base.empty() || relatives.empty()) {
        return "";
    }
    for (const std::string& relative : relatives) {
        fs::path candidate = (fs::path(base) / relative).lexically_normal();
        std::error_code error;
        if (fs::is_directory(candidate, error)) {
            return candidate.string();
        }
    }
    // With no candidate being a directory, the caller still gets the first choice as a path, which
    // may not exist.
    return (fs::path(base) / relatives.front()).lexically_normal().string();
}

} // namespace kite
