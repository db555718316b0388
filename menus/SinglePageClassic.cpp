/*
 * Builds the set-up page for a classic game from the game manager's settings and the navigator's
 * button factories. The buttons hand their presses to the navigator, while the hill row is built
 * here and writes its choice straight to the game manager. Heights are shares of the page: the
 * hill row at 0.765, JUMP at 0.5, the saved game's button at 0.355 and the players and rounds rows
 * at 0.15.
 */
#include "menus/SinglePageClassic.h"

#include "core/JumpSiteType.h"
#include "engine/Menu.h"
#include "game/GameManager.h"
#include "menus/ChoiceRow.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "scene/UtilsGui.h"
#include "wardrobe/PlayerHeads.h"

namespace {
// The hill row lies between the title and the heads over "JUMP".
constexpr float kHillY = 0.765f;
// "CONTINUE THE GAME" between "JUMP" and the choice rows.
constexpr float kContinueY = 0.355f;
} // namespace

// Fills the navigator's present page layer and does not clear it, so the caller must provide an
// empty one.
void SinglePageClassic::show(PageNavigator* layer) {
    layer->_currentPage = pageClassic;
    kite::Node* page = layer->_pageLayer.get();
    const float w = layer->_width;
    const float h = layer->_height;
    const float u = layer->_unit;

    auto menu = kite::Menu::create();
    auto exit = layer->createMenuItem(page, "menu_exit.png", w - u, h - u);
    // Registered with the navigator as this page's way back, besides being an ordinary menu item.
    layer->setBackButton(exit);
    exit->setCallback([layer](kite::MenuItem* item) { layer->callbackMainMenu(item); });
    menu->addItem(exit);
    // The menu joins the page early; the items added to it further down still appear, as the page
    // holds this same menu.
    page->addChild(menu, 200);

    MenuStyle::addLabel(page, "SINGLE & HOTSEAT MODE", MenuStyle::kBold, 22, MenuStyle::kGreen, 201,
                        {0.5f * w, h - u});

    auto start = layer->createMenuItemWide();
    start->setPosition(0.5f * w, 0.5f * h);
    start->setScale(GameManager::getInstance()->get_uiScale());
    start->setCallback([layer](kite::MenuItem* item) { layer->callbackStartGame(item); });
    menu->addItem(start);
    // JUMP stays the main button even when a saved game can be continued.
    layer->setMainButton(start);
    kite::Label* jump = MenuStyle::addLabel(page, "JUMP", MenuStyle::kBold, 18, MenuStyle::kIconBlue, 201,
                                            {0.5f * w, 0.5f * h});
    UtilsGui::blink1(jump);

    GameManager* manager = GameManager::getInstance();
    // Without a saved game the space between JUMP and the choice rows stays empty.
    if (manager->get_hasSavedGame()) {
        auto resume = layer->createMenuItemWideSmall(0);
        const kite::Vec2 at{0.5f * w, kContinueY * h};
        resume->setPosition(at);
        resume->setScale(manager->get_uiScale());
        resume->setCallback([layer](kite::MenuItem* item) { layer->callbackContinueGame(item); });
        menu->addItem(resume);
        // The tag sits on the text, which is a child of the page and not of the button, so a
        // search by tag finds the label.
        MenuStyle::addLabel(page, "CONTINUE THE GAME", MenuStyle::kBold, 12, MenuStyle::kWhite, 202, at)
            ->setTag(kTagContinue);
    }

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
    // Anchored at its right edge, so the word ends at 0.265 of the width, left of the row centred
    // at 0.5.
    MenuStyle::addLabel(page, "HILL", MenuStyle::kBold, 16, MenuStyle::kMidGrey, 201,
                        {0.265f * w, kHillY * h}, {1, 0.5f}, kite::TextAlign::Right);
    generateHillMenu(layer, 0.5f * w, kHillY * h);
    PlayerHeads::drawHeads(page, pageClassic, {w, h});
}

void SinglePageClassic::generateHillMenu(PageNavigator* layer, float x, float y) {
    // The values and the names run in parallel: the entry at one index in both arrays must be the
    // same hill, so a change to one needs the same change in the other.
    static const int kChoices[] = {JUMP_SITE_XS, JUMP_SITE_S, JUMP_SITE_M, JUMP_SITE_L, JUMP_SITE_XL};
    static const char* const kNames[] = {kJumpSiteNames[JUMP_SITE_XS], kJumpSiteNames[JUMP_SITE_S],
                                         kJumpSiteNames[JUMP_SITE_M], kJumpSiteNames[JUMP_SITE_L],
                                         kJumpSiteNames[JUMP_SITE_XL]};
    ChoiceRow::Look look;
    look.names = kNames;
    ChoiceRow::build(
        layer, kChoices, GameManager::getInstance()->get_classicHill(), x, y, kTagHillMenu, kTagHillNames,
        [layer, x, y](kite::MenuItem*, int hill) {
            // The hill is stored first, because the rebuilt row reads get_classicHill to mark the
            // choice. The position is captured by value, so each rebuild lands on the same spot
            // under the same tags.
            GameManager::getInstance()->set_classicHill(hill);
            generateHillMenu(layer, x, y);
        },
        look);
}
