/*
 * Puts one wardrobe item on a page, with its picture as a button in the menu and its texts as
 * labels in the page. Whether the item is owned decides both the tint of the picture and whether a
 * price is written.
 */
#include "menus/WardrobeItemButton.h"

#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "wardrobe/ItemFrames.h"
#include "wardrobe/WardrobeItem.h"

#include <utility>

namespace {
constexpr kite::Color3 kCannotAfford{60, 60, 60};
constexpr kite::Color3 kCanAfford{128, 128, 128};
constexpr kite::Color3 kPressed{200, 200, 200};
} // namespace

void WardrobeItemButton::generateWardrobeItem(kite::Node* page, itemType_Def kind, itemId_Def id, float x,
                                              float y, float scale, kite::Menu* menu, OnPick onPick) {
    GameManager* game = GameManager::getInstance();
    const std::string frame = ItemFrames::name(game->get_wardrobePlayer(), kind, id, "wardrobe");
    auto normal = kite::Sprite::createWithFrameName(frame);
    auto pressed = kite::Sprite::createWithFrameName(frame);
    normal->setDrawOrder(201);
    pressed->setDrawOrder(201);
    // An owned item keeps the picture's own colours. For others, money equal to the price is
    // enough: with 50 in hand and a price of 50 the test is false and the picture gets kCanAfford.
    if (!game->get_shopItem(id)) {
        normal->setColor(game->get_money() < getItemForTyp(id).price ? kCannotAfford : kCanAfford);
        pressed->setColor(kPressed);
    }
    auto button = kite::MenuItemSprite::create(
        normal, pressed, nullptr,
        [onPick = std::move(onPick), id](kite::MenuItem* item) { onPick(item, id); });
    button->setPosition(x, y);
    button->setScale(scale);
    button->setAnchorPoint(kind == ITEM_TYPE_HEAD ? kite::Vec2{0.5f, 0.4f} : kite::Vec2{0.5f, 0.25f});
    // Comes after setPosition, because addPrice places both labels at the button's position.
    addPrice(page, id, button.get(), 2.2f, 3.3f);
    menu->addItem(button);
}

// An anchor above 1 pushes a label below its position. With 2.2 the top of the name lies 1.2 label
// heights under the button's position, and with 3.3 the price's top lies 2.3 of its own heights
// under it.
void WardrobeItemButton::addPrice(kite::Node* page, itemId_Def id, kite::MenuItem* button, float nameAnchorY,
                                  float priceAnchorY) {
    const WardrobeItem& item = getItemForTyp(id);
    if (!GameManager::getInstance()->get_shopItem(id)) {
        MenuStyle::addLabel(page, MenuStyle::format("%i ©", item.price), MenuStyle::kBold, 10,
                            MenuStyle::kGreen, 202, button->getPosition(), {0.5f, priceAnchorY});
    }
    MenuStyle::addLabel(page, item.name, MenuStyle::kRegular, 11, MenuStyle::kDarkGrey, 201,
                        button->getPosition(), {0.5f, nameAnchorY});
}
