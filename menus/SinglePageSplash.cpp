/*
 * Fills the navigator's page layer with a white ground and, in front of it, a start prompt, a
 * table of logos and a legal line. Positions are fractions of the window's width and height, so
 * the layout follows the window size. The code only adds nodes: it neither clears the layer first
 * nor handles the tap or key that the prompt asks for.
 */
#include "menus/SinglePageSplash.h"

#include "engine/ColorLayer.h"
#include "engine/Sprite.h"
#include "game/DesktopPlay.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "scene/UtilsGui.h"

namespace {
// One logo of the splash. Its draw order has to stay above 201, the ground's, or the white would
// cover it.
struct Logo {
    const char* frame;
    int drawOrder;
    float y;
    float delay;
};

constexpr Logo kLogos[] = {
    {"splash_kestran_logo.png", 207, 0.89f, 0}, {"splash_game_logo.png", 207, 0.52f, 0.25f},
    {"splash_qelm_logo.png", 208, 0.28f, 0.5f}, {"splash_partner_logo.png", 207, 0.08f, 0.75f},
    {"splash_jumper.png", 212, 0.67f, 1.25f},
};

constexpr const char* kLegalNotice = "VORLO (C) THE VORLO TEAM. ALL RIGHTS RESERVED.";
} // namespace

void SinglePageSplash::show(PageNavigator* layer) {
    layer->_currentPage = pageSplash;
    kite::Node* page = layer->_pageLayer.get();
    const float w = layer->_width;
    const float h = layer->_height;
    page->addChild(kite::ColorLayer::create({255, 255, 255, 255}), 201);

    kite::Label* start =
        MenuStyle::addLabel(page, DesktopPlay::say("TAP TO START", "CLICK OR PRESS SPACE TO START"),
                            MenuStyle::kBold, 22, MenuStyle::kGreen, 211, {0.5f * w, 0.18f * h});
    start->setOpacity(0);
    UtilsGui::blink1(start);

    const float scale = GameManager::getInstance()->get_uiScale();
    for (const Logo& logo : kLogos) {
        auto sprite = kite::Sprite::createWithFrameName(logo.frame);
        sprite->setScale(scale);
        sprite->setPosition(0.5f * w, logo.y * h);
        page->addChild(sprite, logo.drawOrder);
        UtilsGui::fadeInWithDelay(sprite.get(), logo.delay);
    }

    kite::Label* legal = MenuStyle::addLabel(page, kLegalNotice, MenuStyle::kBold, 6, MenuStyle::kMidGrey,
                                             211, {0.5f * w, 0.02f * h});
    // A delay of 1 brings the legal line in between the partner logo at 0.75 and the jumper at
    // 1.25.
    UtilsGui::fadeInWithDelay(legal, 1);
}
