#include "engine/Browser.h"

#include "engine/Application.h"
#include "engine/Log.h"

#include <cstring>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;
#endif

namespace kite {

namespace {
std::vector<std::string>& records() {
    static std::vector<std::string> list;
    return list;
}

#ifdef __EMSCRIPTEN__
// A new tab of the page's browser; only web addresses, so that no script address runs in the page.
void launch(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        log("browser: refused to open \"%s\"", url.c_str());
        return;
    }
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
}
#else
// Starts the desktop's opener with the address as its one argument; no shell sees it.
void launch(const std::string& url) {
    if (url.empty() || url[0] == '-') {
        log("browser: refused to open \"%s\"", url.c_str());
        return;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        log("browser: cannot start %s: %s", program.c_str(), std::strerror(error));
        return;
    }
    // Reap the opener whenever it ends, without blocking the frame.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}
#endif
} // namespace

void Browser::open(const std::string& url) {
    records().push_back(url);
    if (!Application::instance().isHeadless()) {
        launch(url);
    }
}

const std::vector<std::string>& Browser::opened() {
    return records();
}

} // namespace kite
