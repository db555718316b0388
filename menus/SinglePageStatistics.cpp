#include "menus/SinglePageStatistics.h"

#include "core/JumpSiteType.h"
#include "core/Scores.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/OnlinePages.h"
#include "menus/OwnRecords.h"
#include "menus/PageNavigator.h"
#include "platform/MyGameBridge.h"
#include "platform/PlatformTexts.h"

#include <array>
#include <optional>
#include <string>

namespace {
// Fractions of the window width. The header is null for a column without a heading.
struct Column {
    float buttonX;
    float textX;
    const char* header;
};

// Fractions of the window height for one entry: the value stands 0.07 below its caption, the
// button 0.01 below it.
struct Row {
    float captionY;
    float valueY;
    float buttonY;
};

// The column and row are indices into kColumns and kRows, and slot is an index into the bridge's
// scores. The format must take the rank as %i first and the value as %s second.
struct Cell {
    int column;
    int row;
    const char* caption;
    int slot;
    const char* format;
};

constexpr Column kColumns[] = {
    {0.10f, 0.15f, nullptr}, {0.40f, 0.45f, "SINGLE GAME"}, {0.70f, 0.75f, "5 CONSEC. DAYS"}};
constexpr Row kRows[] = {
    {0.67f, 0.60f, 0.66f}, {0.52f, 0.45f, 0.51f}, {0.37f, 0.30f, 0.36f}, {0.22f, 0.15f, 0.21f}};

// In the order they are built: the single games, the five-day sums, then distance and experience.
constexpr Cell kCells[] = {
    {1, 0, "1 ROUND", GameCenterData::BEST_SINGLE_JUMP, "POS: %i\nPTS: %s"},
    {1, 1, "2 ROUNDS", GameCenterData::BEST_TWO_ROUNDS, "POS: %i\nPTS: %s"},
    {1, 2, "5 ROUNDS", GameCenterData::BEST_FIVE_ROUNDS, "POS: %i\nPTS: %s"},
    {1, 3, "10 ROUNDS", GameCenterData::BEST_TEN_ROUNDS, "POS: %i\nPTS: %s"},
    {2, 0, "1 ROUND", GameCenterData::FIVE_DAYS_SINGLE_JUMP, "POS: %i\nPTS: %s"},
    {2, 1, "2 ROUNDS", GameCenterData::FIVE_DAYS_TWO_ROUNDS, "POS: %i\nPTS: %s"},
    {2, 2, "5 ROUNDS", GameCenterData::FIVE_DAYS_FIVE_ROUNDS, "POS: %i\nPTS: %s"},
    {2, 3, "10 ROUNDS", GameCenterData::FIVE_DAYS_TEN_ROUNDS, "POS: %i\nPTS: %s"},
    {0, 0, "DISTANCE", GameCenterData::LONGEST_JUMP, "POS: %i\nDST: %s"},
    {0, 1, "EXPERIENCE", GameCenterData::EXPERIENCE, "POS: %i\nXP: %s"},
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
    const std::optional<float> value = OwnRecords::value(game, cell.slot);
    if (!value) {
        return kNoData;
    }
    switch (cell.slot) {
    case GameCenterData::LONGEST_JUMP:
        return MenuStyle::format("YOURS\nDST: %.2f m", *value);
    case GameCenterData::EXPERIENCE:
        return MenuStyle::format("YOURS\nXP: %i", game.get_experience());
    default:
        return MenuStyle::format("YOURS\nPTS: %.2f", *value);
    }
}

// The board's name on its panel: the cell's caption under its column's header.
std::string boardTitle(const Column& column, const Cell& cell) {
    return column.header != nullptr ? std::string(column.header) + ": " + cell.caption : cell.caption;
}

// A cell's value label, found again when the server tells the place.
constexpr int kValueTag = 610;

const Cell* cellOf(int slot) {
    for (const Cell& cell : kCells) {
        if (cell.slot == slot) {
            return &cell;
        }
    }
    return nullptr;
}

// The player's place and best value on a server's board, in the cell's own format.
std::string placeText(const Cell& cell, const BoardAnswer& answer) {
    const std::string value =
        cell.slot == GameCenterData::LONGEST_JUMP ? MenuStyle::format("%.2f m", answer.value / 100.0)
        : cell.slot == GameCenterData::EXPERIENCE ? std::to_string(answer.value)
                                                  : MenuStyle::format("%.2f", answer.value / 100.0);
    return MenuStyle::format(cell.format, answer.place + 1, value.c_str());
}

// What the server's boards answered since the page was entered: a page laid out again (a new window
// size, fresh ranks) shows the places told without asking again, and asks on where a round of
// questions stopped early (a board's panel asked meanwhile, the server did not answer).
struct Places {
    std::array<std::optional<std::string>, GameCenterData::SLOT_COUNT> told;
    std::array<bool, GameCenterData::SLOT_COUNT> answered{};
    // The round under way, if asking: an answer to an older round is not followed up.
    int round = 0;
    bool asking = false;
};
Places places;

// Asks the server's boards one after the other, from slot on, for the player's place, each shown in
// its cell as it comes, while the page is shown.
void askPlaces(OnlinePages& online, PageNavigator* layer, int slot, const std::string& secret, int round) {
    places.asking = true;
    std::weak_ptr<kite::Node> alive = layer->asNode()->ptr();
    online.askPlace(slot, secret, [&online, layer, alive, slot, secret, round](const BoardAnswer& answer) {
        if (round != places.round) {
            return;
        }
        if (alive.expired() || layer->_currentPage != pageStatistics || !answer.ok || answer.board != slot) {
            places.asking = false;
            return;
        }
        places.answered[slot] = true;
        const Cell* cell = cellOf(slot);
        if (cell != nullptr && answer.place >= 0) {
            places.told[slot] = placeText(*cell, answer);
            if (auto* label =
                    dynamic_cast<kite::Label*>(layer->_pageLayer->getChildByTag(kValueTag + slot))) {
                label->setString(*places.told[slot]);
            }
        }
        if (slot + 1 < GameCenterData::SLOT_COUNT) {
            askPlaces(online, layer, slot + 1, secret, round);
        } else {
            places.asking = false;
        }
    });
}

// On entering, a new round from the first board; laid out again, the boards not answered yet, unless
// a round is under way.
void askForPlaces(OnlinePages& online, PageNavigator* layer, const std::string& secret, bool entering) {
    if (entering) {
        places = Places{{}, {}, places.round + 1, false};
    } else if (places.asking) {
        return;
    }
    for (int slot = 0; slot < GameCenterData::SLOT_COUNT; ++slot) {
        if (!places.answered[slot]) {
            askPlaces(online, layer, slot, secret, places.round);
            return;
        }
    }
}

// The server's boards get the records the game kept before it reported to them, or while it could not.
void reportOwnRecords(GameManager& game) {
    OnlineServices* online = game.get_online();
    if (online == nullptr) {
        return;
    }
    for (const Cell& cell : kCells) {
        if (cell.slot == GameCenterData::LONGEST_JUMP) {
            // The server ranks a distance only with the record that flies it.
            if (const std::optional<RecordValue> longest = OwnRecords::longestRecordedJump()) {
                online->noteRecord(longest->board, longest->value, longest->replay);
            }
        } else if (const std::optional<int> value = OwnRecords::reported(game, cell.slot)) {
            online->noteRecord(cell.slot, *value, "");
        }
    }
}
} // namespace

