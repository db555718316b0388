/*
 * Builds a modal question with two buttons, one running the callback given at creation and the
 * other dismissing the panel. The frame of the base panel supplies the centre from which the texts
 * and buttons are placed.
 */
#include "menus/QuitPrompt.h"

#include "engine/Director.h"
#include "engine/Menu.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"

std::shared_ptr<QuitPrompt> QuitPrompt::create(PageNavigator* navigator, std::function<void()> onQuit) {
    auto prompt = std::make_shared<QuitPrompt>();
    prompt->_onQuit = std::move(onQuit);
    prompt->build(navigator);
    return prompt;
}

void QuitPrompt::build(PageNavigator* navigator) {
    const float scale = GameManager::getInstance()->get_uiScale();
    const kite::Vec2 centre = frame(navigator, {270, 130});
    MenuStyle::addLabel(this, "QUIT?", MenuStyle::kBold, 28, MenuStyle::kGreen, 2, {centre.x, centre.y + 38});
    MenuStyle::addLabel(this, "ENTER OR ESC QUITS", MenuStyle::kRegular, 11, MenuStyle::kMidGrey, 2,
                        {centre.x, centre.y + 12});

    auto menu = kite::Menu::create();
    addChild(menu, 3);
    // The blue flag picks the button's picture and the text colour, and also marks which button is
    // QUIT (0). With the centre at x = 240 the buttons stand at 178 and 302.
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
        // The action is copied into the callback because the choices array is gone once build
        // returns.
        button->setCallback([action = choice.action](kite::MenuItem*) { action(); });
        menu->addItem(button);
        MenuStyle::addLabel(this, choice.text, MenuStyle::kBold, 16,
                            choice.blue ? MenuStyle::kIconBlue : MenuStyle::kWhite, 4, at);
        if (choice.blue == 0) {
            _quit = button;
        }
    }

    // A tap beside the buttons keeps the game running, as STAY does.
    takeTouches();
}
