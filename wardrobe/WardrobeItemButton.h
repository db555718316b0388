#pragma once
#include "wardrobe/ItemDefs.h"

namespace kite {
class Menu;
class MenuItem;
} // namespace kite

class PageNavigator;

// One item of the wardrobe grid: its picture as a button, with its name and, until it is owned,
// its price. Items the player cannot buy yet show dark, those he can afford grey.
class WardrobeItemButton {
public:
    /// The button of the item at (x, y) in `menu`; tapping it wears or buys the item.
    static void generateWardrobeItem(PageNavigator* layer, itemType_Def kind, itemId_Def id, float x, float y,
                                     float scale, kite::Menu* menu);
    /// The name label under the button's position (anchor y `nameAnchorY`) and, when the item is not
    /// owned, the price under it (`priceAnchorY`).
    static void addPrice(PageNavigator* layer, itemId_Def id, kite::MenuItem* button, float nameAnchorY,
                         float priceAnchorY);
};
