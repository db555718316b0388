/*
 * Writes a fixed table of versions down the middle of the page, newest first, each heading
 * followed by its items. A running height carries the layout from line to line, so a new entry in
 * the table pushes all later ones down. The exit leads to the main menu, whichever page was shown
 * before.
 */
#include "menus/SinglePageWhatsNew.h"

#include "engine/Menu.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"

namespace {
struct Version {
    const char* heading;
    // The list only refers to its strings' array, which lives as long as kVersions because it is
    // initialised in place; a list copied from a temporary would not keep its array.
    std::initializer_list<const char*> items;
};

const Version kVersions[] = {
    {"VERSION 1.2.1", {"GAME CENTER RELATED BUG FIXES"}},
    {"VERSION 1.2",
     {"NEW EXHIBITION FACES IN WARDROBE", "CASH REWARDS WHEN SHARING JUMP RESULTS",
      "IMPROVED STABILITY, PERFORMANCE & GUI"}},
    {"VERSION 1.1",
     {"MULTIPLAYER JUMPERS ARE CUSTOMIZABLE IN WARDROBE", "POINTS ARE COMPARABLE WITH REAL-WORLD RESULTS",
      "VORLO RUNS ON OLDER DEVICES", "FASTER LOADING TIMES"}},
};
} // namespace

void SinglePageWhatsNew::show(PageNavigator* layer) {
    layer->_currentPage = pageWhatsNew;
    kite::Node* page = layer->_pageLayer.get();
    const float w = layer->_width;
    const float h = layer->_height;
    const float m = layer->_unit;
    MenuStyle::addLabel(page, "WHAT'S NEW IN KESTRAN?", MenuStyle::kBold, 22, MenuStyle::kGreen, 201,
                        {0.5f * w, h - m});

    // Each item one line step below the line above it, each further version half a step more.
    const float g = 0.06f * h;
    // Starts half a step above 0.8 of the height so that the first heading, 1.5 steps lower,
    // stands at 0.83 - 0.09 = 0.74. Its item follows at 0.68, the next heading at 0.59, and the
    // last item of the table ends at 0.08, which leaves little room for more lines.
    float y = 0.8f * h + 0.5f * g;
    for (const Version& version : kVersions) {
        y -= 1.5f * g;
        MenuStyle::addLabel(page, version.heading, MenuStyle::kBold, 16, MenuStyle::kMidGrey, 201,
                            {0.5f * w, y});
        for (const char* item : version.items) {
            y -= g;
            MenuStyle::addLabel(page, item, MenuStyle::kRegular, 10, MenuStyle::kMidGrey, 201, {0.5f * w, y});
        }
    }

    auto menu = kite::Menu::create();
    auto exit = layer->createMenuItem(page, "menu_exit.png", w - m, h - m);
    layer->setBackButton(exit);
    exit->setCallback([layer](kite::MenuItem* item) { layer->callbackMainMenu(item); });
    menu->addItem(exit);
    page->addChild(menu, 200);
}
