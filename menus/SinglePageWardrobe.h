#pragma once
#include "wardrobe/ItemDefs.h"

#include <string>

namespace kite {
class MenuItem;
}

class PageNavigator;

// The wardrobe: pick one of the four players, browse five pages of items (three of heads, one of
// skis, one of suits), buy items with money and wear them; the mannequin on the left shows the
// chosen player. Every change rebuilds the page; the exit leads back to the page it was opened from.
class SinglePageWardrobe {
public:
    static constexpr int kTagDescription = 17;
    static constexpr int kTagPagesMenu = 44;
    static constexpr int kTagPagesNumbers = 45;
    static constexpr int kTagPlayersMenu = 46;
    static constexpr int kTagPlayersNumbers = 47;
    static constexpr const char* kEnjoyNewItem = "ENJOY NEW ITEM!";

    static void show(PageNavigator* layer);
    /// The five page tabs.
    static void generateWardrobePagesMenu(PageNavigator* layer);
    /// The four player tabs at height y.
    static void generateWardrobePlayersMenu(PageNavigator* layer, float y);
    /// Shows item page 1 to 5 (another value shows an empty grid).
    static void callbackWardrobePage(PageNavigator* layer, kite::MenuItem* sender, int page);
    /// Dresses player 0 to 3 from now on.
    static void callbackWardrobePlayer(PageNavigator* layer, kite::MenuItem* sender, int player);
    /// Wears an owned item, buys one the player can afford, or says that the money is short; then
    /// saves the progress.
    static void callbackItemChange(PageNavigator* layer, kite::MenuItem* sender, itemId_Def id);
    /// Replaces the item description under the mannequin.
    static void showDescription(PageNavigator* layer, const std::string& text);
};
