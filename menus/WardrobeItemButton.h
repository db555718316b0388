#pragma once
#include "wardrobe/ItemDefs.h"

#include <functional>

namespace kite {
class Menu;
class MenuItem;
class Node;
} // namespace kite

// One item of the wardrobe grid: its picture as a button, with its name and, until it is owned,
// its price. Items the player cannot buy yet show dark, those he can afford grey.
class WardrobeItemButton {
public:
    /// What a tap on the button tells its page: the button and the item it shows.
    using OnPick = std::function<void(kite::MenuItem*, itemId_Def)>;

    /// The button of the item at (x, y) in `menu`, its labels in `page`; a tap calls `onPick`.
    static void generateWardrobeItem(kite::Node* page, itemType_Def kind, itemId_Def id, float x, float y,
                                     float scale, kite::Menu* menu, OnPick onPick);
    /// The name label under the button's position (anchor y `nameAnchorY`) and, when the item is not
    /// owned, the price under it (`priceAnchorY`), both in `page`.
    static void addPrice(kite::Node* page, itemId_Def id, kite::MenuItem* button, float nameAnchorY,
                         float priceAnchorY);
};
