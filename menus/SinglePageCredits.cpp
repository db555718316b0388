/*
 * Lays out the credits from a fixed table of lines, with the version in the lower left corner.
 * Exit, the service page and the button without a picture go through the navigator, whereas the
 * change list is requested by an event that some listener must answer. All four buttons share one
 * menu, added to the page at the end.
 */
#include "menus/SinglePageCredits.h"

#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "game/GameManager.h"
#include "game/GameManagerSettings.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "platform/GameEvents.h"

namespace {
// One entry of the credits; y is a share of the page height, so 0.83 on a page 320 points high is
// about 266 points from the bottom.
struct Line {
    const char* text;
    const char* font;
    float size;
    float y;
};

// The entries are placed by their own y and not stacked, so a new one needs room made for it. The
// two-line entry at 0.51 has 0.06 of the height on either side, where the single lines around it
// are mostly 0.04 to 0.05 apart.
constexpr Line kLines[] = {
    {"VORLO", MenuStyle::kBold, 16, 0.83f},
    {"THE SKI-FLYING GAME", MenuStyle::kRegular, 10, 0.78f},
    {"WINTER EDITION", MenuStyle::kRegular, 10, 0.75f},
    {"GAME DESIGN: THE VORLO TEAM", MenuStyle::kRegular, 10, 0.69f},
    {"PROGRAMMING: THE VORLO TEAM", MenuStyle::kRegular, 10, 0.65f},
    {"ART AND ANIMATION: THE VORLO TEAM", MenuStyle::kRegular, 10, 0.61f},
    {"SOUND AND MUSIC: THE VORLO TEAM", MenuStyle::kRegular, 10, 0.57f},
    {"ALL MUSIC AND SOUNDS WERE MADE FOR VORLO\nAND ARE USED WITH THE PERMISSION OF THEIR MAKERS",
     MenuStyle::kRegular, 10, 0.51f},
    {"RUNS ON KITE, THE VORLO TEAM'S OWN 2D ENGINE", MenuStyle::kRegular, 10, 0.45f},
    {"MADE WITH CARE BY THE VORLO TEAM", MenuStyle::kRegular, 10, 0.40f},
    {"VORLO (C) THE VORLO TEAM. ALL RIGHTS RESERVED.", MenuStyle::kRegular, 10, 0.35f},
};

// A small wide button with a label on it, scaled by the UI scale.
std::shared_ptr<kite::MenuItemSprite> labelledButton(PageNavigator* layer, int blue, const char* text,
                                                     kite::Color3 color, kite::Vec2 at) {
    auto button = layer->createMenuItemWideSmall(blue);
    button->setScale(GameManager::getInstance()->get_uiScale());
    button->setPosition(at);
    // The label is a child of the page at the same point, not of the button, so moving the button
    // later would leave its text behind. The caller still has to set the callback and add the
    // button to a menu.
    MenuStyle::addLabel(layer->_pageLayer.get(), text, MenuStyle::kBold, 14, color, PageNavigator::kIconOrder,
                        at);
    return button;
}
} // namespace

void SinglePageCredits::show(PageNavigator* layer) {
    layer->_currentPage = pageCredits;
    kite::Node* page = layer->_pageLayer.get();
    const float w = layer->_width;
    const float h = layer->_height;
    const float m = layer->_unit;

    MenuStyle::addLabel(page, "CREDITS", MenuStyle::kBold, 22, MenuStyle::kGreen, 201, {0.5f * w, h - m});
    // Both margins are taken from the height, so the text keeps the same distance from the left
    // and the bottom edge on any page shape.
    MenuStyle::addLabel(page, MenuStyle::format("VERSION %s", GameManagerSettings::kVersion),
                        MenuStyle::kRegular, 8, MenuStyle::kMidGrey, 201, {0.02f * h, 0.02f * h}, {0, 0},
                        kite::TextAlign::Left);
    for (const Line& line : kLines) {
        MenuStyle::addLabel(page, line.text, line.font, line.size, MenuStyle::kMidGrey, 201,
                            {0.5f * w, line.y * h});
    }

    auto menu = kite::Menu::create();
    auto exit = layer->createMenuItem(page, "menu_exit.png", w - m, h - m);
    layer->setBackButton(exit);
    exit->setCallback([layer](kite::MenuItem* item) { layer->callbackMainMenu(item); });
    menu->addItem(exit);

    // An item of 50 x 50 points with only a size and a callback; nothing on the page marks it.
    auto hidden =
        kite::MenuItem::create({50, 50}, [layer](kite::MenuItem* item) { layer->callbackSecretMenu(item); });
    hidden->setPosition(0.5f * w, 0.5f * h);
    menu->addItem(hidden);

    auto service = labelledButton(layer, 1, "SERVICE", MenuStyle::kIconBlue, {0.5f * w, 0.1f * h});
    service->setCallback([layer](kite::MenuItem* item) { layer->callbackService(item); });
    menu->addItem(service);

    // Nothing else leads to the change list.
    auto whatsNew = labelledButton(layer, 0, "WHAT'S NEW", MenuStyle::kWhite, {0.82f * w, 0.1f * h});
    // Needs no navigator: the event alone carries the request, so the lambda captures nothing.
    whatsNew->setCallback(
        [](kite::MenuItem*) { kite::EventDispatcher::instance().post(GameEvents::EVENT_SHOW_WHATS_NEW); });
    menu->addItem(whatsNew);
    page->addChild(menu, 200);
}
