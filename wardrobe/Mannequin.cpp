/*
 * Assembles a standing figure from sprites: an empty root carries the suit layers and a label, and
 * the label carries the head and skis. The suit comes from the player's dress through
 * WardrobeManager, the head and skis from ItemFrames. showMannequin puts the result on a page over
 * a circle, finding the previous pair by tag.
 */
#include "wardrobe/Mannequin.h"

#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "wardrobe/HeadGlance.h"
#include "wardrobe/ItemFrames.h"
#include "wardrobe/WardrobeManager.h"

#include <string>

namespace {
// Shared by all body layers, label included, so that their pictures line up on the root.
constexpr kite::Vec2 kBodyAt{48, 5};
constexpr kite::Color3 kCircleBlue{172, 224, 249};
// A marker in the outfit's label slot, not a frame name: it asks for the player's start number.
const char* const kPlayerNumber = "PLAYER_NUMBER";

std::shared_ptr<kite::Sprite> bodyLayer(const std::string& name, kite::Color3 tint) {
    auto layer = kite::Sprite::createWithFrameName("jumper_standing_" + name + ".png");
    layer->setAnchorPoint({0, 0});
    layer->setPosition(kBodyAt);
    layer->setColor(tint);
    return layer;
}
} // namespace

std::shared_ptr<kite::Sprite> Mannequin::createMannequin(int player, float x, float y) {
    GameManager* game = GameManager::getInstance();
    auto root = kite::Sprite::createWithFrameName("jumper_empty.png");
    root->setScale(1.5f * game->get_uiScale());
    root->setTag(kRootTag);
    root->setAnchorPoint({0.5f, 0});
    root->setPosition(x, y);

    const Outfit outfit =
        WardrobeManager::getInstance()->outfits(static_cast<itemId_Def>(game->get_dresses(player)));
    // The first five layers get orders 202 to 206 in array order, so a later layer covers an
    // earlier one. The sixth is the label, handled below because it needs a fallback.
    for (int k = 0; k < 5; ++k) {
        if (!outfit.layerNames[k].empty()) {
            root->addChild(bodyLayer(outfit.layerNames[k], outfit.layerColors[k]), kRootOrder + k + 1);
        }
    }
    const std::string& labelName = outfit.layerNames[5];
    // An empty name does not hide the label as it would another layer: player 0 then gets
    // "jumper_standing_label_1.png". The head and skis hang on this sprite, so it has to exist.
    const bool ownLabel = !labelName.empty() && labelName != kPlayerNumber;
    auto label =
        bodyLayer(ownLabel ? labelName : "label_" + std::to_string(player + 1), outfit.layerColors[5]);
    root->addChild(label, kRootOrder + 6);

    // Head and skis are placed as fractions of the label's own size, since they are its children
    // and share its coordinates.
    const kite::Size size = label->getContentSize();
    auto head = kite::Sprite::createWithFrameName(ItemFrames::worn(player, ITEM_TYPE_HEAD, "front_look"));
    head->setPosition(0.52f * size.width, 0.85f * size.height);
    label->addChild(head, 211);
    auto skis = kite::Sprite::createWithFrameName(ItemFrames::worn(player, ITEM_TYPE_SKIS, "normal"));
    skis->setAnchorPoint({0.42f, 0.5f});
    skis->setPosition(0.5f * size.width, 0.02f * size.height);
    label->addChild(skis, kRootOrder - 1);

    HeadGlance::lookToCameraSometimes(head.get(), player);
    return root;
}

void Mannequin::showMannequin(kite::Node* page, int player, float x, float y) {
    page->removeChildByTag(kRootTag);
    page->removeChildByTag(kCircleTag);
    auto circle = kite::Sprite::createWithFrameName("menu_circle_large_white.png");
    circle->setScale(GameManager::getInstance()->get_uiScale());
    circle->setColor(kCircleBlue);
    circle->setAnchorPoint({0.5f, 0});
    circle->setPosition(x, y);
    // Order 199 keeps the circle behind the mannequin at 201. The circle gets its tag here, while
    // the mannequin's root got its own in createMannequin.
    page->addChild(circle, 199, kCircleTag);
    page->addChild(createMannequin(player, x, y), kRootOrder);
}
