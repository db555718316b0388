/*
 * Joins the game manager and the menus to the concrete classes that serve them. `install` hands
 * over the two objects, and the overrides then answer through the `GameParts` interface, either
 * making a part or looking an id up in the wardrobe.
 */
#include "app/GameAssembly.h"

#include "game/GameManager.h"
#include "jump/JumpPresenter.h"
#include "online/OnlineAccount.h"
#include "online/OnlineMenuPages.h"
#include "wardrobe/WardrobeItem.h"
#include "wardrobe/WardrobeManager.h"

#include <algorithm>

namespace {
// Both must match: an id listed only under another kind gives false.
bool isCatalogueItem(int id, itemType_Def kind) {
    const auto& items = wardrobeItems();
    return std::any_of(items.begin(), items.end(),
                       [&](const WardrobeItem& item) { return item.id == id && item.kind == kind; });
}
} // namespace

void GameAssembly::install() {
    // Static because only addresses are handed over; a second call passes the same objects again.
    static GameAssembly assembly;
    static OnlineMenuPages onlinePages;
    GameManager::set_parts(&assembly);
    OnlinePages::install(&onlinePages);
}

std::unique_ptr<OnlineServices> GameAssembly::makeOnline() {
    return std::make_unique<OnlineAccount>();
}

std::unique_ptr<JumpView> GameAssembly::makeView(GameManager& game) {
    return std::make_unique<JumpPresenter>(game);
}

bool GameAssembly::hasOutfit(int suitId) const {
    return WardrobeManager::getInstance()->hasOutfit(suitId);
}

bool GameAssembly::hasHead(int id) const {
    return isCatalogueItem(id, ITEM_TYPE_HEAD);
}

bool GameAssembly::hasSkis(int id) const {
    return isCatalogueItem(id, ITEM_TYPE_SKIS);
}
