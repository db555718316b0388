#include "menus/SinglePageStatistics.h"

#include "core/JumpSiteType.h"
#include "core/Scores.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "platform/MyGameBridge.h"
#include "platform/PlatformTexts.h"

namespace {
struct Column {
    float buttonX;
    float textX;
    const char* header;
};

struct Row {
    float captionY;
    float valueY;
    float buttonY;
};

struct Cell {
    int column;
    int row;
    const char* caption;
    int slot;
    const char* format;
    int rounds;
};

constexpr Column kColumns[] = {
    {0.10f, 0.15f, nullptr}, {0.40f, 0.45f, "SINGLE GAME"}, {0.70f, 0.75f, "5 CONSEC. DAYS"}};
constexpr Row kRows[] = {
    {0.67f, 0.60f, 0.66f}, {0.52f, 0.45f, 0.51f}, {0.37f, 0.30f, 0.36f}, {0.22f, 0.15f, 0.21f}};

// In the order they are built: the single games, the five-day sums, then distance and experience.
constexpr Cell kCells[] = {
    {1, 0, "1 ROUND", GameCenterData::BEST_SINGLE_JUMP, "POS: %i\nPTS: %s", 1},
    {1, 1, "2 ROUNDS", GameCenterData::BEST_TWO_ROUNDS, "POS: %i\nPTS: %s", 2},
    {1, 2, "5 ROUNDS", GameCenterData::BEST_FIVE_ROUNDS, "POS: %i\nPTS: %s", 5},
    {1, 3, "10 ROUNDS", GameCenterData::BEST_TEN_ROUNDS, "POS: %i\nPTS: %s", 10},
    {2, 0, "1 ROUND", GameCenterData::FIVE_DAYS_SINGLE_JUMP, "POS: %i\nPTS: %s", 1},
    {2, 1, "2 ROUNDS", GameCenterData::FIVE_DAYS_TWO_ROUNDS, "POS: %i\nPTS: %s", 2},
    {2, 2, "5 ROUNDS", GameCenterData::FIVE_DAYS_FIVE_ROUNDS, "POS: %i\nPTS: %s", 5},
    {2, 3, "10 ROUNDS", GameCenterData::FIVE_DAYS_TEN_ROUNDS, "POS: %i\nPTS: %s", 10},
    {0, 0, "DISTANCE", GameCenterData::LONGEST_JUMP, "POS: %i\nDST: %s", 0},
    {0, 1, "EXPERIENCE", GameCenterData::EXPERIENCE, "POS: %i\nXP: %s", 0},
};

constexpr const char* kNoData = "... \n ";

// The other hills' bests under distance and experience, two hills a cell, larger first.
struct HillCell {
    int row;
    const char* caption;
    jumpSiteType_Def hills[2];
};
constexpr HillCell kHillCells[] = {
    {2, "HILLS L & M", {JUMP_SITE_L, JUMP_SITE_M}},
    {3, "HILLS S & XS", {JUMP_SITE_S, JUMP_SITE_XS}},
};

std::string hillBestLine(const GameManager& game, jumpSiteType_Def hill) {
    const float best = game.get_hillBest(hill);
    return best > 0 ? MenuStyle::format("%s: %.2f m", kJumpSiteNames[hill], best)
                    : MenuStyle::format("%s: ...", kJumpSiteNames[hill]);
}

// Without the phone's leaderboards, the player's own records from the saved progress.
std::string ownRecord(const GameManager& game, const Cell& cell) {
    const Scores* scores = game.get_scores();
    float value = Scores::kNoScore;
    const char* format = "YOURS\nPTS: %.2f";
    switch (cell.slot) {
    case GameCenterData::LONGEST_JUMP:
        value = game.get_maxDistance() > 0 ? game.get_maxDistance() : Scores::kNoScore;
        format = "YOURS\nDST: %.2f m";
        break;
    case GameCenterData::EXPERIENCE:
        return MenuStyle::format("YOURS\nXP: %i", game.get_experience());
    case GameCenterData::BEST_SINGLE_JUMP:
    case GameCenterData::BEST_TWO_ROUNDS:
    case GameCenterData::BEST_FIVE_ROUNDS:
    case GameCenterData::BEST_TEN_ROUNDS:
        value = scores->bestScore(cell.rounds);
        break;
    default:
        value = scores->bestFiveDays(cell.rounds);
        break;
    }
    return value > Scores::kNoScore ? MenuStyle::format(format, value) : kNoData;
}
} // namespace

