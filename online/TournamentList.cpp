/*
 * Rebuilds the list half of the tournaments page from scratch: it asks the manager for the
 * filtered tournaments, settles the page number and the selection in the PageNavigator, then draws
 * the page's rows and the three buttons under them. Page, filter and selection live in the
 * navigator, so they outlast the nodes made here, and taps go back to its callbacks.
 * TournamentPanel shows the selection settled here and its old panel is removed here as well, so
 * its build has to come after this one.
 */
#include "online/TournamentList.h"

#include "engine/Menu.h"
#include "engine/MenuItemLabel.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "online/StartTournament.h"
#include "online/TournamentPanel.h"
#include "online/TournamentsManager.h"
#include "scene/UtilsGui.h"

#include <algorithm>

namespace {
constexpr kite::Color3 kDisabled{200, 200, 200};

// Brings the 0 to 255 channels into the 0 to 1 range that ColorF takes: 200 becomes about 0.78.
UtilsGui::ColorF colorF(kite::Color3 c, float alpha) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, alpha};
}

// A text button of the row under the list; a disabled one is greyed.
std::shared_ptr<kite::MenuItemLabel> textButton(const char* text, bool enabled, kite::Vec2 anchor,
                                                kite::Vec2 at, kite::MenuItem::Callback callback) {
    auto label = kite::Label::create(text, MenuStyle::kBold, 12, 0, kite::TextAlign::Center);
    label->setColor(enabled ? MenuStyle::kIconBlue : kDisabled);
    auto item = kite::MenuItemLabel::create(label, std::move(callback));
    item->setAnchorPoint(anchor);
    item->setPosition(at);
    item->setEnabled(enabled);
    return item;
}
} // namespace

