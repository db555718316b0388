#include "render/WindowView.h"

#include "engine/Log.h"
#include "render/WindowManagerCheck.h"

#include <algorithm>

namespace kite {

namespace {
constexpr int kFallbackWidth = 1152;
constexpr int kFallbackHeight = 768;
constexpr double kScreenShare = 0.8;

// Shrinks the size, keeping its aspect, so that the window fits the screen it opens on; a size of
// zero becomes a 3:2 window of most of the screen's height.
void fitToScreen(int& width, int& height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        if (width <= 0 || height <= 0) {
            width = kFallbackWidth;
            height = kFallbackHeight;
        }
        return;
    }
    if (width <= 0 || height <= 0) {
        height = static_cast<int>(kScreenShare * usable.h);
        width = height * 3 / 2;
    }
    double shrink = std::min({1.0, 0.95 * usable.w / width, 0.9 * usable.h / height});
    width = std::max(WindowView::kMinWidth, static_cast<int>(width * shrink));
    height = std::max(WindowView::kMinHeight, static_cast<int>(height * shrink));
}
} // namespace

std::unique_ptr<WindowView> WindowView::create(const std::string& title, int width, int height) {
    fitToScreen(width, height);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        log("View: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kMinWidth, kMinHeight);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) {
        // Machines without a usable GPU driver still get a window, drawn by the CPU.
        log("View: no accelerated renderer (%s), drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        log("View: cannot create a renderer: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::make_unique<WindowView>(window, renderer);
}

WindowView::WindowView(SDL_Window* window, SDL_Renderer* renderer) : _window(window) {
    _context = std::make_unique<RenderContext>(renderer);
}

WindowView::~WindowView() {
    // The context works with this window's renderer, so it is released while the window still
    // exists.
    _context.reset();
    SDL_DestroyWindow(_window);
}

void WindowView::toggleFullscreen() {
    if (WindowManagerCheck::present(_window)) {
        // The window's own state decides: the full screen may have been left without this key (a
        // browser's Esc, the window manager's own keys).
        const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    _fullscreen = !_fullscreen;
    // Nobody would act on the request (SDL would still take the window for the screen's size): the
    // window itself covers the screen it is on, without borders, and comes back where it was.
    if (_fullscreen) {
        SDL_GetWindowPosition(_window, &_windowed.x, &_windowed.y);
        SDL_GetWindowSize(_window, &_windowed.w, &_windowed.h);
        SDL_Rect screen{};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(_window)), &screen) != 0) {
            _fullscreen = false;
            return;
        }
        SDL_SetWindowBordered(_window, SDL_FALSE);
        SDL_SetWindowPosition(_window, screen.x, screen.y);
        SDL_SetWindowSize(_window, screen.w, screen.h);
    } else {
        SDL_SetWindowBordered(_window, SDL_TRUE);
        SDL_SetWindowSize(_window, _windowed.w, _windowed.h);
        SDL_SetWindowPosition(_window, _windowed.x, _windowed.y);
    }
}

void WindowView::present() {
    SDL_RenderPresent(_context->getRenderer());
}

float WindowView::getPixelRatio() const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    // A frame 1600 pixels wide in a window 800 wide gives 2; a width of 0 gives 1 instead of a
    // division by zero.
    return windowWidth > 0 ? getFrameSize().width / static_cast<float>(windowWidth) : 1.0f;
}

} // namespace kite
