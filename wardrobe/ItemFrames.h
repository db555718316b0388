#pragma once
#include "wardrobe/ItemDefs.h"

#include <string>

// Frame names of the items players wear, for the pictures the menus draw of them.
class ItemFrames {
public:
    /// The item's frame with that suffix ("front_look", "normal", "wardrobe"): `item` ITEM_WORN is
    /// the item of that kind the player wears, and a player other than 1, 2 or 3 reads player 0.
    static std::string name(int player, itemType_Def kind, itemId_Def item, const std::string& suffix);
    /// The frame of the item of that kind the player wears.
    static std::string worn(int player, itemType_Def kind, const std::string& suffix);
};
