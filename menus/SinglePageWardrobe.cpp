/*
 * Lays out the wardrobe from two choices kept in GameManager, the player and the item page, so
 * nothing chosen is lost when the page is built again. A tab stores its new choice and rebuilds,
 * and show reads it back. Picking an item ends in callbackItemChange, which wears an owned item by
 * refreshing only the description and the mannequin, or buys one and has the whole page built
 * anew. show tells a rebuild from a fresh entry by _currentPage already being pageWardrobe.
 */
#include "menus/SinglePageWardrobe.h"

#include "engine/Menu.h"
#include "game/GameManager.h"
#include "menus/ChoiceRow.h"
#include "menus/MenuStyle.h"
#include "menus/PageMessage.h"
#include "menus/PageNavigator.h"
#include "menus/PlayerNameBox.h"
#include "menus/WardrobeItemButton.h"
#include "platform/PlatformTexts.h"
#include "wardrobe/Mannequin.h"
#include "wardrobe/WardrobeItem.h"

namespace {
// The credit line keeps clear of the title above it and of the first row of items below.
constexpr float kCreditY = 0.83f;
// One page of items. The grid builds all eight places, so a shorter list would leave zero-valued
// ids that still get a button.
struct Shelf {
    const char* title;
    // Used for building the buttons only; what a picked item replaces on the player follows from
    // the kind in its own WardrobeItem.
    itemType_Def kind;
    // Top row, then bottom row, left to right.
    itemId_Def items[8];
};

// Not every item of the catalogue is on a shelf: some can only be worn when a stored setting names them.
const Shelf kShelves[] = {
    {"HOT SHOTS",
     ITEM_TYPE_HEAD,
     {ITEM_HEAD_ROOKIE, ITEM_HEAD_DRIFTER, ITEM_HEAD_PILOT, ITEM_HEAD_DIVER, ITEM_HEAD_HAWK, ITEM_HEAD_BANDIT,
      ITEM_HEAD_FALCON, ITEM_HEAD_SPARROW}},
    {"FLYING LEGENDS",
     ITEM_TYPE_HEAD,
     {ITEM_HEAD_METEOR, ITEM_HEAD_THUNDER, ITEM_HEAD_NORTHWIND, ITEM_HEAD_GLIMMER, ITEM_HEAD_WILDCAT,
      ITEM_HEAD_SPRINGER, ITEM_HEAD_EVERGREEN, ITEM_HEAD_SKYLARK}},
    {"EXHIBITION",
     ITEM_TYPE_HEAD,
     {ITEM_HEAD_MAMMOTH, ITEM_HEAD_LONGBEARD, ITEM_HEAD_REAPER, ITEM_HEAD_NOMAD, ITEM_HEAD_GROOVE,
      ITEM_HEAD_CAPTAIN, ITEM_HEAD_MUSCLES, ITEM_HEAD_MASKED}},
    {"JUMP SKIS",
     ITEM_TYPE_SKIS,
     {ITEM_SKIS_GREEN, ITEM_SKIS_BLUE, ITEM_SKIS_YELLOW, ITEM_SKIS_RED, ITEM_SKIS_CYAN, ITEM_SKIS_GRAY,
      ITEM_SKIS_BLACK, ITEM_SKIS_PINK}},
    {"JUMP SUITS",
     ITEM_TYPE_SUIT,
     {ITEM_SUIT_STANDARD, ITEM_SUIT_BLUE_SNOW, ITEM_SUIT_YELLOW_ENVY, ITEM_SUIT_GREEN_DEMON,
      ITEM_SUIT_BLACK_MAMBA, ITEM_SUIT_FERRARI_POLKA, ITEM_SUIT_RETRO_ORANGE, ITEM_SUIT_PINK_DELIGHT}},
};
// Counted from the table, but the page tabs are not: a further shelf also needs its number in
// kPages of generateWardrobePagesMenu.
constexpr int kShelfCount = sizeof kShelves / sizeof kShelves[0];

// Pages count from 1 and the table from 0: page 1 gives kShelves[0], page 5 gives kShelves[4],
// while 0 or 6 gives null, which the caller has to check.
const Shelf* shelf(int page) {
    return page >= 1 && page <= kShelfCount ? &kShelves[page - 1] : nullptr;
}

// Takes the player from GameManager at each call, so a change of clothes must be stored there
// before this runs.
void showMannequin(PageNavigator* layer) {
    Mannequin::showMannequin(layer->_pageLayer.get(), GameManager::getInstance()->get_wardrobePlayer(),
                             0.15f * layer->_width, 0.4f * layer->_height);
}

void rebuild(PageNavigator* layer) {
    layer->onShowNavigation(pageWardrobe, false, false);
}
} // namespace

