/*
 * Turns a request's relative path into a file below the root folder and that file into a 200
 * response with its content type. get() is find() followed by read(): find() checks the path's
 * text before touching the disk and yields the full path, which read() opens without checking it
 * again.
 */
#include "StaticFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorlo::server {

namespace {

// A path of plain names: no "..", ".", empty or hidden segment, no backslash or control byte.
bool plainPath(std::string_view path) {
    size_t start = 0;
    // The bound includes path.size(), so that "" and the end of "css/" are seen as an empty last
    // part and accepted, while "/a" and "a//b" have an empty part before a slash and are refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (end == std::string_view::npos && part.empty()) {
            break; // a trailing slash names the folder
        }
        if (part.empty() || part.front() == '.') {
            return false;
        }
        for (char c : part) {
            // Without the cast, bytes of UTF-8 names such as 0xC3 would be negative where char is
            // signed, and be refused as control bytes.
            if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == 0x7F) {
                return false;
            }
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return true;
}

} // namespace

StaticFiles::StaticFiles(std::string root) : root_(std::move(root)) {
    std::error_code error;
    // With an error code, a missing or unreadable root gives false instead of a filesystem
    // exception, so both end in the error below.
    if (!std::filesystem::is_directory(root_, error)) {
        throw std::runtime_error("the web root " + root_ + " is not a folder");
    }
}

std::string StaticFiles::contentType(std::string_view name) {
    struct Type {
        const char* extension;
        const char* type;
    };
    static const Type kTypes[] = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".txt", "text/plain; charset=utf-8"},
        {".json", "application/json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".ico", "image/x-icon"},
        {".wasm", "application/wasm"},
        {".woff2", "font/woff2"},
    };
    for (const auto& t : kTypes) {
        std::string_view e = t.extension;
        // Compares the end of the name, case included: "a.PNG" and a bare ".js" fall through to
        // the default.
        if (name.size() > e.size() && name.substr(name.size() - e.size()) == e) {
            return t.type;
        }
    }
    return "application/octet-stream";
}

std::optional<std::string> StaticFiles::find(std::string_view relative) const {
    if (!plainPath(relative)) {
        return std::nullopt;
    }
    std::string path = root_ + "/" + std::string(relative);
    std::error_code error;
    // An empty relative path leaves the root itself, so it gets the root's index.html.
    if (std::filesystem::is_directory(path, error)) {
        path += "/index.html";
    }
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    return path;
}

std::optional<HttpResponse> StaticFiles::get(std::string_view relative) const {
    auto path = find(relative);
    return path ? read(*path) : std::nullopt;
}

std::optional<HttpResponse> StaticFiles::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The file can vanish between find() and this open; that counts as not found.
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return HttpResponse{200, contentType(path), text.str(), {}};
}

} // namespace vorlo::server