void SinglePageStatistics::show(PageNavigator* layer) {
    MyGameBridge* bridge = MyGameBridge::shared();
    // Showing the page again (fresh ranks arrived) neither fetches again nor forgets where it came from.
    if (layer->_currentPage != pageStatistics) {
        layer->_previousPage = layer->_currentPage;
        bridge->data.fetchDataFromGameCenter();
    }
    bridge->gameCenterAuthenticate();
    layer->_currentPage = pageStatistics;

    kite::Node* page = layer->_pageLayer.get();
    const float w = layer->_width;
    const float h = layer->_height;
    const float m = layer->_unit;
    MenuStyle::addLabel(page, "STATISTICS", MenuStyle::kBold, 22, MenuStyle::kGreen, 201, {0.5f * w, h - m});
    MenuStyle::addLabel(page, "CAN YOU HANDLE THE TRUTH?", MenuStyle::kRegular, 12, MenuStyle::kMidGrey, 201,
                        {0.5f * w, 0.85f * h});

    auto menu = kite::Menu::create();
    auto exit = layer->createMenuItem(page, "menu_exit.png", w - m, h - m);
    const bool fromClassic = layer->_previousPage == pageClassic;
    exit->setCallback([layer, fromClassic](kite::MenuItem* item) {
        fromClassic ? layer->callbackClassic(item) : layer->callbackMainMenu(item);
    });
    menu->addItem(exit);
    page->addChild(menu, 200);

    int column = -1;
    for (const Cell& cell : kCells) {
        const Column& col = kColumns[cell.column];
        const Row& row = kRows[cell.row];
        if (cell.column != column && col.header != nullptr) {
            MenuStyle::addLabel(page, col.header, MenuStyle::kBold, 12, MenuStyle::kDarkGrey, 201,
                                {col.buttonX * w, 0.75f * h}, {0, 0}, kite::TextAlign::Left);
        }
        column = cell.column;

        const char* id = GameCenterData::leaderboardId(cell.slot);
        auto button = kite::MenuItemSprite::create(
            kite::Sprite::createWithFrameName("menu_game_center_small.png"), nullptr, nullptr,
            [layer, id](kite::MenuItem* item) { layer->callbackLeaderboards(item, id); });
        button->setPosition(col.buttonX * w, row.buttonY * h);
        menu->addItem(button);

        MenuStyle::addLabel(page, cell.caption, MenuStyle::kBold, 12, MenuStyle::kDarkGrey, 201,
                            {col.textX * w, row.captionY * h}, {0, 0}, kite::TextAlign::Left);
        const GCScore& score = bridge->data.scores[cell.slot];
        const std::string value = score.isSet
                                      ? MenuStyle::format(cell.format, score.rank, score.formattedValue)
                                  : PlatformTexts::onPhone() ? kNoData
                                                             : ownRecord(*GameManager::getInstance(), cell);
        MenuStyle::addLabel(page, value, MenuStyle::kRegular, 10, MenuStyle::kDarkGrey, 201,
                            {col.textX * w, row.valueY * h}, {0, 0}, kite::TextAlign::Left);
    }
    if (PlatformTexts::onPhone()) {
        return;
    }
    const GameManager& game = *GameManager::getInstance();
    for (const HillCell& cell : kHillCells) {
        const Row& row = kRows[cell.row];
        const float x = kColumns[0].textX * w;
        MenuStyle::addLabel(page, cell.caption, MenuStyle::kBold, 12, MenuStyle::kDarkGrey, 201,
                            {x, row.captionY * h}, {0, 0}, kite::TextAlign::Left);
        MenuStyle::addLabel(page,
                            hillBestLine(game, cell.hills[0]) + "\n" + hillBestLine(game, cell.hills[1]),
                            MenuStyle::kRegular, 10, MenuStyle::kDarkGrey, 201, {x, row.valueY * h}, {0, 0},
                            kite::TextAlign::Left);
    }
}
