/*
 * Builds a row of tappable circles with a label on each, replacing the row that carries the same
 * tags. The tags set on the new menu and labels are what the next call finds them by.
 */
#include "menus/ChoiceRow.h"

#include "engine/Menu.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"

#include <string>

void ChoiceRow::build(PageNavigator* layer, std::span<const int> choices, int selected, float x, float y,
                      int menuTag, int digitTag, const OnChoice& onChoice, Look look) {
    kite::Node* page = layer->_pageLayer.get();
    // Loops because getChildByTag gives one node at a time, and all labels of a row share one tag.
    while (kite::Node* old = page->getChildByTag(menuTag)) {
        page->removeChild(old);
    }
    while (kite::Node* old = page->getChildByTag(digitTag)) {
        page->removeChild(old);
    }
    const float scale = look.scale * GameManager::getInstance()->get_uiScale();
    const float step = look.step * layer->_width;
    // Four choices give 1.5, so they sit at -1.5, -0.5, 0.5 and 1.5 steps from x.
    const float center = 0.5f * static_cast<float>(choices.size() - 1);
    auto menu = kite::Menu::create();
    for (size_t i = 0; i < choices.size(); ++i) {
        const int choice = choices[i];
        const bool on = choice == selected;
        const kite::Vec2 at{x + (static_cast<float>(i) - center) * step, y};
        auto circle = layer->createToggleMenuItem(on);
        circle->setPosition(at);
        circle->setScale(scale);
        // Captures copies, since the item outlives this call and its loop variables.
        circle->setCallback([onChoice, choice](kite::MenuItem* item) { onChoice(item, choice); });
        menu->addItem(circle);
        const std::string text =
            i < look.names.size() ? std::string(look.names[i]) : std::to_string(choice + look.numberOffset);
        kite::Label* digit =
            MenuStyle::addLabel(page, text, MenuStyle::kRegular, 18,
                                on ? MenuStyle::kWhite : MenuStyle::kMidGrey, PageNavigator::kIconOrder, at);
        digit->setTag(digitTag);
    }
    page->addChild(menu, 200, menuTag);
}
