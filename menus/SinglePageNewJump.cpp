/*
 * Shows the page between two jumps and, with the final flag, the standings at the end of a game.
 * Both forms count as the same page to the navigator, and both share the exit, sound, replay and
 * share controls; the middle differs between a get-ready screen with the mannequin and a result
 * with a NEW GAME button. Rows of jumpers are placed through rowY. The menu collects the items of
 * all these parts and joins the page last.
 */
#include "menus/SinglePageNewJump.h"

#include "engine/MenuItemLabel.h"

#include "engine/Actions.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "menus/FinalStandings.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "menus/ShareControls.h"
#include "platform/MyGameBridge.h"
#include "wardrobe/Mannequin.h"

#include <string>

namespace {
namespace act = kite::act;

// Three pieces of one line, such as "ROUND", "2" and "OF 3", kept apart because the number has its
// own font, colour and circle.
struct RoundCounter {
    std::string before;
    std::string number;
    std::string after;
};

// The counter's line: a word right of centre, the number on a green circle, a word left of centre.
void addRoundCounter(PageNavigator* layer, const RoundCounter& counter, float y) {
    kite::Node* page = layer->_pageLayer.get();
    const float w = layer->_width;
    auto circle = kite::Sprite::createWithFrameName("menu_circle_white.png");
    circle->setScale(GameManager::getInstance()->get_uiScale());
    circle->setColor(MenuStyle::kGreen);
    circle->setPosition(0.5f * w, y);
    page->addChild(circle, 201);
    // The first word ends at 0.45 of the width and the last begins at 0.55, so the gap for the
    // circle stays the same however long the words are. On a page 480 points wide that is 216 and
    // 264.
    MenuStyle::addLabel(page, counter.before, MenuStyle::kRegular, 26, MenuStyle::kMidGrey, 201,
                        {0.45f * w, y}, {1, 0.5f});
    MenuStyle::addLabel(page, counter.number, MenuStyle::kBold, 26, MenuStyle::kWhite, 202, {0.5f * w, y});
    MenuStyle::addLabel(page, counter.after, MenuStyle::kRegular, 26, MenuStyle::kMidGrey, 201,
                        {0.55f * w, y}, {0, 0.5f});
}

// Before a jump: name, head and "total (latest)" a row, the player on turn darker.
void addStandings(PageNavigator* layer) {
    GameManager* manager = GameManager::getInstance();
    kite::Node* page = layer->_pageLayer.get();
    const float w = layer->_width;
    const float h = layer->_height;
    const int players = manager->get_nrOfPlayers();
    const std::vector<StandingsRow> rows = manager->getJumpers(-1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const StandingsRow& row = rows[i];
        // The row index gives the place on the page, while the player index inside the row gives
        // the name and the head; the two need not agree.
        const float y = SinglePageNewJump::rowY(static_cast<int>(i), players) * h;
        const bool current = row.get_isCurrent();
        const kite::Color3 text = current ? MenuStyle::kDarkGrey : MenuStyle::kBarGrey;
        // A single player's head is requested with -1 in place of the player index.
        FinalStandings::addHead(layer, players == 1 ? -1 : row.get_playerIndex(), 0.5f * w, y, false,
                                current);
        // The name ends left of the head and the points begin right of it, each 0.05 of the page
        // height from the centre.
        MenuStyle::addLabel(page, manager->shownName(row.get_playerIndex()), MenuStyle::kRegular, 12, text,
                            201, {0.5f * w - 0.05f * h, y}, {1, 0.5f});
        MenuStyle::addLabel(page,
                            MenuStyle::format("%2.1f (%2.1f)", row.get_totalPoints(), row.get_roundPoints()),
                            MenuStyle::kRegular, 12, text, 201, {0.5f * w + 0.05f * h, y}, {0, 0.5f});
    }
}
} // namespace

// The centre of a row as a share of the page height, counted from the bottom. Fewer players start
// lower: one player stands at 0.52 - 0.12 = 0.40, two at 0.44 and 0.36, four from 0.52 down to
// 0.28.
float SinglePageNewJump::rowY(int row, int players) {
    static const float kShift[] = {0.12f, 0.08f, 0.04f, 0};
    // The range check keeps the index inside the four entries; any other number of players gets no
    // shift.
    const float shift = players >= 1 && players <= 4 ? kShift[players - 1] : 0;
    return 0.52f - 0.08f * static_cast<float>(row) - shift;
}

