/*
 * Builds the main page and first brings a game in progress to rest, pausing its layer and stopping
 * a running recording. After that it places the buttons, whose callbacks lead into the navigator,
 * and the parts the page shows besides them: the heads, the cup, the sponsor picture and an empty
 * node for the news. The volume button is the exception, as it opens its panel on the page itself
 * and exists only where desktop play is enabled.
 */
#include "menus/SinglePageMain.h"

#include "engine/DrawNode.h"
#include "engine/Menu.h"
#include "engine/MenuItemLabel.h"
#include "engine/Sprite.h"
#include "game/DesktopPlay.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "menus/VolumePanel.h"
#include "platform/MyGameBridge.h"
#include "scene/GameLayer.h"
#include "scene/UtilsGui.h"
#include "wardrobe/PlayerHeads.h"

namespace {
// Under the sound switch, clear of its circle.
constexpr float kVolumeY = 0.265f;

// A wide button with a blinking text on it.
std::shared_ptr<kite::MenuItemSprite> wideButton(PageNavigator* layer, const char* text, kite::Vec2 at,
                                                 void (*blink)(kite::Node*)) {
    // The text is put on the page and not on the button, so only the text blinks. The caller
    // chooses the blink, sets the callback and adds the button to its menu.
    auto button = layer->createMenuItemWide();
    button->setPosition(at);
    button->setScale(GameManager::getInstance()->get_uiScale());
    kite::Label* label = MenuStyle::addLabel(layer->_pageLayer.get(), text, MenuStyle::kBold, 16,
                                             MenuStyle::kIconBlue, PageNavigator::kIconOrder, at);
    blink(label);
    return button;
}
} // namespace

void SinglePageMain::show(PageNavigator* layer) {
    layer->_currentPage = pageMain;
    GameManager* manager = GameManager::getInstance();
    // There may be no game layer yet, in which case there is nothing to pause.
    if (GameLayer* game = manager->get_gameLayer()) {
        game->pause();
    }
    // The flag is cleared along with the stop, so showing a page again does not stop the same
    // recording twice.
    if (manager->get_recording()) {
        MyGameBridge::shared()->everyplayStopRecording();
        manager->set_recording(false);
    }

    kite::Node* page = layer->_pageLayer.get();
    const float w = layer->_width;
    const float h = layer->_height;
    const float u = layer->_unit;
    auto menu = kite::Menu::create();
    page->addChild(menu, 200, kTagMenu);

    MenuStyle::addLabel(page, "KESTRAN", MenuStyle::kBold, 28, MenuStyle::kGreen, 201, {0.5f * w, h - u});
    kite::Label* subtitle =
        MenuStyle::addLabel(page, "SKI FLYING", MenuStyle::kBold, 14.4f, MenuStyle::kGreen, 201, {0, 0});
    // The label is created at the origin because its height is known only afterwards. With a
    // height of 20 points its centre lies 21 points below that of the title.
    subtitle->setPosition(0.5f * w, h - u - 1.05f * subtitle->getContentSize().height);

    auto about = layer->createMenuItem(page, "menu_info.png", w - u, h - u);
    about->setCallback([layer](kite::MenuItem* item) { layer->callbackAbout(item); });
    menu->addItem(about);

    auto classic = wideButton(layer, "SINGLE & HOT SEAT", {0.5f * w, 0.62f * h}, UtilsGui::blink2);
    classic->setCallback([layer](kite::MenuItem* item) { layer->callbackClassic(item); });
    menu->addItem(classic, 0, kTagClassic);
    // Of the two wide buttons the classic game is the main one, not the tournaments.
    layer->setMainButton(classic);
    PlayerHeads::drawHeads(page, pageMain, {w, h});

    auto statistics = layer->createMenuItem(page, "menu_game_center.png", 0.85f * w, 0.62f * h);
    statistics->setCallback([layer](kite::MenuItem* item) { layer->callbackStatistics(item); });
    menu->addItem(statistics);

    auto wardrobe = layer->createMenuItem(page, "menu_wardrobe.png", 0.15f * w, 0.38f * h);
    wardrobe->setCallback([layer](kite::MenuItem* item) { layer->callbackWardrobe(item); });
    menu->addItem(wardrobe);

    const kite::Vec2 tournamentsAt{0.5f * w, 0.38f * h};
    auto tournaments = wideButton(layer, "TOURNAMENTS", tournamentsAt, UtilsGui::blink1);
    tournaments->setCallback([layer](kite::MenuItem* item) { layer->callbackTournaments(item); });
    menu->addItem(tournaments, 0, kTagTournaments);
    auto cup = kite::Sprite::createWithFrameName("menu_tournaments.png");
    cup->setScale(manager->get_uiScale());
    cup->setColor(MenuStyle::kIconBlue);
    // Raised by three quarters of the button's content height, so the cup sits above the text in
    // the middle: 30 points up for a height of 40.
    cup->setPosition(tournamentsAt.x, tournamentsAt.y + 0.75f * tournaments->getContentSize().height);
    page->addChild(cup, PageNavigator::kIconOrder);

    auto sound = layer->createSoundSettingMenuItem();
    sound->setPosition(0.85f * w, 0.38f * h);
    menu->addItem(sound);
    if (DesktopPlay::kEnabled) {
        auto text = kite::Label::create("VOLUME", MenuStyle::kBold, 11, 0, kite::TextAlign::Center);
        text->setColor(MenuStyle::kIconBlue);
        auto volume = kite::MenuItemLabel::create(text);
        volume->setPosition(0.85f * w, kVolumeY * h);
        volume->setCallback([layer](kite::MenuItem*) {
            // The page is fetched from the navigator at the time of the press and not captured.
            // The search by tag lets only one volume panel be open, so further presses do nothing
            // while it is there.
            kite::Node* page = layer->_pageLayer.get();
            if (page->getChildByTag(VolumePanel::kTag) == nullptr) {
                page->addChild(VolumePanel::create(layer), VolumePanel::kOrder, VolumePanel::kTag);
            }
        });
        menu->addItem(volume, 0, kTagVolume);
    }

    // Starts without a frame name, so no picture is chosen here. The sprite and its button carry
    // separate tags, since one is a child of the page and the other of the menu.
    auto sponsor = kite::Sprite::create();
    sponsor->setAnchorPoint({0.5f, 0.5f});
    sponsor->setPosition(0.5f * w, 0.2f * h);
    page->addChild(sponsor, 302, kTagSponsor);
    UtilsGui::blink3(sponsor.get());
    auto sponsorButton = kite::MenuItem::create(
        sponsor->getContentSize(), [layer](kite::MenuItem* item) { layer->callbackSponsorUrl(item); });
    // The button is placed over the sprite by copying its position once; it does not follow the
    // sprite if that moves later.
    sponsorButton->setPosition(sponsor->getPosition());
    menu->addItem(sponsorButton, 0, kTagSponsorButton);

    auto news = kite::DrawNode::create();
    page->addChild(news, 201);
    // The navigator gets a plain pointer to a node the page owns, so it may be used only while
    // this page's nodes exist.
    layer->_newsNode = news.get();
}
