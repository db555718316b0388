/*
 * Draws the right half of the tournaments page for the tournament selected in the PageNavigator,
 * and under it the buttons for a practice jump and a counted one. The wording of the position line
 * and the jump button is worked out by two functions that leave the scene alone; build places
 * everything, in measures taken from the navigator's width, height and unit. The panel is a
 * snapshot: new standings, a changed status or another selection show only when build runs again.
 */
#include "online/TournamentPanel.h"

#include "engine/Clock.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "online/SponsorPicture.h"
#include "online/Tournament.h"
#include "online/TournamentsManager.h"
#include "scene/UtilsGui.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {
// Puts a panel text at order 302, above the background at 300. By default the given point is the
// text's top left corner, so positions count down from the panel's top.
kite::Label* text(kite::Node* parent, const std::string& s, const char* font, float size, kite::Color3 color,
                  kite::Vec2 at, kite::Vec2 anchor = {0, 1}, kite::TextAlign align = kite::TextAlign::Left) {
    return MenuStyle::addLabel(parent, s, font, size, color, 302, at, anchor, align);
}

// The rows that fit into the panel between the standings heading and its bottom.
std::vector<Player> shownRows(const Tournament& t) {
    const std::vector<Player>& rows = t.standings();
    // Copies at most kShownRows rows; the min keeps the end iterator valid when the standings are
    // shorter.
    return {rows.begin(),
            rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), TournamentPanel::kShownRows))};
}

std::string dates(const Tournament& t) {
    const std::tm& s = t.startDate().local();
    const std::tm& e = t.endDate().local();
    // std::tm counts months from 0 and years from 1900, hence the + 1 and + 1900: month 0 and year
    // 124 print as 1.2024.
    return MenuStyle::format("%i.%i.%i %02d:%02d\nto %i.%i.%i %02d:%02d", s.tm_mday, s.tm_mon + 1,
                             s.tm_year + 1900, s.tm_hour, s.tm_min, e.tm_mday, e.tm_mon + 1, e.tm_year + 1900,
                             e.tm_hour, e.tm_min);
}
} // namespace

std::string TournamentPanel::positionLine(const Tournament& t) {
    // currentJump is the number of the next jump, so below 2 none has been made. This test comes
    // before lastResult is read.
    if (t.currentJump() < 2) {
        return "Your position: NO JUMPS";
    }
    const Result& last = t.lastResult();
    // A last jump that was started but has no outcome shows as DNF, whatever its sync state, so
    // this test comes before the one for a place.
    if (last.status == Result::RESULT_STARTED) {
        return MenuStyle::format("Your position: DNF           %5.2f pts", t.currentScore());
    }
    // A place is shown only when the last result is no longer waiting for upload and the place is
    // a real one. Otherwise the line falls through to PENDING, as the place known would not yet
    // count that jump.
    if (last.syncStatus != Result::SYNC_PENDING && t.currentPlace() > 0) {
        return MenuStyle::format("Your position: %i            %5.2f pts", t.currentPlace(),
                                 t.currentScore());
    }
    return MenuStyle::format("Your position: PENDING           %5.2f pts", t.currentScore());
}

std::string TournamentPanel::jumpButtonText(const Tournament& t, bool& enabled) {
    // Set first, so that every path but the one with jumps left returns a disabled button.
    enabled = false;
    const int status = t.status();
    if (status == Tournament::STATUS_ACTIVE) {
        if (!t.hasMoreJumps()) {
            return "NO MORE\nJUMPS";
        }
        enabled = true;
        // The number of the jump about to be made: of 10 jumps with 7 left, 3 are used and the
        // label reads 4/10.
        return MenuStyle::format("JUMP\n%i/%i", t.numberOfAllJumps() - t.numberOfJumpsLeft() + 1,
                                 t.numberOfAllJumps());
    }
    // At its first second a tournament has not begun yet, at its last it is over.
    if (status == Tournament::STATUS_SOON ||
        (status == Tournament::STATUS_EDGE && t.startDate().seconds() != t.endDate().seconds() &&
         kite::Clock::now() == t.startDate().seconds())) {
        return "COMING\nSOON";
    }
    // Also reached by STATUS_EDGE at the end second, and by a tournament whose start and end are
    // the same second.
    return "CLOSED";
}

