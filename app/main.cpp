#include "app/AppDelegate.h"
#include "engine/Application.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    kite::RunOptions options;
    std::string error;
    if (!kite::Application::parseArgs(argc, argv, options, error)) {
        std::fprintf(stderr, "vorlo: %s\n", error.c_str());
        return 2;
    }
    // --assets, then VORLO_ASSETS, then the folder this build wrote its assets into.
    kite::Application::setDefaultAssetDir(VORLO_DEFAULT_ASSETS);
    AppDelegate app;
    return kite::Application::instance().run(app, options);
}