void SinglePageWardrobe::show(PageNavigator* layer) {
    // A rebuild keeps the page it was opened from, so that the exit still leads back there.
    if (layer->_currentPage != pageWardrobe) {
        layer->_previousPage = layer->_currentPage;
    }
    // Set only after the check above. Done earlier, every entry would pass for a rebuild and the
    // page to return to would never be noted.
    layer->_currentPage = pageWardrobe;
    GameManager* game = GameManager::getInstance();
    kite::Node* page = layer->_pageLayer.get();
    const float w = layer->_width;
    const float h = layer->_height;
    const float u = layer->_unit;

    MenuStyle::addLabel(page, "WARDROBE", MenuStyle::kBold, 22, MenuStyle::kGreen, 201, {0.5f * w, h - u});
    MenuStyle::addLabel(page, MenuStyle::format("CREDIT: %i ©", game->get_money()), MenuStyle::kRegular, 12,
                        MenuStyle::kDarkGrey, 201, {0.5f * w, kCreditY * h});

    auto menu = kite::Menu::create();
    auto exit = layer->createMenuItem(page, "menu_exit.png", w - u, h - u);
    layer->setBackButton(exit);
    // Only the classic page is returned to as such; any other previous page leads to the main
    // menu.
    if (layer->_previousPage == pageClassic) {
        exit->setCallback([layer](kite::MenuItem* item) { layer->callbackClassic(item); });
    } else {
        exit->setCallback([layer](kite::MenuItem* item) { layer->callbackMainMenu(item); });
    }
    menu->addItem(exit);
    // The menu joins the page before the item buttons exist; they are handed the same menu further
    // down.
    page->addChild(menu, 200);

    generateWardrobePagesMenu(layer);
    // The box is made for one player, so switching players relies on the rebuild to get a box for
    // the new one.
    auto name = PlayerNameBox::create(game->get_wardrobePlayer(), 0.26f * w);
    name->setAnchorPoint({0.5f, 0.5f});
    name->setPosition(0.16f * w, 0.35f * h);
    page->addChild(name, 201, PlayerNameBox::kTag);
    generateWardrobePlayersMenu(layer, 0.25f * h);

    const Shelf* items = shelf(game->get_wardrobePage());
    if (items != nullptr) {
        static const float kColumns[] = {0.40f, 0.56f, 0.72f, 0.88f};
        auto onPick = [layer](kite::MenuItem* item, itemId_Def id) { callbackItemChange(layer, item, id); };
        // The first four items form the upper row and the rest the lower one: item 5 has 5 % 4 =
        // 1, so it stands in the second column at 0.56 of the width, at height 0.41.
        for (int i = 0; i < 8; ++i) {
            WardrobeItemButton::generateWardrobeItem(page, items->kind, items->items[i], kColumns[i % 4] * w,
                                                     (i < 4 ? 0.66f : 0.41f) * h, game->get_uiScale(),
                                                     menu.get(), onPick);
        }
    }
    MenuStyle::addLabel(page, items != nullptr ? items->title : "", MenuStyle::kBold, 16,
                        MenuStyle::kDarkGrey, 201, {0.6f * w, 0.2f * h});
    showMannequin(layer);
}

