#include "menus/FinalStandings.h"

#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "menus/SinglePageNewJump.h"
#include "scene/Jumper.h"

#include <algorithm>
#include <vector>

namespace {
// Across the page, as fractions of the width: names end at kNameX, the head, the total, then one
// cell a round from kCellsX; fewer rounds move the whole block right so that it stays centred.
constexpr float kNameX = 0.19f;
constexpr float kNameWidth = 0.17f;
constexpr float kHeadX = 0.23f;
constexpr float kTotalX = 0.27f;
constexpr float kCellsX = 0.35f;
constexpr float kCellWidth = 0.043f;
// The round numbers sit this far over the first row, as a fraction of the height.
constexpr float kHeaderRise = 0.065f;
// Heads at the game's UI scale are taller than the rows' spacing (0.08 of the height, with the
// pompoms): at this share of it neighbours keep clear of each other.
constexpr float kHeadScale = 0.78f;
} // namespace

void FinalStandings::addHead(PageNavigator* layer, int player, float x, float y, bool marked, bool current) {
    GameManager* manager = GameManager::getInstance();
    kite::Node* page = layer->_pageLayer.get();
    const float scale = manager->get_uiScale();
    auto circle = kite::Sprite::createWithFrameName("menu_circle_white.png");
    circle->setScale(0.6f * scale);
    circle->setColor(marked ? MenuStyle::kGreen : current ? MenuStyle::kBarGrey : MenuStyle::kPaleBlue);
    circle->setPosition(x, y);
    page->addChild(circle, 201);

    auto head = kite::Sprite::createWithFrameName(
        manager->get_jumper()->getTextureName(player, ITEM_TYPE_HEAD, ITEM_WORN, "front_look"));
    head->setScale(kHeadScale * scale);
    head->setPosition(x, y);
    page->addChild(head, 202);
}

void FinalStandings::add(PageNavigator* layer) {
    GameManager* manager = GameManager::getInstance();
    kite::Node* page = layer->_pageLayer.get();
    const float w = layer->_width;
    const float h = layer->_height;
    const int players = manager->get_nrOfPlayers();
    const int rounds = std::clamp(manager->get_nrOfRounds(), 1, GameManager::kMaxRounds);
    const std::vector<StandingsRow> rows = manager->getJumpers(-1);
    if (rows.empty()) {
        return;
    }
    const float shift = 0.5f * static_cast<float>(GameManager::kMaxRounds - rounds) * kCellWidth * w;
    auto cellX = [&](int round) {
        return (kCellsX + (static_cast<float>(round) + 0.5f) * kCellWidth) * w + shift;
    };
    // The rows come best first.
    const float best = rows.front().get_totalPoints();

    const float top = SinglePageNewJump::rowY(0, players) * h + kHeaderRise * h;
    MenuStyle::addLabel(page, "M / PTS", MenuStyle::kRegular, 8, MenuStyle::kMidGrey, 201,
                        {kNameX * w + shift, top}, {1, 0.5f});
    MenuStyle::addLabel(page, "TOTAL", MenuStyle::kBold, 8, MenuStyle::kMidGrey, 201,
                        {kTotalX * w + shift, top}, {0, 0.5f});
    for (int r = 0; r < rounds; ++r) {
        MenuStyle::addLabel(page, MenuStyle::format("%i", r + 1), MenuStyle::kBold, 8, MenuStyle::kMidGrey,
                            201, {cellX(r), top});
    }

    for (size_t i = 0; i < rows.size(); ++i) {
        const StandingsRow& row = rows[i];
        const int player = row.get_playerIndex();
        const float y = SinglePageNewJump::rowY(static_cast<int>(i), players) * h;
        const bool winner = players > 1 && row.get_totalPoints() >= best;
        const kite::Color3 text = winner ? MenuStyle::kGreen : MenuStyle::kMidGrey;
        addHead(layer, players == 1 ? -1 : player, kHeadX * w + shift, y, winner, false);
        kite::Label* name = MenuStyle::addLabel(page, manager->shownName(player),
                                                winner ? MenuStyle::kBold : MenuStyle::kRegular, 12, text,
                                                201, {kNameX * w + shift, y}, {1, 0.5f});
        MenuStyle::fitWidth(name, kNameWidth * w);
        MenuStyle::addLabel(page, MenuStyle::format("%2.1f", row.get_totalPoints()), MenuStyle::kBold, 12,
                            text, 201, {kTotalX * w + shift, y}, {0, 0.5f});
        for (int r = 0; r < rounds; ++r) {
            const bool fell = !manager->get_valid(player, r) && manager->get_distance(player, r) > 0;
            MenuStyle::addLabel(page,
                                MenuStyle::format("%.1f\n%.1f", manager->get_distance(player, r),
                                                  manager->get_points(player, r)),
                                MenuStyle::kRegular, 8, fell ? MenuStyle::kRed : MenuStyle::kMidGrey, 201,
                                {cellX(r), y});
        }
    }
}
