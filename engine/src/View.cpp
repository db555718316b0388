#include "engine/View.h"

#include "engine/Application.h"
#include "render/HeadlessView.h"
#include "render/WindowView.h"

namespace kite {

std::unique_ptr<View> View::create(const std::string& title) {
    const RunOptions& options = Application::instance().options();
    if (options.headless) {
        return HeadlessView::create(options.width, options.height);
    }
    return WindowView::create(title, options.width, options.height);
}

std::unique_ptr<View> View::createHeadless(int width, int height) {
    return HeadlessView::create(width, height);
}

} // namespace kite
