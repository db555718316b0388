#pragma once
#include "wardrobe/ItemDefs.h"
#include "wardrobe/Outfit.h"

#include <map>

// The outfit of every suit.
class WardrobeManager {
public:
    /// The one manager, built with its outfit table on the first call.
    static WardrobeManager* getInstance();
    /// A copy of the suit's outfit. Only suit ids 1 to 8 have one; any other id throws
    /// std::out_of_range. Stored suit ids are checked when the settings load (hasOutfit), so only a
    /// programming error reaches the throw.
    Outfit outfits(itemId_Def id) const;
    /// Whether the id is a suit with an outfit.
    bool hasOutfit(int id) const;

private:
    WardrobeManager();
    std::map<int, Outfit> _outfits;
};
