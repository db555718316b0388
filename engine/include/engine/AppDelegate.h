#pragma once

namespace kite {

/// The lifecycle hooks the application calls.
class AppDelegate {
public:
    virtual ~AppDelegate() = default;
    /// The application has started; build the first scene. False ends the run.
    virtual bool onLaunched() = 0;
    /// The window was minimised or hidden.
    virtual void onEnterBackground() = 0;
    /// The window came back.
    virtual void onEnterForeground() = 0;
    /// The window lost the keyboard focus (another window took it); it may still be seen.
    virtual void onFocusLost() {}
};

} // namespace kite
