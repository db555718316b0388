/*
 * Makes a picture's frame name from an item's texture key and a suffix, after replacing ITEM_WORN
 * by what GameManager holds for the player.
 */
#include "wardrobe/ItemFrames.h"

#include "game/GameManager.h"
#include "wardrobe/WardrobeItem.h"

#include <cstdio>

std::string ItemFrames::name(int player, itemType_Def kind, itemId_Def item, const std::string& suffix) {
    // Any other item is used as it is, and then neither player nor kind has a say.
    if (item == ITEM_WORN) {
        const GameManager* game = GameManager::getInstance();
        const int p = player < 0 ? 0 : player;
        switch (kind) {
        case ITEM_TYPE_HEAD:
            item = static_cast<itemId_Def>(game->get_heads(p));
            break;
        case ITEM_TYPE_SUIT:
            item = static_cast<itemId_Def>(game->get_dresses(p));
            break;
        case ITEM_TYPE_SKIS:
            item = static_cast<itemId_Def>(game->get_skis(p));
            break;
        // Other kinds have no worn item to read here, so the name is built from the entry of
        // ITEM_NONE.
        default:
            item = ITEM_NONE;
            break;
        }
    }
    char frame[100];
    // A key K with the suffix "normal" gives "K_normal.png". Names over 99 characters are cut
    // without an error.
    std::snprintf(frame, sizeof frame, "%s_%s.png", getItemForTyp(item).textureKey, suffix.c_str());
    return frame;
}

std::string ItemFrames::worn(int player, itemType_Def kind, const std::string& suffix) {
    return name(player, kind, ITEM_WORN, suffix);
}
