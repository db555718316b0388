#pragma once
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/MenuItemLabel.h"
#include "hud/ScreenFollower.h"

#include <memory>
#include <vector>

// The replay's controls over the hill: the REPLAY button (and the R key) while a landed jump's
// result is shown, and during a replay its banner, the hint and the CLOSE button. It starts and
// ends replays through the game manager and follows them by their events.
class ReplayControls : public kite::Layer {
public:
    static std::shared_ptr<ReplayControls> create();
    ~ReplayControls() override;

    bool init();
    /// The R key: a replay of the last jump while its result is shown.
    void onKey(kite::Key key);

    kite::MenuItemLabel* get_replayButton() const { return _replayButton.get(); }
    kite::MenuItemLabel* get_closeButton() const { return _closeButton.get(); }
    kite::Label* get_banner() const { return _banner.get(); }

private:
    void listen(const char* event, std::function<void()> handler);
    void showPlaying(bool playing);

    std::shared_ptr<kite::MenuItemLabel> _replayButton;
    std::shared_ptr<kite::MenuItemLabel> _closeButton;
    std::shared_ptr<kite::Label> _banner;
    std::shared_ptr<kite::Label> _hint;
    std::vector<kite::ListenerId> _listeners;
    ScreenFollower _follower;
};