void SinglePageNewJump::show(PageNavigator* layer, bool final) {
    // Must come before the next line, which overwrites the page being left.
    layer->_previousPage = layer->_currentPage;
    layer->_currentPage = pageNextJump;
    GameManager* manager = GameManager::getInstance();
    MyGameBridge* bridge = MyGameBridge::shared();
    if (manager->get_recording()) {
        bridge->everyplayStopRecording();
        manager->set_recording(false);
    }
    if (manager->get_reached200()) {
        bridge->iRateEvent(false);
    }

    kite::Node* page = layer->_pageLayer.get();
    const float w = layer->_width;
    const float h = layer->_height;
    const float u = layer->_unit;
    const int rounds = manager->get_nrOfRounds();

    auto menu = kite::Menu::create();
    auto sound = layer->createSoundSettingMenuItem();
    sound->setPosition(w - 1.2f * u, h - 3 * u);
    menu->addItem(sound);
    auto exit = layer->createMenuItem(page, "menu_exit.png", w - u, h - u);
    layer->setBackButton(exit);
    // Exit leads to the set-up of the classic game, not to the main page.
    exit->setCallback([layer](kite::MenuItem* item) { layer->callbackClassic(item); });
    menu->addItem(exit);

    if (final) {
        MenuStyle::addLabel(page, "FINAL STANDINGS", MenuStyle::kBold, 30, MenuStyle::kGreen, 201,
                            {0.5f * w, 0.9f * h});
        // Reads "AFTER 3 ROUNDS", or "AFTER 1 ROUND" for a game of a single round.
        addRoundCounter(layer, {"AFTER", MenuStyle::format("%i", rounds), rounds < 2 ? "ROUND" : "ROUNDS"},
                        0.7f * h);

        auto newGame = layer->createMenuItemWide();
        newGame->setPosition(0.5f * w, 0.12f * h);
        newGame->setScale(manager->get_uiScale());
        newGame->setCallback([layer](kite::MenuItem* item) { layer->callbackNewJump(item); });
        menu->addItem(newGame);
        layer->setMainButton(newGame);
        MenuStyle::addLabel(page, "NEW GAME", MenuStyle::kBold, 18, MenuStyle::kIconBlue, 202,
                            {0.5f * w, 0.12f * h});
        manager->playSound("audio/22_fanfare_record.mp3", false, 1.0f, 0);
    } else {
        // The manager counts rounds from 0, so the first of three is shown as "ROUND 1 OF 3".
        addRoundCounter(
            layer,
            {"ROUND", MenuStyle::format("%i", manager->get_round() + 1), MenuStyle::format("OF %i", rounds)},
            0.9f * h);
        kite::Label* ready =
            MenuStyle::addLabel(page, "GET READY " + manager->shownName(manager->get_currentPlayer()),
                                MenuStyle::kBold, 30, MenuStyle::kGreen, 201, {0.5f * w, 0.7f * h});
        // Clear of the sound button on the right, whatever the name.
        MenuStyle::fitWidth(ready, 0.76f * w);

        kite::Label* tap = MenuStyle::addLabel(page, "TAP TO CONTINUE", MenuStyle::kRegular, 12,
                                               MenuStyle::kMidGrey, 202, {0.5f * w, 0.6f * u});
        // Starts invisible, so the hint first appears after two seconds. One cycle lasts 2 + 0.3 +
        // 3 + 0.3 + 1 = 6.6 seconds, with the text fully shown for three of them.
        tap->setOpacity(0);
        tap->runAction(act::repeat(act::sequence({act::delay(2), act::fadeIn(0.3f), act::delay(3),
                                                  act::fadeOut(0.3f), act::delay(1)}),
                                   999));
        Mannequin::showMannequin(page, manager->get_currentPlayer(), 0.15f * w, 0.2f * h);
    }

    if (manager->get_hasReplay()) {
        auto label = kite::Label::create("REPLAY", MenuStyle::kBold, 16, 0, kite::TextAlign::Center);
        label->setColor(MenuStyle::kIconBlue);
        auto replay = kite::MenuItemLabel::create(label);
        replay->setPosition(2 * u, h - u);
        // The final flag is captured so that the navigator learns which form of the page the
        // replay was started from.
        replay->setCallback([layer, final](kite::MenuItem* item) { layer->callbackReplay(item, final); });
        menu->addItem(replay);
        layer->setReplayButton(replay, final);
    }

    if (final) {
        FinalStandings::add(layer);
    } else {
        addStandings(layer);
    }
    // Sharing needs a jump of this game to share.
    if (manager->get_currentPlayer() != 0 || manager->get_round() != 0) {
        ShareControls::add(layer, menu.get());
    }
    // Added after the share controls have put their button into the same menu.
    page->addChild(menu, 200);
}
