/*
 * Builds the pause screen once, in create: a veil, the title, two buttons on the left and the key
 * lists with the volume rows on the right. The buttons only call the two actions handed in, so
 * ending the pause is left to the caller. The lists are measured before they are placed, and their
 * height decides where the volume rows go. A touch listener lives as long as the overlay and takes
 * what the buttons leave.
 */
#include "menus/PauseOverlay.h"

#include "engine/Application.h"
#include "engine/ColorLayer.h"
#include "engine/Menu.h"
#include "game/DesktopPlay.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "menus/VolumeRows.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// The page background, a little translucent, so that the frozen hill shows through.
constexpr kite::Color4 kVeil{240, 240, 240, 225};
constexpr float kLine = 15;
// Between the widest action and the keys that do it.
constexpr float kColumnGap = 8;
// Kept free at the window's right edge.
constexpr float kMargin = 6;
} // namespace

std::shared_ptr<PauseOverlay> PauseOverlay::create(PageNavigator* navigator, Actions actions) {
    auto overlay = std::make_shared<PauseOverlay>();
    overlay->_actions = std::move(actions);
    overlay->build(navigator);
    return overlay;
}

PauseOverlay::~PauseOverlay() {
    // The listener is registered with the shared dispatcher, so its id is kept from build to take
    // it out here.
    kite::EventDispatcher::instance().removeListener(_touchListener);
}

void PauseOverlay::build(PageNavigator* navigator) {
    const float w = navigator->_width;
    const float h = navigator->_height;
    addChild(kite::ColorLayer::create(kVeil, {w, h}), 0);
    MenuStyle::addLabel(this, "PAUSED", MenuStyle::kBold, 30, MenuStyle::kGreen, 2,
                        {0.5f * w, h - navigator->_unit});
    addButtons(navigator, 0.3f * w, h);
    addControls(navigator, 0.5f * w, h);

    kite::TouchListener touch;
    touch.swallow = true;
    // Accepting each touch is what lets swallow take effect; a touch that is refused would pass on
    // to the layers below.
    touch.onBegan = [](const kite::Touch&) { return true; };
    _touchListener = kite::EventDispatcher::instance().addTouchListener(touch, this);
}

void PauseOverlay::addButtons(PageNavigator* navigator, float x, float h) {
    const float scale = GameManager::getInstance()->get_uiScale();
    auto menu = kite::Menu::create();
    addChild(menu, 3);

    // Kept as a member, unlike the other button, because get_resumeButton hands it out for the
    // Enter key.
    _resume = navigator->createMenuItemWide();
    const kite::Vec2 resumeAt{x, 0.62f * h};
    _resume->setPosition(resumeAt);
    _resume->setScale(scale);
    // The action is looked up in the overlay at the press, so the callback is valid only while the
    // overlay lives.
    _resume->setCallback([this](kite::MenuItem*) { _actions.resume(); });
    menu->addItem(_resume);
    MenuStyle::addLabel(this, "RESUME", MenuStyle::kBold, 18, MenuStyle::kIconBlue, 4, resumeAt);

    auto back = navigator->createMenuItemWideSmall(1);
    const kite::Vec2 backAt{x, 0.44f * h};
    back->setPosition(backAt);
    back->setScale(scale);
    back->setCallback([this](kite::MenuItem*) { _actions.backToMenu(); });
    menu->addItem(back);
    MenuStyle::addLabel(this, "BACK TO MENU", MenuStyle::kBold, 14, MenuStyle::kIconBlue, 4, backAt);
}

void PauseOverlay::addControls(PageNavigator* navigator, float x, float h) {
    struct Section {
        const char* title;
        const std::vector<DesktopPlay::Control>* controls;
    };
    std::vector<Section> sections{{"CONTROLS", &DesktopPlay::keyboard()}};
    // Asked once, while building: a gamepad connected during the pause gets its list only when an
    // overlay is built again.
    if (kite::Application::gamepadCount() > 0) {
        sections.push_back({"GAMEPAD", &DesktopPlay::gamepad()});
    }
    // Every row is laid out before it is placed: the keys start one gap after the widest action of
    // all the lists, so that the lists share one column and no action runs into its keys.
    struct Row {
        kite::Label* action;
        kite::Label* keys;
    };
    std::vector<std::pair<kite::Label*, std::vector<Row>>> laid;
    float actionsWide = 0;
    float keysWide = 0;
    float rowsHigh = 0;
    for (const Section& section : sections) {
        // The height 0 is a placeholder; the second pass below sets the real position once the
        // widths and heights are known.
        kite::Label* title =
            MenuStyle::addLabel(this, section.title, MenuStyle::kBold, 13, MenuStyle::kMidGrey, 2, {x, 0},
                                {0, 0.5f}, kite::TextAlign::Left);
        std::vector<Row> rows;
        for (const DesktopPlay::Control& control : *section.controls) {
            Row row{MenuStyle::addLabel(this, control.action, MenuStyle::kBold, 10, MenuStyle::kDarkGrey, 2,
                                        {x, 0}, {0, 0.5f}, kite::TextAlign::Left),
                    MenuStyle::addLabel(this, control.keys, MenuStyle::kRegular, 10, MenuStyle::kMidGrey, 2,
                                        {x, 0}, {0, 0.5f}, kite::TextAlign::Left)};
            actionsWide = std::max(actionsWide, row.action->getContentSize().width);
            keysWide = std::max(keysWide, row.keys->getContentSize().width);
            rowsHigh =
                std::max({rowsHigh, row.action->getContentSize().height, row.keys->getContentSize().height});
            rows.push_back(row);
        }
        laid.emplace_back(title, std::move(rows));
    }
    // A window narrower than the lists' natural place moves them left, up to the buttons' column.
    const float right = navigator->_width - kMargin;
    // The inner min keeps the keys inside the right margin, and the outer max has the last word.
    // With a width of 480, x 240, actions 120 and keys 110 wide, right is 474 and the lists start
    // at 474 - 120 - 8 - 110 = 236, with the keys at 364. Wider texts stop moving left at 216.
    const float left =
        std::max(0.45f * navigator->_width, std::min(x, right - actionsWide - kColumnGap - keysWide));
    const float keysAt = left + actionsWide + kColumnGap;

    // Rows are at least their design distance apart, further where the measured texts are taller.
    const float rowStep = std::max(0.8f * kLine, rowsHigh);
    // From here y runs downwards through all the sections, and what is left of it places the
    // volume rows.
    float y = 0.74f * h;
    for (auto& [title, rows] : laid) {
        title->setPosition(left, y);
        // Labels are anchored at their middle, so half of each height is the least distance at
        // which title and first row do not overlap: heights 18 and 14 need 16, more than the usual
        // 15.
        y -= std::max(kLine, 0.5f * (title->getContentSize().height + rowsHigh));
        for (const Row& row : rows) {
            row.action->setPosition(left, y);
            row.keys->setPosition(keysAt, y);
            y -= rowStep;
        }
        // Comes on top of the last row's step, so sections stand further apart than rows.
        y -= 0.4f * kLine;
    }
    MenuStyle::addLabel(this, "VOLUME", MenuStyle::kBold, 13, MenuStyle::kMidGrey, 2, {left, y}, {0, 0.5f},
                        kite::TextAlign::Left);
    // Placed after the loop because a second list pushes the volumes down; they share the lists'
    // left edge, one line under their title.
    auto volumes = VolumeRows::create(navigator);
    volumes->setPosition(left, y - kLine);
    addChild(volumes, 3, kTagVolumes);
}
