#pragma once
#include "wardrobe/ItemDefs.h"

#include <vector>

// One record of the fixed item catalogue.
struct WardrobeItem {
    itemType_Def kind;
    itemId_Def id;
    int price;
    const char* name;
    const char* description;
    // Stem of the item's frame names: key + "_" + suffix + ".png".
    const char* textureKey;
};

/// The 50 catalogue records in table order.
const std::vector<WardrobeItem>& wardrobeItems();

/// The first record with that id; an id that is not in the catalogue gives the first record.
const WardrobeItem& getItemForTyp(itemId_Def id);
