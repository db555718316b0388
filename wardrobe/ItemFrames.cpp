#include "wardrobe/ItemFrames.h"

#include "game/GameManager.h"
#include "scene/Jumper.h"

std::string ItemFrames::name(int player, itemType_Def kind, itemId_Def item, const std::string& suffix) {
    // A standings row names frames exactly as the figure does, without sprites of its own.
    const Jumper row(GameManager::getInstance(), 0, 0, 0, 0, false);
    return row.getTextureName(player < 0 ? 0 : player, kind, item, suffix);
}

std::string ItemFrames::worn(int player, itemType_Def kind, const std::string& suffix) {
    return name(player, kind, ITEM_WORN, suffix);
}
