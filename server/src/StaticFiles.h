#pragma once
#include "HttpResponse.h"

#include <optional>
#include <string>
#include <string_view>

namespace vorlo::server {

// The web pages' folder: files by their path below it, a folder by its index.html. Nothing outside
// the folder is ever read.
class StaticFiles {
public:
    explicit StaticFiles(std::string root);

    // relative: the path below the folder ("app.js", "" for the index); nothing when there is no such
    // file.
    std::optional<HttpResponse> get(std::string_view relative) const;
    // The file get() would answer with, without reading it; nothing when there is no such file.
    std::optional<std::string> find(std::string_view relative) const;
    // A file found by find(), read whole; nothing when it cannot be read.
    static std::optional<HttpResponse> read(const std::string& path);
    // A file's content type from its name; text types say their charset.
    static std::string contentType(std::string_view name);

private:
    std::string root_;
};

} // namespace vorlo::server
