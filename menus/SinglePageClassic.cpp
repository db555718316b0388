#include "menus/SinglePageClassic.h"

#include "engine/Menu.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "scene/UtilsGui.h"
#include "wardrobe/PlayerHeads.h"

void SinglePageClassic::show(PageNavigator* layer) {
    layer->_currentPage = pageClassic;
    kite::Node* page = layer->_pageLayer.get();
    const float w = layer->_width;
    const float h = layer->_height;
    const float u = layer->_unit;

    auto menu = kite::Menu::create();
    auto exit = layer->createMenuItem(page, "menu_exit.png", w - u, h - u);
    exit->setCallback([layer](kite::MenuItem* item) { layer->callbackMainMenu(item); });
    menu->addItem(exit);
    page->addChild(menu, 200);

    MenuStyle::addLabel(page, "SINGLE & HOTSEAT MODE", MenuStyle::kBold, 22, MenuStyle::kGreen, 201,
                        {0.5f * w, h - u});

    auto start = layer->createMenuItemWide();
    start->setPosition(0.5f * w, 0.5f * h);
    start->setScale(GameManager::getInstance()->get_uiScale());
    start->setCallback([layer](kite::MenuItem* item) { layer->callbackStartGame(item); });
    menu->addItem(start);
    layer->setMainButton(start);
    kite::Label* jump = MenuStyle::addLabel(page, "JUMP", MenuStyle::kBold, 18, MenuStyle::kIconBlue, 201,
                                            {0.5f * w, 0.5f * h});
    UtilsGui::blink1(jump);

    MenuStyle::addLabel(page, "PLAYERS", MenuStyle::kBold, 16, MenuStyle::kMidGrey, 201,
                        {0.25f * w, 0.25f * h});
    layer->generatePlayersMenu(0.25f * w, 0.15f * h);
    MenuStyle::addLabel(page, "ROUNDS", MenuStyle::kBold, 16, MenuStyle::kMidGrey, 201,
                        {0.75f * w, 0.25f * h});
    layer->generateRoundsMenu(0.75f * w, 0.15f * h);

    auto statistics = layer->createMenuItem(page, "menu_game_center.png", 0.85f * w, 0.5f * h);
    statistics->setCallback([layer](kite::MenuItem* item) { layer->callbackStatistics(item); });
    menu->addItem(statistics);
    auto wardrobe = layer->createMenuItem(page, "menu_wardrobe.png", 0.15f * w, 0.5f * h);
    wardrobe->setCallback([layer](kite::MenuItem* item) { layer->callbackWardrobe(item); });
    menu->addItem(wardrobe);
    PlayerHeads::drawHeads(page, pageClassic, {w, h});
}
