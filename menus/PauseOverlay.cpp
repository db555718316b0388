#include "menus/PauseOverlay.h"

#include "engine/Application.h"
#include "engine/ColorLayer.h"
#include "engine/Menu.h"
#include "game/DesktopPlay.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "menus/VolumeRows.h"

namespace {
// The page background, a little translucent, so that the frozen hill shows through.
constexpr kite::Color4 kVeil{240, 240, 240, 225};
constexpr float kLine = 15;
// Room for the longest action ("HOLD THE ANGLE") before the keys that do it.
constexpr float kKeysColumn = 80;
} // namespace

std::shared_ptr<PauseOverlay> PauseOverlay::create(PageNavigator* navigator, Actions actions) {
    auto overlay = std::make_shared<PauseOverlay>();
    overlay->_actions = std::move(actions);
    overlay->build(navigator);
    return overlay;
}

PauseOverlay::~PauseOverlay() {
    kite::EventDispatcher::instance().removeListener(_touchListener);
}

void PauseOverlay::build(PageNavigator* navigator) {
    const float w = navigator->_width;
    const float h = navigator->_height;
    addChild(kite::ColorLayer::create(kVeil, {w, h}), 0);
    MenuStyle::addLabel(this, "PAUSED", MenuStyle::kBold, 30, MenuStyle::kGreen, 2,
                        {0.5f * w, h - navigator->_unit});
    addButtons(navigator, 0.3f * w, h);
    addControls(navigator, 0.5f * w, h);

    kite::TouchListener touch;
    touch.swallow = true;
    touch.onBegan = [](const kite::Touch&) { return true; };
    _touchListener = kite::EventDispatcher::instance().addTouchListener(touch, this);
}

void PauseOverlay::addButtons(PageNavigator* navigator, float x, float h) {
    const float scale = GameManager::getInstance()->get_uiScale();
    auto menu = kite::Menu::create();
    addChild(menu, 3);

    _resume = navigator->createMenuItemWide();
    const kite::Vec2 resumeAt{x, 0.62f * h};
    _resume->setPosition(resumeAt);
    _resume->setScale(scale);
    _resume->setCallback([this](kite::MenuItem*) { _actions.resume(); });
    menu->addItem(_resume);
    MenuStyle::addLabel(this, "RESUME", MenuStyle::kBold, 18, MenuStyle::kIconBlue, 4, resumeAt);

    auto back = navigator->createMenuItemWideSmall(1);
    const kite::Vec2 backAt{x, 0.44f * h};
    back->setPosition(backAt);
    back->setScale(scale);
    back->setCallback([this](kite::MenuItem*) { _actions.backToMenu(); });
    menu->addItem(back);
    MenuStyle::addLabel(this, "BACK TO MENU", MenuStyle::kBold, 14, MenuStyle::kIconBlue, 4, backAt);
}

void PauseOverlay::addControls(PageNavigator* navigator, float x, float h) {
    float y = 0.74f * h;
    auto section = [&](const char* title, const std::vector<DesktopPlay::Control>& controls) {
        MenuStyle::addLabel(this, title, MenuStyle::kBold, 13, MenuStyle::kMidGrey, 2, {x, y}, {0, 0.5f},
                            kite::TextAlign::Left);
        y -= kLine;
        for (const DesktopPlay::Control& control : controls) {
            MenuStyle::addLabel(this, control.action, MenuStyle::kBold, 10, MenuStyle::kDarkGrey, 2, {x, y},
                                {0, 0.5f}, kite::TextAlign::Left);
            MenuStyle::addLabel(this, control.keys, MenuStyle::kRegular, 10, MenuStyle::kMidGrey, 2,
                                {x + kKeysColumn, y}, {0, 0.5f}, kite::TextAlign::Left);
            y -= 0.8f * kLine;
        }
    };
    section("CONTROLS", DesktopPlay::keyboard());
    if (kite::Application::gamepadCount() > 0) {
        y -= 0.4f * kLine;
        section("GAMEPAD", DesktopPlay::gamepad());
    }
    y -= 0.4f * kLine;
    MenuStyle::addLabel(this, "VOLUME", MenuStyle::kBold, 13, MenuStyle::kMidGrey, 2, {x, y}, {0, 0.5f},
                        kite::TextAlign::Left);
    auto volumes = VolumeRows::create(navigator);
    volumes->setPosition(x, y - kLine);
    addChild(volumes, 3, kTagVolumes);
}
