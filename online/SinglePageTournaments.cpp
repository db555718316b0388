/*
 * Builds the tournaments page: a title, a row of buttons along the top, then the tournament list
 * and the panel of the selected tournament. The buttons' callbacks hand control back to the
 * PageNavigator, which also holds the page layer, the selection and the show-closed switch;
 * nothing is stored here. Once the widgets stand, show asks the server for news and takes a
 * refusal notice and the tournaments from the manager.
 */
#include "online/SinglePageTournaments.h"

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/PageMessage.h"
#include "menus/PageNavigator.h"
#include "online/TournamentsManager.h"
#include "online/WebApiBrain.h"

namespace {
// In seconds: the age limit that show hands to whatIsNewIfOlderThan.
constexpr int64_t kFreshAnswerSeconds = 60;
}

void SinglePageTournaments::addTitle(PageNavigator* layer) {
    MenuStyle::addLabel(layer->_pageLayer.get(), "TOURNAMENTS", MenuStyle::kBold, 22, MenuStyle::kGreen, 201,
                        {0.5f * layer->_width, layer->_height - layer->_unit});
}

void SinglePageTournaments::show(PageNavigator* layer) {
    layer->_currentPage = pageTournaments;
    kite::Node* page = layer->_pageLayer.get();
    const float w = layer->_width;
    const float h = layer->_height;
    const float m = layer->_unit;
    const float scale = GameManager::getInstance()->get_uiScale();
    addTitle(layer);

    auto menu = kite::Menu::create();
    page->addChild(menu, 200);
    auto exit = layer->createMenuItem(page, "menu_exit.png", w - m, h - m);
    layer->setBackButton(exit);
    exit->setCallback([layer](kite::MenuItem* item) { layer->callbackMainMenu(item); });
    menu->addItem(exit);
    // The scaled exit width spaces the neighbouring buttons. With w 1000, m 40 and a scaled width
    // of 60, the profile button sits at x = 1000 - 40 - 90 = 870 and the web list's button at 40 +
    // 90 = 130.
    const float exitWidth = exit->getContentSize().width * scale;
    auto profile = layer->createMenuItem(page, "menu_user_profile.png", w - m - 1.5f * exitWidth, h - m);
    profile->setCallback([layer](kite::MenuItem* item) { layer->callbackEditProfile(item); });
    menu->addItem(profile);

    auto info = layer->createMenuItem(page, "menu_info.png", m, h - m);
    info->setCallback([layer](kite::MenuItem* item) { layer->callbackTournamentsInfo(item); });
    menu->addItem(info);
    // The web list's button carries the cup at half size.
    const kite::Vec2 webAt{m + 1.5f * exitWidth, h - m};
    auto web = layer->createMenuItemBlue();
    web->setPosition(webAt);
    web->setScale(scale);
    web->setCallback([layer](kite::MenuItem* item) { layer->callbackShowTournamentsList(item); });
    menu->addItem(web);
    // The cup is a plain sprite on the page, not a menu item; the blue button at the same point
    // carries the callback.
    auto cup = kite::Sprite::createWithFrameName("menu_tournaments.png");
    cup->setPosition(webAt);
    cup->setScale(scale / 2);
    cup->setColor(MenuStyle::kIconBlue);
    page->addChild(cup, PageNavigator::kIconOrder);

    layer->updateTournamentList(page);
    // Tournaments added while the game runs show without waiting for the long poll.
    WebApiBrain::getInstance()->whatIsNewIfOlderThan(kFreshAnswerSeconds);
    TournamentsManager* manager = GameManager::getInstance()->get_tournamentsManager();
    if (manager != nullptr) {
        const std::string refused = manager->takeRefusalNotice();
        if (!refused.empty()) {
            PageMessage::show(page, refused, {w, h}, 0.5f, 6.0f);
        }
    }
    // The list is brought up to date before the panel, and standings are requested last, for the
    // tournament selected by then. There may be none, hence the null test.
    if (manager != nullptr && !manager->tournaments(layer->_showClosed).empty()) {
        layer->updateTournamentList(page);
        layer->updateCurrentTournamentPanel(page);
        if (layer->_selectedTournament != nullptr) {
            manager->updateStandings(*layer->_selectedTournament);
        }
    }
}
