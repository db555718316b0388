/*
 * Answers requests for the browser game's files, choosing between a file and its gzip copy and
 * between a full answer and a bare 304. get turns the relative path into a file name, tries the
 * gzip copy where Accept-Encoding allows it, then the plain file, and gives nothing when neither
 * can be served. The small helpers read the two request headers, both comma-separated lists, and
 * build the entity tag from file metadata. No state changes between calls: the folder handed over
 * at construction is all an object holds.
 */
#include "PlayFiles.h"

#include "SecurityHeaders.h"

#include <cctype>
#include <sys/stat.h>

namespace vorlo::server {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // tolower is undefined for negative values, so each char is made unsigned first.
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// A q of zero ("q=0", "q=0.0", "q=0.000") refuses the coding.
bool refused(std::string_view parameters) {
    while (!parameters.empty()) {
        const size_t at = parameters.find(';');
        const std::string_view one = trimmed(parameters.substr(0, at));
        parameters = at == std::string_view::npos ? std::string_view() : parameters.substr(at + 1);
        if (one.size() >= 2 && (one[0] == 'q' || one[0] == 'Q') && one[1] == '=') {
            const std::string_view value = one.substr(2);
            // The first q parameter decides. "0.000" holds nothing but zeros and dots and refuses,
            // "0.5" holds a 5 and does not, and an empty value does not refuse either.
            return !value.empty() && value.find_first_not_of("0.") == std::string_view::npos;
        }
    }
    return false;
}

// The file's entity tag: its size and time of change, which a reinstall changes.
std::string entityTag(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return "\"0-0\"";
    }
    // Nanoseconds tell apart two files of equal size written within the same second.
    const long long changed =
        static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return "\"" + std::to_string(info.st_size) + "-" + std::to_string(changed) + "\"";
}

bool tagListed(std::string_view ifNoneMatch, const std::string& tag) {
    size_t start = 0;
    while (start <= ifNoneMatch.size()) {
        const size_t comma = ifNoneMatch.find(',', start);
        std::string_view one =
            trimmed(ifNoneMatch.substr(start, comma == std::string_view::npos ? comma : comma - start));
        // Tags are compared weakly: a cache that sends W/"5-7" still matches "5-7".
        if (one.rfind("W/", 0) == 0) {
            one.remove_prefix(2);
        }
        if (one == tag || one == "*") {
            return true;
        }
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return false;
}

} // namespace

PlayFiles::PlayFiles(std::string root) : files_(std::move(root)) {}

bool PlayFiles::acceptsGzip(std::string_view acceptEncoding) {
    size_t start = 0;
    while (start < acceptEncoding.size()) {
        const size_t comma = acceptEncoding.find(',', start);
        std::string_view item =
            acceptEncoding.substr(start, comma == std::string_view::npos ? comma : comma - start);
        const size_t semicolon = item.find(';');
        std::string_view coding = trimmed(item.substr(0, semicolon));
        // The first item naming gzip settles it: "br, gzip;q=0" is refused, "GZIP;q=0.5" is
        // accepted.
        if (sameLetters(coding, "gzip")) {
            return semicolon == std::string_view::npos || !refused(item.substr(semicolon + 1));
        }
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return false;
}

std::optional<HttpResponse> PlayFiles::get(std::string_view relative, std::string_view acceptEncoding,
                                           std::string_view ifNoneMatch) const {
    std::string name(relative);
    // The empty path becomes "index.html" and "docs/" becomes "docs/index.html".
    if (name.empty() || name.back() == '/') {
        name += "index.html";
    }
    // The gzip copy where the client takes one, else (or when the copy cannot be read) the file
    // itself. The entity tag comes from the file's metadata, so an unchanged file is answered
    // without being read.
    for (const bool gzip : {true, false}) {
        if (gzip && !acceptsGzip(acceptEncoding)) {
            continue;
        }
        const std::optional<std::string> served = files_.find(gzip ? name + ".gz" : name);
        if (!served) {
            continue;
        }
        const std::string tag = entityTag(*served);
        std::optional<HttpResponse> file;
        // The tag belongs to the variant chosen in this pass, so a client holding the plain file
        // gets no 304 for the gzip copy unless both files share size and time.
        if (tagListed(ifNoneMatch, tag)) {
            file = HttpResponse{304, "", "", {}};
        } else if ((file = StaticFiles::read(*served))) {
            // The type of what was asked for, not of its gzip copy.
            file->contentType = StaticFiles::contentType(name);
            if (gzip) {
                file->headers.emplace_back("Content-Encoding", "gzip");
            }
        } else {
            // After the gzip copy this goes on to the plain file; after the plain file it ends the
            // loop with nothing.
            continue;
        }
        // These lines go on the 304 as well. Vary keeps shared caches from handing the gzip copy
        // to a client that did not ask for it.
        file->securityLines = SecurityHeaders::kGameLines;
        file->headers.emplace_back("ETag", tag);
        file->headers.emplace_back("Cache-Control", "no-cache");
        file->headers.emplace_back("Vary", "Accept-Encoding");
        return file;
    }
    return std::nullopt;
}

} // namespace vorlo::server
