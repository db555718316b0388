#pragma once
#include "HttpResponse.h"
#include "StaticFiles.h"

#include <optional>
#include <string>
#include <string_view>

namespace vorlo::server {

// The game built for the browser, served at /play/: its page, script, WebAssembly and packed
// assets below one folder. A file's gzip copy (NAME.gz beside it, made when the build was
// installed) goes to clients that accept gzip. Every answer carries an entity tag and asks the
// browser to check it before using its copy, so a reinstalled game is never played from an old
// cache and an unchanged one is not downloaded again.
class PlayFiles {
public:
    explicit PlayFiles(std::string root);

    // relative: the path below the folder ("" for the page); acceptEncoding and ifNoneMatch: the
    // request's headers. Nothing when there is no such file.
    std::optional<HttpResponse> get(std::string_view relative, std::string_view acceptEncoding,
                                    std::string_view ifNoneMatch) const;
    // Whether an Accept-Encoding value lets gzip through (a q of 0 refuses it).
    static bool acceptsGzip(std::string_view acceptEncoding);

private:
    StaticFiles files_;
};

} // namespace vorlo::server
