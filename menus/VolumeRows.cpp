/*
 * Builds one row of controls for each of two sound volumes and keeps the printed figures in step
 * with the settings. A tap on a button steps the volume held by the game manager, saves the
 * settings and then reads both volumes again for the labels, so the figures shown come from the
 * game manager and not from a copy in this node.
 */
#include "menus/VolumeRows.h"

#include "engine/Menu.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"

#include <cmath>
#include <functional>
#include <tuple>

namespace {
// Rounds to the nearest whole number: a volume of 0.79999 prints "80 %", where a bare cast would
// cut it to 79.
std::string percent(float volume) {
    return MenuStyle::format("%i %%", static_cast<int>(std::lround(volume * 100)));
}
} // namespace

std::shared_ptr<VolumeRows> VolumeRows::create(PageNavigator* navigator) {
    auto rows = std::make_shared<VolumeRows>();
    rows->build(navigator);
    return rows;
}

void VolumeRows::build(PageNavigator* navigator) {
    const float scale = 0.55f * GameManager::getInstance()->get_uiScale();
    auto menu = kite::Menu::create();
    addChild(menu, 1);
    struct Row {
        const char* name;
        // Points at the member that receives the figure's label, so one loop fills both _effects
        // and _music.
        kite::Label** figure;
        std::function<void(SoundVolumes&, int)> step;
    };
    const Row rows[] = {
        {"EFFECTS", &_effects, [](SoundVolumes& v, int d) { v.stepEffects(d); }},
        {"MUSIC", &_music, [](SoundVolumes& v, int d) { v.stepMusic(d); }},
    };
    float y = 0;
    for (const Row& row : rows) {
        MenuStyle::addLabel(this, row.name, MenuStyle::kBold, 10, MenuStyle::kDarkGrey, 2, {0, y}, {0, 0.5f},
                            kite::TextAlign::Left);
        *row.figure =
            MenuStyle::addLabel(this, "", MenuStyle::kRegular, 10, MenuStyle::kMidGrey, 2, {kValueX, y});
        for (const auto& [text, x, direction] :
             {std::tuple{"\xE2\x80\x93", kMinusX, -1}, std::tuple{"+", kPlusX, 1}}) {
            auto button = navigator->createToggleMenuItem(true);
            button->setPosition(x, y);
            button->setScale(scale);
            // The step function and direction are copied into the callback, because the table of
            // rows is gone once build returns.
            button->setCallback([this, step = row.step, d = direction](kite::MenuItem*) {
                GameManager* game = GameManager::getInstance();
                step(game->get_volumes(), d);
                game->saveSettings();
                refresh();
            });
            menu->addItem(button);
            // The signs sit low in their line: lifted to the circle's middle.
            MenuStyle::addLabel(this, text, MenuStyle::kBold, 14, MenuStyle::kWhite, 3, {x, y + 1.5f});
        }
        y -= kRowGap;
    }
    // The figure labels were made empty. This must follow the loop, since refresh dereferences
    // both of them.
    refresh();
}

void VolumeRows::refresh() {
    const SoundVolumes& volumes = GameManager::getInstance()->get_volumes();
    _effects->setString(percent(volumes.get_effects()));
    _music->setString(percent(volumes.get_music()));
}
