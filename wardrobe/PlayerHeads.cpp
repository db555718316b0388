/*
 * Draws a row of heads on a page, one per possible player, and shows as many as the game has
 * players. Each call first removes the old row by tag, then creates, animates and places the new
 * heads from the current GameManager state.
 */
#include "wardrobe/PlayerHeads.h"

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "wardrobe/HeadGlance.h"
#include "wardrobe/ItemFrames.h"

namespace {
constexpr int kPageMain = 0;
constexpr int kPageClassic = 12;
constexpr int kPlayers = GameManager::kMaxPlayers;
} // namespace

void PlayerHeads::drawHeads(kite::Node* page, int pageNumber, kite::Size window) {
    const float y = window.height * (pageNumber == kPageMain      ? 0.7f
                                     : pageNumber == kPageClassic ? 0.58f
                                                                  : 0.5f);
    // The heads are added together, so the first tag stands for the whole row.
    if (page->getChildByTag(kFirstTag) != nullptr) {
        for (int p = 0; p < kPlayers; ++p) {
            page->removeChildByTag(kFirstTag + p);
        }
    }
    GameManager* game = GameManager::getInstance();
    // Plain pointers suffice because the page holds the sprites as children after addChild.
    kite::Sprite* heads[kPlayers];
    for (int p = 0; p < kPlayers; ++p) {
        auto head = kite::Sprite::createWithFrameName(ItemFrames::worn(p, ITEM_TYPE_HEAD, "front_look"));
        head->setScale(1.75f * game->get_uiScale());
        page->addChild(head, 202, kFirstTag + p);
        heads[p] = head.get();
    }
    // Hidden heads are animated as well, so the number of random draws does not depend on the
    // number of players.
    for (int p = 0; p < kPlayers; ++p) {
        HeadGlance::animatePlayerHead(heads[p], p);
    }

    const float cx = 0.5f * window.width;
    // Spacing follows the unscaled frame width: a head 70 wide gives 100 between centres. Two
    // players in a window 480 wide then stand at 190 and 290.
    const float d = heads[0]->getContentSize().width / 0.7f;
    const int n = game->get_nrOfPlayers();
    // Offsets from the centre in units of d; the heads beyond the number of players are hidden.
    static const float kOne[] = {0};
    static const float kTwo[] = {-0.5f, 0.5f};
    static const float kThree[] = {-1, 0, 1};
    static const float kFour[] = {-1.5f, -0.5f, 0.5f, 1.5f};
    // A count outside 1 to 3 falls back to the full row. The last table has four entries, so
    // kMaxPlayers must not grow beyond four without extending it.
    const float* offsets = n == 1 ? kOne : n == 2 ? kTwo : n == 3 ? kThree : kFour;
    const int shown = n >= 1 && n <= 3 ? n : kPlayers;
    for (int p = 0; p < kPlayers; ++p) {
        heads[p]->setVisible(p < shown);
        if (p < shown) {
            heads[p]->setPosition(cx + offsets[p] * d, y);
        }
    }
}
