/*
 * Shows a static page of rules and a disclaimer about tournaments, with an exit button as its one
 * control. The text is a table of lines laid out from top to bottom by a running height, followed
 * by a small-print block placed below wherever the lines ended. The page remembers which page was
 * current when it opened, so that exit can lead back there.
 */
#include "online/SinglePageTournamentsInfo.h"

#include "engine/Menu.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "online/SinglePageTournaments.h"

namespace {
// Lines stacked downward from just under the heading; a null line is a gap between groups.
const char* const kLines[] = {
    "AND DISCLAIMER",
    nullptr,
    "USER REGISTRATION IS NEEDED FOR PARTICIPATION IN TOURNAMENTS.",
    "ALL REGISTRATION DATA WILL BE USED ONLY FOR PURPOSES OF INTERNAL STATISTICS AND CONTESTS.",
    nullptr,
    "SOME TOURNAMENTS (*) WILL SERVE AS CONTESTS WITH ACTUAL SPONSORED PRIZES.",
    "IF A CONTEST IS NATION SPECIFIC (*), ONLY JUMPERS FROM",
    "RESPECTED COUNTRIES WILL BE TAKEN INTO ACCOUNT.",
    nullptr,
    "IN CASE OF WINNING A PRIZE, THE LUCKY JUMPER WILL BE CONTACTED VIA HIS/HER E-MAIL.",
    "IF THERE WILL BE NO FEEDBACK FROM THE JUMPER IN A REASONABLE TIME (*)",
    "THE PRIZE WILL GO TO THE NEXT BEST CANDIDATE.",
    nullptr,
    "(*) SEE TOURNAMENT/CONTEST DETAILS AND RULES ON RESPECTED",
    "WEB PAGE ACCESSIBLE VIA LINK IN TOURNAMENT'S MENU.",
};

// A single label with its own line breaks, so it is placed once as a block instead of line by line
// like kLines.
constexpr const char* kDisclaimer =
    "TOURNAMENTS NEED A CONNECTION TO THE GAME'S SERVER. THE SERVER MAY BE UNAVAILABLE AT TIMES, FOR\n"
    "MAINTENANCE OR FOR REASONS BEYOND OUR CONTROL; JUMPS MADE MEANWHILE ARE KEPT AND SENT LATER. THE\n"
    "MAKERS GIVE NO WARRANTY THAT THE SERVER OR ITS RESULTS ARE AVAILABLE AT ANY PARTICULAR TIME.";
} // namespace

void SinglePageTournamentsInfo::show(PageNavigator* layer) {
    // Must be read before _currentPage is overwritten on the next line, or exit could not tell
    // where the player came from.
    const navigationPages cameFrom = layer->_currentPage;
    layer->_currentPage = pageTournamentsInfo;
    kite::Node* page = layer->_pageLayer.get();
    const float w = layer->_width;
    const float h = layer->_height;
    const float m = layer->_unit;
    SinglePageTournaments::addTitle(layer);
    MenuStyle::addLabel(page, "WHAT YOU SHOULD KNOW", MenuStyle::kBold, 16, MenuStyle::kMidGrey, 201,
                        {0.5f * w, 0.83f * h});
    // Height of the next line. A text line uses 0.045 h and a gap 0.025 h, so with h 1000 the
    // first line is at 770 and the second at 770 - 45 - 25 = 700. The 11 lines and 4 gaps leave y
    // at 175 and the disclaimer at 135; adding lines pushes it towards the bottom edge.
    float y = 0.77f * h;
    for (const char* line : kLines) {
        if (line == nullptr) {
            y -= 0.025f * h;
            continue;
        }
        MenuStyle::addLabel(page, line, MenuStyle::kRegular, 10, MenuStyle::kMidGrey, 201, {0.5f * w, y});
        y -= 0.045f * h;
    }
    MenuStyle::addLabel(page, kDisclaimer, MenuStyle::kRegular, 6, MenuStyle::kMidGrey, 201,
                        {0.5f * w, y - 0.04f * h});

    auto menu = kite::Menu::create();
    page->addChild(menu, 200);
    auto exit = layer->createMenuItem(page, "menu_exit.png", w - m, h - m);
    layer->setBackButton(exit);
    // cameFrom is captured by value because the callback runs after show has returned. Any origin
    // other than the profile page leads to the tournaments.
    exit->setCallback([layer, cameFrom](kite::MenuItem* item) {
        if (cameFrom == pageEditProfile) {
            layer->callbackEditProfile(item);
        } else {
            layer->callbackTournaments(item);
        }
    });
    menu->addItem(exit);
}