void SinglePageWardrobe::generateWardrobePagesMenu(PageNavigator* layer) {
    static const int kPages[] = {1, 2, 3, 4, 5};
    ChoiceRow::build(layer, kPages, GameManager::getInstance()->get_wardrobePage(), 0.6f * layer->_width,
                     0.1f * layer->_height, kTagPagesMenu, kTagPagesNumbers,
                     [layer](kite::MenuItem* item, int page) { callbackWardrobePage(layer, item, page); },
                     {0.08f, 1, 0, {}});
}

// Players count from 0 here, unlike the item pages, and the number goes unchanged to
// callbackWardrobePlayer.
void SinglePageWardrobe::generateWardrobePlayersMenu(PageNavigator* layer, float y) {
    static const int kPlayers[] = {0, 1, 2, 3};
    ChoiceRow::build(
        layer, kPlayers, GameManager::getInstance()->get_wardrobePlayer(), 0.16f * layer->_width, y,
        kTagPlayersMenu, kTagPlayersNumbers,
        [layer](kite::MenuItem* item, int player) { callbackWardrobePlayer(layer, item, player); },
        {0.06f, 0.8f, 1, {}});
}

// The page is stored before the rebuild because show takes the shelf from GameManager, not from an
// argument.
void SinglePageWardrobe::callbackWardrobePage(PageNavigator* layer, kite::MenuItem*, int page) {
    GameManager::getInstance()->set_wardrobePage(page);
    rebuild(layer);
}

void SinglePageWardrobe::callbackWardrobePlayer(PageNavigator* layer, kite::MenuItem*, int player) {
    GameManager::getInstance()->set_wardrobePlayer(player);
    rebuild(layer);
}

// Ownership is tested before money, so an owned item can be worn with no credit at all. Buying
// does not dress the player: the item is only marked owned, and picking it again puts it on.
void SinglePageWardrobe::callbackItemChange(PageNavigator* layer, kite::MenuItem*, itemId_Def id) {
    GameManager* game = GameManager::getInstance();
    const WardrobeItem& item = getItemForTyp(id);
    const kite::Size window{layer->_width, layer->_height};
    if (game->get_shopItem(id)) {
        const int player = game->get_wardrobePlayer();
        switch (item.kind) {
        case ITEM_TYPE_HEAD:
            game->set_heads(player, id);
            break;
        case ITEM_TYPE_SUIT:
            game->set_dresses(player, id);
            break;
        case ITEM_TYPE_SKIS:
            game->set_skis(player, id);
            break;
        }
        // Wearing leaves the grid, the tabs and the credit line as they are, since none of them
        // depends on what the player has on.
        showDescription(layer, item.description);
        // Comes after the setters above, so that the mannequin is drawn with the new item.
        showMannequin(layer);
    } else if (game->get_money() < item.price) {
        PageMessage::show(layer->_pageLayer.get(), PlatformTexts::notEnoughMoney(), window);
    } else {
        // Reached when the money covers the price, an exact match included: with a credit of 300,
        // an item at 300 is bought and leaves 0.
        game->add_money(-item.price);
        game->set_shopItem(id, true);
        // The page is rebuilt at once, so that the item shows owned and the credit line the money left.
        layer->callbackWardrobe(nullptr);
        // Shown after the rebuild and on the page layer read afresh, so that the message lands on
        // the new page and not on the one just replaced.
        PageMessage::show(layer->_pageLayer.get(), kEnjoyNewItem, window);
    }
    game->saveSettings();
}

void SinglePageWardrobe::showDescription(PageNavigator* layer, const std::string& text) {
    kite::Node* page = layer->_pageLayer.get();
    // The old text has to go first, or the new one would be written over it; the tag set below is
    // what lets the next call find this label.
    page->removeChildByTag(kTagDescription);
    kite::Label* label = MenuStyle::addLabel(page, text, MenuStyle::kRegular, 12, MenuStyle::kDarkGrey, 201,
                                             {0.15f * layer->_width, 0.18f * layer->_height}, {0.5f, 1});
    label->setTag(kTagDescription);
}
