#include "engine/View.h"

#include "engine/Application.h"
#include "render/HeadlessView.h"
#include "render/WindowView.h"

namespace kite {

std::unique_ptr<View> View::create(const std::string& title) {
    const RunOptions& options = Application::instance().options();
    if (options.headless) {
        // Screenshots draw for themselves; the frames in between would cost time and show nothing.
        std::unique_ptr<HeadlessView> view = HeadlessView::create(options.width, options.height);
        if (view) {
            view->setDrawOnDemand(true);
        }
        return view;
    }
    return WindowView::create(title, options.width, options.height);
}

std::unique_ptr<View> View::createHeadless(int width, int height) {
    return HeadlessView::create(width, height);
}

} // namespace kite
