#include "menus/QuitPrompt.h"

#include "engine/ColorLayer.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"

namespace {
constexpr kite::Color4 kDim{34, 34, 34, 150};
constexpr kite::Color4 kPanel{240, 240, 240, 255};
} // namespace

std::shared_ptr<QuitPrompt> QuitPrompt::create(PageNavigator* navigator, std::function<void()> onQuit) {
    auto prompt = std::make_shared<QuitPrompt>();
    prompt->_onQuit = std::move(onQuit);
    prompt->build(navigator);
    return prompt;
}

QuitPrompt::~QuitPrompt() {
    kite::EventDispatcher::instance().removeListener(_touchListener);
}

void QuitPrompt::build(PageNavigator* navigator) {
    const float w = navigator->_width;
    const float h = navigator->_height;
    const float scale = GameManager::getInstance()->get_uiScale();
    addChild(kite::ColorLayer::create(kDim, {w, h}), 0);
    const kite::Size panelSize{270, 130};
    auto panel = kite::ColorLayer::create(kPanel, panelSize);
    panel->setPosition(0.5f * (w - panelSize.width), 0.5f * (h - panelSize.height));
    addChild(panel, 1);

    const kite::Vec2 centre{0.5f * w, 0.5f * h};
    MenuStyle::addLabel(this, "QUIT?", MenuStyle::kBold, 28, MenuStyle::kGreen, 2, {centre.x, centre.y + 38});
    MenuStyle::addLabel(this, "ENTER OR ESC QUITS", MenuStyle::kRegular, 11, MenuStyle::kMidGrey, 2,
                        {centre.x, centre.y + 12});

    auto menu = kite::Menu::create();
    addChild(menu, 3);
    struct Choice {
        const char* text;
        int blue;
        float dx;
        std::function<void()> action;
    };
    const Choice choices[] = {
        {"QUIT", 0, -62, [this] { _onQuit(); }},
        {"STAY", 1, 62, [this] { dismiss(); }},
    };
    for (const Choice& choice : choices) {
        auto button = navigator->createMenuItemWideSmall(choice.blue);
        const kite::Vec2 at{centre.x + choice.dx, centre.y - 30};
        button->setPosition(at);
        button->setScale(scale);
        button->setCallback([action = choice.action](kite::MenuItem*) { action(); });
        menu->addItem(button);
        MenuStyle::addLabel(this, choice.text, MenuStyle::kBold, 16,
                            choice.blue ? MenuStyle::kIconBlue : MenuStyle::kWhite, 4, at);
        if (choice.blue == 0) {
            _quit = button;
        }
    }

    // A tap beside the buttons keeps the game running, as STAY does.
    kite::TouchListener touch;
    touch.swallow = true;
    touch.onBegan = [](const kite::Touch&) { return true; };
    touch.onEnded = [this](const kite::Touch&) { dismiss(); };
    _touchListener = kite::EventDispatcher::instance().addTouchListener(touch, this);
}

void QuitPrompt::dismiss() {
    // Held until the call returns: the parent drops the last other reference.
    auto keep = ptr();
    removeFromParent();
}
