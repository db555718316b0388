#pragma once
#include "render/RenderView.h"

#include <string>

namespace kite {

/// A resizable, high-density-aware desktop window with an accelerated renderer.
class WindowView : public RenderView {
public:
    /// A window of about that many pixels (shrunk to fit the screen; zero: 3:2 and 80% of the screen's
    /// height), never smaller than kMinWidth x kMinHeight; null (and logged) on failure.
    static std::unique_ptr<WindowView> create(const std::string& title, int width, int height);
    WindowView(SDL_Window* window, SDL_Renderer* renderer);
    ~WindowView() override;
    static constexpr int kMinWidth = 400;
    static constexpr int kMinHeight = 300;
    bool isHeadless() const override { return false; }
    /// Full screen on the window's screen, or back; without a window manager the window is moved
    /// and sized to cover the screen itself.
    void toggleFullscreen() override;
    void present() override;
    /// Renderer pixels per window coordinate (above 1 on high-density screens).
    float getPixelRatio() const;
    /// The SDL window.
    SDL_Window* getWindow() const { return _window; }
    /// Whether the window is minimised or hidden right now.
    bool isAway() const {
        return (SDL_GetWindowFlags(_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    }

private:
    SDL_Window* _window;
    // Whether the window covers its screen by itself (no window manager).
    bool _fullscreen = false;
    // Where the window was before it covered the screen by itself (no window manager).
    SDL_Rect _windowed{};
};

} // namespace kite