void TournamentPanel::build(PageNavigator* layer, kite::Node* parent) {
    parent->removeChildByTag(kTag);
    const Tournament* t = layer->_selectedTournament;
    // The old panel is removed before this test, so losing the selection clears the panel.
    if (t == nullptr) {
        return;
    }
    auto panel = kite::Node::create();
    parent->addChild(panel, 301, kTag);
    kite::Node* node = panel.get();
    auto menu = kite::Menu::create();
    node->addChild(menu, 200);

    const float w = layer->_width;
    const float h = layer->_height;
    const float m = layer->_unit;
    const float scale = GameManager::getInstance()->get_uiScale();
    // E and P are the panel's width and height, T its top edge, L and R the text margins 5% inside
    // its sides, and J the line step. With w = 480, h = 320 and m = 10 the panel is 230 by 192,
    // runs from x = 240 to 470 and from y = 256 down to 64, and its texts lie between 251.5 and
    // 458.5.
    const float E = 0.5f * w - m;
    const float P = 0.6f * h;
    const float L = w / 2 + 0.05f * E;
    const float R = w / 2 + 0.95f * E;
    const float J = 0.03f * h;
    const float T = 0.8f * h;

    auto back = UtilsGui::createRoundedRect(E, P, 10, {1, 1, 1, 0.8f});
    back->setPosition(w / 2, T - P);
    node->addChild(back, 300);
    // Tapping the panel opens the tournament's web page; the sponsor's button lies above it.
    auto details = kite::MenuItem::create(
        {E, P}, [layer](kite::MenuItem* item) { layer->callbackShowTournamentDetails(item); });
    details->setPosition(w / 2 + E / 2, T - P / 2);
    menu->addItem(details);

    kite::Label* title = text(node, t->title(), MenuStyle::kRegular, 12, MenuStyle::kIconBlue, {L, T - J});
    title->setWrapWidth(0.6f * E);
    text(node, dates(*t), MenuStyle::kBold, 9, MenuStyle::kDarkGrey, {R, T - J}, {1, 1},
         kite::TextAlign::Right);
    kite::Label* body = text(node, t->body(), MenuStyle::kRegular, 9, MenuStyle::kMidGrey, {L, T - 4 * J});
    // The wrap width has to be set before the height is measured, since wrapping decides the
    // number of lines.
    body->setWrapWidth(0.9f * E);
    // A long description shrinks to keep within its place.
    if (body->getContentSize().height > 0.5f * P) {
        body->setScale(0.5f * P / body->getContentSize().height);
    }
    // One less than the next jump's number is the last jump made; before the first jump this reads
    // 0.
    text(node, MenuStyle::format("Standings after jump %i", t->currentJump() - 1), MenuStyle::kBold, 9,
         MenuStyle::kDarkGrey, {L, T - 0.4f * P});

    const std::string sponsor = SponsorPicture::frameFor(t->sponsorId(), "sponsor_%i_square.png");
    // An empty frame name means there is no picture to show, and then no sponsor button either.
    if (!sponsor.empty()) {
        auto picture = kite::Sprite::createWithFrameName(sponsor);
        picture->setAnchorPoint({1, 0.5f});
        picture->setPosition(R, T - 0.53f * P);
        picture->setScale(scale);
        node->addChild(picture, 302);
        UtilsGui::blink3(picture.get());
        const kite::Size size = picture->getContentSize();
        // Copied into the callback, so the button keeps its address whatever happens to the
        // tournament's own text.
        const std::string url = t->url();
        auto open = kite::MenuItem::create(size, [layer, url](kite::MenuItem* item) {
            // The callback gets only the menu item, so the address is handed over through the
            // GameManager before the call.
            GameManager::getInstance()->set_sponsorUrl(url);
            layer->callbackShowTournamentUrl(item);
        });
        // Anchor, scale and position repeat the picture's, so the touch area covers just what is
        // drawn.
        open->setAnchorPoint({1, 0.5f});
        open->setScale(scale);
        open->setPosition(R, T - 0.53f * P);
        menu->addItem(open);
    }

    // A place of -1 replaces the position line, the heading and the rows with a waiting text.
    // Other places without a rank, such as 0, go on to positionLine, which answers PENDING.
    if (t->currentPlace() == -1) {
        text(node, "FETCHING NEW DATA, PLEASE WAIT ...", MenuStyle::kBold, 9, MenuStyle::kDarkGrey,
             {L, T - 0.5f * P});
    } else {
        text(node, positionLine(*t), MenuStyle::kBold, 9, MenuStyle::kDarkGrey, {L, T - 0.5f * P});
        // The heading counts the rows shown under it, not the rows the answer held.
        const auto rows = shownRows(*t);
        text(node,
             MenuStyle::format("TOP %lu OUT OF %i", static_cast<unsigned long>(rows.size()),
                               t->totalPlayers()),
             MenuStyle::kBold, 9, MenuStyle::kDarkGrey, {L, T - 0.6f * P});
        // J is 0.05P, so four rows start at 0.7P to 0.85P below the top and the closing line at
        // 0.95P. A fifth row would push that line out of the panel; kShownRows depends on this
        // layout.
        float y = T - 0.7f * P;
        int rank = 1;
        for (const Player& row : rows) {
            // The rank is the row's index plus one: nothing is sorted here, so the standings have
            // to come in order.
            text(node, MenuStyle::format("%i.", rank++), MenuStyle::kBold, 9, MenuStyle::kMidGrey, {L, y});
            text(node, row.username(), MenuStyle::kBold, 9, MenuStyle::kMidGrey, {L + 0.1f * E, y});
            text(node, MenuStyle::format("%5.2f pts", row.score()), MenuStyle::kBold, 9, MenuStyle::kMidGrey,
                 {L + 0.7f * E, y});
            y -= J;
        }
        text(node, "TAP FOR DETAILS ...", MenuStyle::kBold, 9, MenuStyle::kIconBlue, {L, y - J});
    }

    // The two buttons under the panel, around its middle.
    auto buttons = kite::Menu::create();
    node->addChild(buttons, 200);
    const float y = T - P - m;
    const float middle = w / 2 + E / 2;
    auto practice = layer->createMenuItemWide();
    // The pair spans 2.2 button widths around the panel's middle: smaller buttons keep it on the
    // panel's half of the screen, clear of the list's arrows and of the right edge.
    const float room = std::min(middle - w / 2, w - middle);
    // Each centre is 0.6 widths from the middle and half a button reaches 0.5 further, hence 1.1.
    // With a room of 115, a button 200 wide is scaled to at most 0.52, while one 100 wide keeps a
    // UI scale of 1.
    const float buttonScale = std::min(scale, room / (1.1f * practice->getContentSize().width));
    const float width = practice->getContentSize().width * buttonScale;
    const kite::Vec2 practiceAt{middle - 0.6f * width, y};
    practice->setScale(buttonScale);
    practice->setPosition(practiceAt);
    // A server list that came in since the panel was built makes its first tournament current:
    // the jump counts for the one the panel shows.
    auto countFor = [](const Tournament* shown) {
        if (TournamentsManager* manager = GameManager::getInstance()->get_tournamentsManager()) {
            manager->setCurrentTournament(shown);
        }
    };
    practice->setCallback([layer, countFor, t](kite::MenuItem* item) {
        countFor(t);
        layer->callbackPractice(item);
    });
    buttons->addItem(practice);
    // The label is a child of the panel's node, not of the button, so the button's scale does not
    // shrink it.
    UtilsGui::blink2(MenuStyle::addLabel(node, "PRACTICE", MenuStyle::kBold, 12, MenuStyle::kIconBlue,
                                         PageNavigator::kIconOrder, practiceAt));

    bool enabled = false;
    // Has to run before setEnabled below, as it fills in the flag.
    const std::string label = jumpButtonText(*t, enabled);
    const kite::Vec2 jumpAt{middle + 0.6f * width, y};
    auto jump = layer->createMenuItemWide();
    jump->setScale(buttonScale);
    jump->setPosition(jumpAt);
    jump->setEnabled(enabled);
    jump->setCallback([layer, countFor, t](kite::MenuItem* item) {
        countFor(t);
        layer->callbackForReal(item);
    });
    buttons->addItem(jump);
    kite::Label* jumpLabel = MenuStyle::addLabel(node, label, MenuStyle::kBold, 12, MenuStyle::kIconBlue,
                                                 PageNavigator::kIconOrder, jumpAt);
    // Only a jump that can be made blinks and becomes the layer's main button.
    if (enabled) {
        UtilsGui::blink1(jumpLabel);
        layer->setMainButton(jump);
    }
}
