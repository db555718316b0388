/*
 * Shows a web page about tournaments inside the game, under the shared title and an exit button
 * that returns to the tournaments page. The address is chosen from the requested page number, the
 * player's nickname and the navigator's selected tournament, and is loaded only if it is not
 * empty.
 */
#include "online/SinglePageWebView.h"

#include "engine/ColorLayer.h"
#include "engine/Menu.h"
#include "engine/WebView.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "online/SinglePageTournaments.h"
#include "online/Tournament.h"
#include "online/User.h"
#include "online/WebAddress.h"

#include <algorithm>

std::string SinglePageWebView::address(PageNavigator* layer, int webPage) {
    const User* user = GameManager::getInstance()->get_user();
    const std::string nickname = user != nullptr ? user->get_nickname() : "";
    const Tournament* t = layer->_selectedTournament;
    // Details need a selected tournament; without one, or for any other page number, the list's
    // address is returned.
    if (webPage == 2 && t != nullptr) {
        // The jump index is -1 before the first jump, so it is raised to 0.
        return WebAddress::tournamentDetails(nickname, t->id(), std::max(0, t->currentJumpIndex()));
    }
    return WebAddress::tournamentsList(nickname);
}

void SinglePageWebView::show(PageNavigator* layer, int webPage) {
    layer->_currentPage = pageWebView;
    kite::Node* page = layer->_pageLayer.get();
    const float w = layer->_width;
    const float h = layer->_height;
    const float m = layer->_unit;
    page->addChild(kite::ColorLayer::create({240, 240, 240, 255}), 101);
    SinglePageTournaments::addTitle(layer);
    auto menu = kite::Menu::create();
    page->addChild(menu, 200);
    auto exit = layer->createMenuItem(page, "menu_exit.png", w - m, h - m);
    layer->setBackButton(exit);
    exit->setCallback([layer](kite::MenuItem* item) { layer->callbackTournaments(item); });
    menu->addItem(exit);

    auto view = kite::WebView::create({w, h - 2 * m});
    // Taken as the view's centre, this point puts the bottom at 0 and the top at h - 2m, leaving a
    // strip of 2m for the title and exit.
    view->setPosition(w / 2, h / 2 - m);
    view->setScalesPageToFit(true);
    page->addChild(view, 303);
    const std::string url = address(layer, webPage);
    if (!url.empty()) {
        view->loadURL(url);
    }
}