void SinglePageStatistics::show(PageNavigator* layer) {
    MyGameBridge* bridge = MyGameBridge::shared();
    // Showing the page again (fresh ranks arrived, a new window size) neither fetches, reports nor asks
    // again, nor forgets where it came from.
    const bool entering = layer->_currentPage != pageStatistics;
    if (entering) {
        layer->_previousPage = layer->_currentPage;
        bridge->data.fetchDataFromGameCenter();
    }
    bridge->gameCenterAuthenticate();
    layer->_currentPage = pageStatistics;
    const bool onPhone = PlatformTexts::onPhone();
    GameManager* game = GameManager::getInstance();
    if (entering && !onPhone) {
        reportOwnRecords(*game);
    }

    kite::Node* page = layer->_pageLayer.get();
    const float w = layer->_width;
    const float h = layer->_height;
    const float m = layer->_unit;
    MenuStyle::addLabel(page, "STATISTICS", MenuStyle::kBold, 22, MenuStyle::kGreen, 201, {0.5f * w, h - m});
    MenuStyle::addLabel(page, "CAN YOU HANDLE THE TRUTH?", MenuStyle::kRegular, 12, MenuStyle::kMidGrey, 201,
                        {0.5f * w, 0.85f * h});

    auto menu = kite::Menu::create();
    auto exit = layer->createMenuItem(page, "menu_exit.png", w - m, h - m);
    layer->setBackButton(exit);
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
        const int slot = cell.slot;
        const std::string title = boardTitle(col, cell);
        // The phone opens its leaderboard service's view; elsewhere the game server's board.
        auto button = kite::MenuItemSprite::create(
            kite::Sprite::createWithFrameName("menu_game_center_small.png"), nullptr, nullptr,
            [layer, id, slot, title, onPhone](kite::MenuItem* item) {
                if (onPhone) {
                    layer->callbackLeaderboards(item, id);
                } else if (OnlinePages* online = OnlinePages::get()) {
                    online->showRecordBoard(layer, slot, title);
                }
            });
        button->setPosition(col.buttonX * w, row.buttonY * h);
        menu->addItem(button);

        MenuStyle::addLabel(page, cell.caption, MenuStyle::kBold, 12, MenuStyle::kDarkGrey, 201,
                            {col.textX * w, row.captionY * h}, {0, 0}, kite::TextAlign::Left);
        const GCScore& score = bridge->data.scores[cell.slot];
        const std::string value = score.isSet
                                      ? MenuStyle::format(cell.format, score.rank, score.formattedValue)
                                  : onPhone                ? kNoData
                                  : places.told[cell.slot] ? *places.told[cell.slot]
                                                           : ownRecord(*game, cell);
        MenuStyle::addLabel(page, value, MenuStyle::kRegular, 10, MenuStyle::kDarkGrey, 201,
                            {col.textX * w, row.valueY * h}, {0, 0}, kite::TextAlign::Left)
            ->setTag(kValueTag + cell.slot);
    }
    if (OnlinePages* online = OnlinePages::get(); !onPhone && online != nullptr) {
        if (const std::optional<std::string> secret = online->boardSecret()) {
            askForPlaces(*online, layer, *secret, entering);
        }
    }
    if (onPhone) {
        return;
    }
    for (const HillCell& cell : kHillCells) {
        const Row& row = kRows[cell.row];
        const float x = kColumns[0].textX * w;
        MenuStyle::addLabel(page, cell.caption, MenuStyle::kBold, 12, MenuStyle::kDarkGrey, 201,
                            {x, row.captionY * h}, {0, 0}, kite::TextAlign::Left);
        MenuStyle::addLabel(page,
                            hillBestLine(*game, cell.hills[0]) + "\n" + hillBestLine(*game, cell.hills[1]),
                            MenuStyle::kRegular, 10, MenuStyle::kDarkGrey, 201, {x, row.valueY * h}, {0, 0},
                            kite::TextAlign::Left);
    }
}