void TournamentList::build(PageNavigator* layer, kite::Node* parent) {
    parent->removeChildByTag(kTag);
    parent->removeChildByTag(TournamentPanel::kTag);
    auto node = kite::Node::create();
    parent->addChild(node, 301, kTag);
    auto menu = kite::Menu::create();
    menu->setPosition(0, 0);
    node->addChild(menu);

    const float w = layer->_width;
    const float h = layer->_height;
    const float m = layer->_unit;
    const float scale = GameManager::getInstance()->get_uiScale();
    TournamentsManager* manager = GameManager::getInstance()->get_tournamentsManager();
    // Without a manager the old list and panel are already gone and an empty node stands in their
    // place.
    if (manager == nullptr) {
        return;
    }
    // A copy, because the manager refills the vector it returns on every call.
    const std::vector<Tournament*> list = manager->tournaments(layer->_showClosed);
    const int count = static_cast<int>(list.size());
    // The tournament the game was opened on, once the list has it: chosen, on its page.
    if (const std::optional<int> opened = StartTournament::pending()) {
        for (int i = 0; i < count; ++i) {
            if (list[static_cast<size_t>(i)]->id() == *opened) {
                // Integer division gives the page: index 7 with five a page is on page 1, the
                // second one.
                layer->_tournamentPage = i / kPerPage;
                layer->_selectedTournament = list[static_cast<size_t>(i)];
                manager->setCurrentTournament(layer->_selectedTournament);
                // Called only once the tournament is found. A list that lacks it, such as a
                // filtered one, leaves the request open for a later build.
                StartTournament::done();
            }
        }
    }
    // The list may have shrunk since the page was turned (tournaments close): stay on a real page.
    layer->_tournamentPage = std::clamp(layer->_tournamentPage, 0, std::max(0, (count - 1) / kPerPage));
    // An empty list gives first = end = 0, so the rows, the search and the selection below all
    // handle it without a special case.
    const int first = layer->_tournamentPage * kPerPage;
    const int end = std::min(count, first + kPerPage);

    // Compared by id and only within the page shown, so turning the page drops a selection that is
    // on another page.
    const bool kept = layer->_selectedTournament != nullptr &&
                      std::any_of(list.begin() + first, list.begin() + end, [&](const Tournament* t) {
                          return t->id() == layer->_selectedTournament->id();
                      });
    if (!kept) {
        // Null when the page is empty. The manager ignores a null, so its current tournament then
        // stays as it was.
        layer->_selectedTournament = first < end ? list[static_cast<size_t>(first)] : nullptr;
        manager->setCurrentTournament(layer->_selectedTournament);
    }

    const kite::Size row{0.4f * w, 0.1f * h};
    for (int i = first; i < end; ++i) {
        Tournament* t = list[static_cast<size_t>(i)];
        // Row centres go down from 0.75h in steps of 0.13h, the fifth at 0.23h. With rows 0.1h
        // high that leaves gaps of 0.03h and ends at 0.18h, above the buttons at 0.1h.
        const float y = 0.75f * h - 0.13f * h * static_cast<float>(i - first);
        const int status = t->status();
        const bool selected =
            layer->_selectedTournament != nullptr && t->id() == layer->_selectedTournament->id();

        // The item has a size but no picture: it is the touch area, and the rounded rectangle
        // below is what shows. The captured pointer relies on the manager keeping its tournaments
        // alive.
        auto item = kite::MenuItem::create(
            row, [layer, t](kite::MenuItem* sender) { layer->callbackMenuTournament(sender, t); });
        item->setAnchorPoint({0, 0.5f});
        item->setPosition(m, y);
        menu->addItem(item);

        const kite::Color3 fill = status == Tournament::STATUS_ACTIVE ? MenuStyle::kPaleBlue : kDisabled;
        auto back =
            UtilsGui::createRoundedRect(row.width, row.height, 10, colorF(fill, selected ? 1.0f : 0.4f));
        // The rectangle is placed by its lower edge while the touch item is centred on y, hence
        // half a row down.
        back->setPosition(m, y - row.height / 2);
        node->addChild(back, 201);

        auto title = kite::Label::create(t->title(), MenuStyle::kBold, 12, 0.28f * w, kite::TextAlign::Left);
        title->setColor(MenuStyle::kIconBlue);
        title->setAnchorPoint({0, 0.5f});
        title->setPosition(m + 0.02f * w, y);
        node->addChild(title, 202);

        // A status outside these three, such as STATUS_EDGE, gets no word.
        const char* word = status == Tournament::STATUS_ACTIVE   ? "ACTIVE"
                           : status == Tournament::STATUS_CLOSED ? "CLOSED"
                           : status == Tournament::STATUS_SOON   ? "SOON"
                                                                 : nullptr;
        if (word != nullptr) {
            MenuStyle::addLabel(node.get(), word, MenuStyle::kBold, 10,
                                status == Tournament::STATUS_ACTIVE ? MenuStyle::kBarGrey : MenuStyle::kWhite,
                                202, {m + row.width - 0.02f * w, y}, {1, 0.5f}, kite::TextAlign::Right);
        }
        if (selected) {
            auto cup = kite::Sprite::createWithFrameName("menu_tournaments.png");
            cup->setScale(scale / 2);
            cup->setColor(MenuStyle::kIconBlue);
            // Halfway between the row's right edge and the middle of the screen, where the panel
            // begins.
            cup->setPosition((m + row.width + 0.5f * w) / 2, y);
            node->addChild(cup, 202);
        }
    }

    const float y = 0.1f * h;
    menu->addItem(textButton("   \n< PREV\n   ", layer->_tournamentPage >= 1, {0, 0.5f}, {m, y},
                             [layer](kite::MenuItem* item) { layer->callbackPreviousPage(item); }));
    // The last page is (count - 1) / kPerPage: with 10 tournaments it is page 1, so the button is
    // off there, while an 11th would open page 2. An empty list gives 0 and turns it off too.
    menu->addItem(textButton("   \nNEXT >\n   ", layer->_tournamentPage < (count - 1) / kPerPage, {1, 0.5f},
                             {m + 0.4f * w, y},
                             [layer](kite::MenuItem* item) { layer->callbackNextPage(item); }));
    menu->addItem(textButton(layer->_showClosed ? "   \nHIDE\nCLOSED\n   " : "   \nSHOW\nCLOSED\n   ", true,
                             {0.5f, 0.5f}, {m + 0.2f * w, y},
                             [layer](kite::MenuItem* item) { layer->callbackToggleTournamentFilter(item); }));
}
