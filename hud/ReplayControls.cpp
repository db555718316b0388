/*
 * Builds the replay buttons, banner and hint once and from then on only switches their visibility.
 * Clicks and the R key ask the game manager to start or end a replay; the nodes change when its
 * events come back through listen. The visibility of the REPLAY button doubles as the state that
 * decides whether R counts. Handlers capture the layer itself, so the destructor has to unregister
 * them.
 */
#include "hud/ReplayControls.h"

#include "engine/Director.h"
#include "engine/Menu.h"
#include "game/GameManager.h"
#include "hud/HudStyle.h"
#include "platform/GameEvents.h"

namespace {
using kite::Vec2;
constexpr int kBannerOrder = 70;
} // namespace

std::shared_ptr<ReplayControls> ReplayControls::create() {
    auto layer = std::make_shared<ReplayControls>();
    return layer->init() ? layer : nullptr;
}

// Goes through the ids kept by listen and by the key listener in init; a handler left registered
// would call into a destroyed layer.
ReplayControls::~ReplayControls() {
    for (kite::ListenerId id : _listeners) {
        kite::EventDispatcher::instance().removeListener(id);
    }
}

bool ReplayControls::init() {
    auto button = [](const char* text, kite::Color3 color) {
        auto label = HudStyle::makeLabel(text, HudStyle::kBold, 18, color, kite::TextAlign::Center,
                                         Vec2(0.5f, 0.5f), Vec2(0, 0));
        auto item = kite::MenuItemLabel::create(label);
        item->setVisible(false);
        return item;
    };
    _replayButton = button("REPLAY", HudStyle::kIconBlue);
    // The callback leaves the nodes alone: the switch to the banner and CLOSE happens in
    // showPlaying, once EVENT_REPLAY_STARTED arrives.
    _replayButton->setCallback([](kite::MenuItem*) { GameManager::getInstance()->startReplay(); });
    _closeButton = button("CLOSE", HudStyle::kIconBlue);
    _closeButton->setCallback([](kite::MenuItem*) { GameManager::getInstance()->endReplay(); });
    auto menu = kite::Menu::create();
    menu->addItem(_replayButton);
    menu->addItem(_closeButton);
    // With the menu at the origin, the places the follower gives the buttons are screen positions.
    menu->setPosition(0, 0);
    addChild(menu);

    _banner = HudStyle::makeLabel("REPLAY", HudStyle::kBold, 22, HudStyle::kRed, kite::TextAlign::Left,
                                  Vec2(0, 0.5f), Vec2(0, 0));
    _hint = HudStyle::makeLabel("HOLD TO SLOW DOWN   ESC TO CLOSE", HudStyle::kRegular, 10,
                                HudStyle::kDarkGrey, kite::TextAlign::Left, Vec2(0, 0.5f), Vec2(0, 0));
    addChild(_banner, kBannerOrder);
    addChild(_hint, kBannerOrder);
    // Where everything stands, for the screen of now and of every later size. The two buttons share
    // the bottom right corner, one at a time; the banner and the hint stand top left, under the
    // energy bar: clear of the distance and of the figure's place on screen.
    const auto corner = [](kite::Size now) { return Vec2(0.9f * now.width, 0.12f * now.height); };
    // On an 800 by 400 screen both buttons land at (720, 48). Sharing the spot works because
    // showPlaying hides REPLAY whenever it shows CLOSE.
    _follower.follow(_replayButton.get(), corner);
    _follower.follow(_closeButton.get(), corner);
    _follower.follow(_banner.get(),
                     [](kite::Size now) { return Vec2(0.025f * now.width, 0.86f * now.height); });
    _follower.follow(_hint.get(), [](kite::Size now) { return Vec2(0.025f * now.width, 0.8f * now.height); });
    showPlaying(false);

    // The standings follow a touchdown, whose record is complete by the next frame.
    listen(GameEvents::EVENT_SHOW_STANDINGS,
           [this] { _replayButton->setVisible(!GameManager::getInstance()->isReplaying()); });
    listen(GameEvents::EVENT_HIDE_STANDINGS, [this] { _replayButton->setVisible(false); });
    listen(GameEvents::EVENT_REPLAY_STARTED, [this] { showPlaying(true); });
    listen(GameEvents::EVENT_REPLAY_ENDED, [this] { showPlaying(false); });
    listen(kite::Director::kResizedEvent, [this] {
        setContentSize(HudStyle::screen());
        _follower.relayout(HudStyle::screen());
    });

    kite::KeyListener keys;
    keys.onPressed = [this](kite::Key key) { onKey(key); };
    _listeners.push_back(kite::EventDispatcher::instance().addKeyListener(keys, this));
    return true;
}

void ReplayControls::listen(const char* event, std::function<void()> handler) {
    _listeners.push_back(kite::EventDispatcher::instance().addListener(
        event, [handler = std::move(handler)](kite::CustomEvent&) { handler(); }));
}

// Ending a replay does not bring the REPLAY button back: only EVENT_SHOW_STANDINGS shows it, and
// only while no replay runs.
void ReplayControls::showPlaying(bool playing) {
    _banner->setVisible(playing);
    _hint->setVisible(playing);
    _closeButton->setVisible(playing);
    if (playing) {
        _replayButton->setVisible(false);
    }
}

void ReplayControls::onKey(kite::Key key) {
    // An invisible button makes R do nothing, so the key cannot start a replay in mid-jump or
    // during another replay.
    if (key == kite::Key::R && _replayButton->isVisible()) {
        GameManager::getInstance()->startReplay();
    }
}
