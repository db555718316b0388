#include "engine/View.h"

#include "engine/Application.h"
#include "engine/Backends.h"
#include "engine/Log.h"
#include "engine/ViewBackend.h"

namespace kite {

namespace {
ViewBackend* views() {
    if (backends().views == nullptr) {
        log("View: nothing to show a picture on here");
    }
    return backends().views;
}
} // namespace

std::unique_ptr<View> View::create(const std::string& title) {
    ViewBackend* backend = views();
    if (backend == nullptr) {
        return nullptr;
    }
    const RunOptions& options = Application::instance().options();
    if (options.headless) {
        // Screenshots draw for themselves; the frames in between would cost time and show nothing.
        return backend->createHeadless(options.width, options.height, true);
    }
    // Zero: the window takes its size from the screen it opens on.
    return options.sizeChosen ? backend->createWindow(title, options.width, options.height)
                              : backend->createWindow(title, 0, 0);
}

std::unique_ptr<View> View::createHeadless(int width, int height) {
    ViewBackend* backend = views();
    // Passes false where create passes true, so the two kinds of headless view are not
    // interchangeable.
    return backend != nullptr ? backend->createHeadless(width, height, false) : nullptr;
}

} // namespace kite
