/*
 * Keeps one table from suit id to outfit, filled on the first getInstance call and only read
 * afterwards.
 */
#include "wardrobe/WardrobeManager.h"

namespace {
Outfit suit(kite::Color3 tint, const char* label) {
    Outfit outfit;
    // Blackens every layer first; the tint and the white of layer 5 come after, or the loop would
    // wipe them out.
    for (kite::Color3& c : outfit.layerColors) {
        c = {0, 0, 0};
    }
    outfit.layerColors[0] = tint;
    outfit.layerNames[0] = "dress_generic";
    outfit.layerColors[5] = {255, 255, 255};
    outfit.layerNames[5] = label;
    return outfit;
}
} // namespace

WardrobeManager* WardrobeManager::getInstance() {
    static WardrobeManager* instance = new WardrobeManager();
    return instance;
}

WardrobeManager::WardrobeManager() {
    // A suit added to the item catalogue needs a row here too, otherwise outfits throws for it.
    _outfits[ITEM_SUIT_STANDARD] = suit({255, 255, 255}, "PLAYER_NUMBER");
    _outfits[ITEM_SUIT_BLUE_SNOW] = suit({116, 200, 255}, "PLAYER_NUMBER");
    _outfits[ITEM_SUIT_YELLOW_ENVY] = suit({213, 223, 35}, "PLAYER_NUMBER");
    _outfits[ITEM_SUIT_GREEN_DEMON] = suit({135, 255, 72}, "PLAYER_NUMBER");
    _outfits[ITEM_SUIT_PINK_DELIGHT] = suit({255, 135, 247}, "label_25");
    _outfits[ITEM_SUIT_BLACK_MAMBA] = suit({51, 51, 51}, "PLAYER_NUMBER");
    _outfits[ITEM_SUIT_FERRARI_POLKA] = suit({236, 30, 121}, "PLAYER_NUMBER");
    _outfits[ITEM_SUIT_RETRO_ORANGE] = suit({247, 146, 30}, "PLAYER_NUMBER");
}

Outfit WardrobeManager::outfits(itemId_Def id) const {
    // at() throws on a missing id, whereas operator[] would insert an entry and cannot be used in
    // a const method.
    return _outfits.at(id);
}

bool WardrobeManager::hasOutfit(int id) const {
    return _outfits.count(id) != 0;
}
