/*
 * Turns game events into what the player reads over the hill. init subscribes the handlers and
 * builds the nodes; a handler then reads the state from the game manager, or a pair of floats from
 * the event's payload, and updates a label or hands over to a helper such as the energy meter, the
 * standings board or the tutorial controller. Passing texts go into _messageLayer, which
 * hideStandings empties in one go, while lasting nodes are placed by rules in _follower. A resize
 * therefore takes two ways: the rules run again for the lasting nodes, and the passing texts are
 * stretched from the size kept in _laidOut.
 */
#include "hud/ScoreLayer.h"

#include "core/Jump.h"
#include "core/RandomDraw.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "game/GameManager.h"
#include "hud/HudStyle.h"
#include "hud/NotificationCenter.h"
#include "hud/StandingsBoard.h"
#include "hud/TimingComment.h"
#include "platform/GameEvents.h"
#include "platform/MyGameBridge.h"
#include "scene/Jumper.h"

#include <algorithm>

namespace act = kite::act;
namespace ev = GameEvents;
using kite::Vec2;

namespace {

// Compared with get_gameMode(). Classic takes names and rounds from the game manager, while the
// other two modes take them from the online services and leave to the tournament page.
constexpr int kGameModeClassic = 0;
constexpr int kGameModePractice = 1;
constexpr int kGameModeTournament = 2;
// Compared with Jump::get_phase() to tell tutorial step 4 whether the jumper is in the air.
constexpr int kPhaseFlying = 2;
constexpr int kDistanceOrder = 60;
// The plate under the distance: a little wider than the figures, and a little translucent.
constexpr float kPlatePadding = 24;
constexpr int kPlateOpacity = 245;
constexpr kite::Color3 kPlateColor{240, 240, 240};
constexpr int kButtonSpriteOrder = 43;
constexpr int kIconOrder = 44;
constexpr int kFloatingTextOrder = 61;

// Dereferences without a check, so the game manager must exist before the layer is created.
GameManager& game() {
    return *GameManager::getInstance();
}

// The jump of the coming or current jump; the game manager makes it once at start-up.
const Jump* currentJump() {
    // May be null, so every user of the result checks it first.
    return game().shownJump();
}

bool tutorialOn() {
    const Jump* jump = currentJump();
    return jump != nullptr && jump->get_tutorial();
}

void setTutorial() {
    game().requestTutorial();
}

} // namespace

std::shared_ptr<ScoreLayer> ScoreLayer::createLayer() {
    return create();
}

std::shared_ptr<ScoreLayer> ScoreLayer::create() {
    auto layer = std::make_shared<ScoreLayer>();
    return layer->init() ? layer : nullptr;
}

// The handlers capture `this`, so they have to be gone before the members they use are.
ScoreLayer::~ScoreLayer() {
    for (kite::ListenerId id : _listeners) {
        kite::EventDispatcher::instance().removeListener(id);
    }
}

void ScoreLayer::listen(const char* event, std::function<void(kite::CustomEvent&)> handler) {
    _listeners.push_back(kite::EventDispatcher::instance().addListener(event, std::move(handler), 1));
}

// Handlers that take the event read its payload or pass it on; the others fetch what they need
// from the game manager, so their events need no payload.
void ScoreLayer::registerListeners() {
    listen(ev::EVENT_JUMP_START, [this](kite::CustomEvent&) { setHelpVisible(false); });
    listen(ev::EVENT_SHOW_STANDINGS, [this](kite::CustomEvent&) { showStandings(); });
    listen(ev::EVENT_ENERGY_CHANGED, [this](kite::CustomEvent&) { updateEnergyBar(); });
    listen(ev::EVENT_SHOW_PLAYER_AND_ROUND, [this](kite::CustomEvent&) { showPlayerAndRound(); });
    listen(ev::EVENT_HIDE_STANDINGS, [this](kite::CustomEvent&) { hideStandings(); });
    listen(ev::EVENT_UPDATE_DISTANCE, [this](kite::CustomEvent&) { updateDistance(); });
    listen(ev::EVENT_DAILY_EXPERIENCE_REWARD, [this](kite::CustomEvent& e) { showDailyReward(e); });
    listen(ev::EVENT_ITEM_UNLOCKED, [this](kite::CustomEvent& e) { showItemUnlocked(e); });
    listen(ev::EVENT_CHEATING_PENALTY, [this](kite::CustomEvent&) { showCheatingPenalty(); });
    listen(ev::EVENT_EXPERIENCE_ADDED, [this](kite::CustomEvent&) { showExperienceAdded(); });
    listen(ev::EVENT_MONEY_ADDED, [this](kite::CustomEvent&) { showMoneyAdded(); });
    // EVENT_MONEY_CHANGED only refreshes the figures, whereas EVENT_MONEY_ADDED also sends up a
    // floating sign.
    listen(ev::EVENT_MONEY_CHANGED, [this](kite::CustomEvent&) { updateExperience(); });
    listen(ev::EVENT_SHOW_TUTORIAL_1, [this](kite::CustomEvent&) { showTutorial1(); });
    listen(ev::EVENT_SHOW_TUTORIAL_2, [this](kite::CustomEvent&) { showTutorial2(); });
    listen(ev::EVENT_SHOW_TUTORIAL_3, [this](kite::CustomEvent&) { showTutorial3(); });
    listen(ev::EVENT_SHOW_TUTORIAL_4, [this](kite::CustomEvent&) { showTutorial4(); });
    listen(ev::EVENT_SHOW_TUTORIAL_5, [this](kite::CustomEvent&) { showTutorial5(); });
    listen(ev::EVENT_HIDE_TUTORIAL, [this](kite::CustomEvent&) { hideTutorial(); });
    listen(ev::EVENT_TOO_EARLY_FOR_JUMP, [this](kite::CustomEvent&) { showTooEarlyForJump(); });
    listen(ev::EVENT_TOO_EARLY_FOR_LANDING, [this](kite::CustomEvent&) { showTooEarlyForLanding(); });
    listen(ev::EVENT_COMMENT_TIMING, [this](kite::CustomEvent& e) { showTimingComment(e); });
    // The other end of menuCallbackAddEnergy: the tap area posts this event instead of calling the
    // meter, so a tap and an event posted from elsewhere take the same path.
    listen(ev::EVENT_ENERGY_BAR_TAP, [this](kite::CustomEvent& e) { energyBarTap(e); });
    listen(kite::Director::kResizedEvent, [this](kite::CustomEvent&) { relayout(); });
}

bool ScoreLayer::init() {
    // Runs before any node exists, so nothing may post these events until init is done:
    // updateEnergyBar and the tutorial handlers, for example, use their helper objects without a
    // check.
    registerListeners();
    const kite::Size s = HudStyle::screen();

    // The base for the first relayout, which scales the passing texts from this size to the new
    // one.
    _laidOut = s;
    _distanceLabel =
        HudStyle::makeLabel("", HudStyle::kBold, 64, HudStyle::kDarkGrey, kite::TextAlign::Center,
                            Vec2(0.5f, 0), Vec2(0.5f * s.width, 0.75f * s.height));
    // The label is hidden by opacity, not by visibility; updateDistance makes it opaque.
    _distanceLabel->setOpacity(0);
    // A light plate under the figures keeps them readable over the sponsor boards and the crowd;
    // it fades with them.
    _distanceLabel->setCascadeOpacity(true);
    // Created without a size, because updateDistance fits it to the text each time the text
    // changes.
    _distancePlate = kite::NineSlice::create("energy_bar.png", {0, 0});
    _distancePlate->setAnchorPoint(Vec2(0.5f, 0.5f));
    _distancePlate->setOpacity(kPlateOpacity);
    _distancePlate->setColor(kPlateColor);
    // As a child of the label the plate moves and scales with the figures, and the order -1 puts
    // it behind them.
    _distanceLabel->addChild(_distancePlate, -1);
    addChild(_distanceLabel, kDistanceOrder);
    _follower.follow(_distanceLabel.get(),
                     [](kite::Size now) { return Vec2(0.5f * now.width, 0.75f * now.height); });

    _tutorialArrow = kite::Sprite::createWithFrameName("tutorial_arrow.png");
    _tutorialArrow->setAnchorPoint(Vec2(0.5f, 0));
    _tutorialArrow->setVisible(false);
    _tutorialArrow->setScale(game().get_uiScale());
    addChild(_tutorialArrow);

    _experienceLabel =
        HudStyle::makeLabel("", HudStyle::kBold, 12, HudStyle::kDarkGrey, kite::TextAlign::Center,
                            Vec2(0.5f, 0.5f), Vec2(0.5f * s.width, 0.97f * s.height));
    addChild(_experienceLabel);
    _follower.follow(_experienceLabel.get(),
                     [](kite::Size now) { return Vec2(0.5f * now.width, 0.97f * now.height); });

    // The button comes back without a parent and joins the menu below; its icon has already been
    // added to this layer.
    auto exitItem = createExitMenuItem(this);

    _energy = std::make_unique<EnergyMeter>(this);
    auto energyArea = _energy->createTapArea([this](kite::MenuItem* item) { menuCallbackAddEnergy(item); });
    followEnergyMeter(energyArea.get());

    auto helpItem = createHelpMenuItem(this);
    // createHelpMenuItem leaves the callback unset, unlike createExitMenuItem, so it is set here.
    helpItem->setCallback([this](kite::MenuItem* item) { menuCallbackTutorial(item); });

    auto menu = kite::Menu::create();
    menu->addItem(exitItem);
    // The tag is how setHelpVisible finds the button again inside the menu.
    menu->addItem(helpItem, 0, kTagHelpButton);
    menu->addItem(energyArea, energyArea->getDrawOrder());
    menu->setPosition(0, 0);
    addChild(menu, 0, kTagMenu);

    _messageLayer = kite::Layer::create();
    _messageLayer->setPosition(0, 0);
    // Order 45 lies just above the button icons at 44 and below the distance at 60.
    addChild(_messageLayer, kMessageLayerOrder);
    // The controller gets plain pointers, so the three nodes must be built before it. They also
    // outlive it, because _tutorial is declared after them and members are destroyed in reverse
    // order.
    _tutorial =
        std::make_unique<TutorialController>(_messageLayer.get(), _tutorialArrow.get(), _distanceLabel.get());
    return true;
}

// Measures the caption and the bar once and copies the sizes into the rules, so a later change of
// the caption's size would not move the bar. On a 1000 by 500 screen with a caption 60 wide and a
// bar 200 wide, the bar is placed at x = 10 + 66 = 76 and the tap area at 76 + 100 = 176, both at
// y = 485.
void ScoreLayer::followEnergyMeter(kite::Node* tapArea) {
    kite::Label* caption = _energy->caption();
    kite::Sprite* bar = _energy->bar();
    const kite::Size captionSize = caption->getContentSize();
    const float barWidth = bar->getContentSize().width;
    _follower.follow(caption, [](kite::Size now) { return Vec2(0.01f * now.width, 0.97f * now.height); });
    _follower.follow(_energy->messageLabel(), [captionSize](kite::Size now) {
        return Vec2(0.01f * now.width, 0.97f * now.height - captionSize.height / 2);
    });
    auto barAt = [captionSize](kite::Size now) {
        return Vec2(0.01f * now.width + 1.1f * captionSize.width, 0.97f * now.height);
    };
    _follower.follow(bar, barAt);
    _follower.follow(tapArea, [barAt, barWidth](kite::Size now) {
        const Vec2 at = barAt(now);
        return Vec2(at.x + barWidth / 2, at.y);
    });
}

// The last step has to stay last, since stretch needs the old size in _laidOut. Going from 800 by
// 400 to 1000 by 500, a text at (400, 300) moves to (500, 375).
void ScoreLayer::relayout() {
    const kite::Size now = HudStyle::screen();
    setContentSize(now);
    _follower.relayout(now);
    // The texts of the moment (player and round, tutorials, comments, notifications) keep their
    // place as fractions of the screen.
    ScreenFollower::stretch(_messageLayer.get(), _laidOut, now);
    _messageLayer->setContentSize(now);
    _laidOut = now;
}

// The button and its icon have different parents, the menu and this layer, so each is looked up
// and switched separately. A node that is not found is skipped.
void ScoreLayer::setHelpVisible(bool visible) {
    if (kite::Node* menu = getChildByTag(kTagMenu)) {
        if (kite::Node* button = menu->getChildByTag(kTagHelpButton)) {
            button->setVisible(visible);
        }
    }
    if (kite::Node* icon = getChildByTag(kTagHelpIcon)) {
        icon->setVisible(visible);
    }
}

// Online modes give three lines and classic gives two. Without online services the nickname and
// the title stay empty, and a tournament without a current round gets an empty third line.
std::vector<std::string> ScoreLayer::roundInfoLines() const {
    GameManager& gm = game();
    const int mode = gm.get_gameMode();
    if (mode == kGameModePractice || mode == kGameModeTournament) {
        const OnlineServices* online = gm.get_online();
        const std::optional<OnlineServices::TournamentRound> round =
            online != nullptr ? online->currentRound() : std::nullopt;
        const std::string nickname = online != nullptr ? online->nickname() : "";
        const std::string title = round ? round->title : "";
        return {HudStyle::format("PLAYER %s", nickname.c_str()),
                HudStyle::format("TOURNAMENT \"%s\"", title.c_str()),
                mode == kGameModePractice ? std::string("PRACTICE")
                : !round                  ? std::string()
                                          : HudStyle::format("ROUND %i OF %i", round->jump, round->jumps)};
    }
    // get_round() counts from 0, so the first of two rounds reads "ROUND 1 OF 2".
    return {gm.shownName(gm.get_currentPlayer()),
            HudStyle::format("ROUND %i OF %i", gm.get_round() + 1, gm.get_nrOfRounds())};
}

void ScoreLayer::showPlayerAndRound() {
    GameManager& gm = game();
    setHelpVisible(true);
    // On the first game the tutorial is requested before tutorialOn() is asked, so a request that
    // takes effect at once starts step 1 in this same call. The help button is hidden again
    // because the tutorial is coming anyway.
    if (gm.get_firstGame()) {
        setTutorial();
        setHelpVisible(false);
    }
    if (tutorialOn()) {
        kite::EventDispatcher::instance().post(ev::EVENT_SHOW_TUTORIAL_1);
    }
    _energy->prepareForJump();
    updateEnergyBar();
    StandingsBoard::showRoundInfo(_messageLayer.get(), roundInfoLines());
    // Experience and money appear only for a single player in classic mode. The label starts
    // transparent and is fully shown after 1.6 + 0.3 = 1.9 seconds, unless hideStandings stops it
    // first.
    if (gm.get_gameMode() == kGameModeClassic && gm.get_nrOfPlayers() == 1) {
        updateExperience();
        _experienceLabel->setOpacity(0);
        _experienceLabel->runAction(act::sequence({act::delay(1.6f), act::fadeIn(0.3f)}));
    }
    // Hides the figure of the previous jump until updateDistance shows a new one.
    _distanceLabel->setOpacity(0);
    if (!gm.get_recording()) {
        _messageLayer->runAction(
            act::sequence({act::delay(0.3f), act::call([this] { startRecordingCallback(); })}));
    }
}

void ScoreLayer::updateDistance() {
    const Jump* jump = currentJump();
    if (jump == nullptr) {
        return;
    }
    const float d = jump->get_distance();
    _distanceLabel->setString(HudStyle::format("%2.1f m", d));
    // The figures grow with the distance but never shrink below 0.4, which holds up to 120 m; at
    // 240 m the scale is 0.8.
    _distanceLabel->setScale(std::max(0.4f, d / 300));
    const kite::Size text = _distanceLabel->getContentSize();
    // Uses the label's unscaled size, because the plate is its child and takes on the label's
    // scale. A text of 200 by 60 gets a plate of 224 by 72.
    _distancePlate->setContentSize({text.width + kPlatePadding, text.height + 0.5f * kPlatePadding});
    _distancePlate->setPosition(0.5f * text.width, 0.5f * text.height);
    // In a tutorial jump the text is kept up to date, but its opacity is left as it is.
    if (!jump->get_tutorial()) {
        _distanceLabel->setOpacity(255);
    }
}

// Collects the result for the board: without a jump the five marks are 0, while the points come
// from the game manager either way.
void ScoreLayer::showStandings() {
    GameManager& gm = game();
    const Jump* jump = currentJump();
    StandingsBoard::Result result;
    result.classic = gm.get_gameMode() == kGameModeClassic;
    for (int i = 0; i < 5; ++i) {
        result.marks[i] = jump != nullptr ? jump->get_styleMarks()[i] : 0;
    }
    const int player = gm.get_currentPlayer();
    result.score = gm.get_points(player, gm.get_round());
    // Adds up every round of the current player, the one just jumped included. With 110.5 and 120
    // points in two rounds, the second landing shows a score of 120 and a total of 230.5.
    for (int k = 0; k < gm.get_nrOfRounds(); ++k) {
        result.total += gm.get_points(player, k);
    }
    StandingsBoard::showResult(_messageLayer.get(), result);
}

void ScoreLayer::hideStandings() {
    // Takes down everything in the message layer at once: round info, result, comments and
    // floating signs.
    _messageLayer->removeAllChildren();
    // Without this, a fade-in still waiting from showPlayerAndRound would bring the label back
    // after it was hidden.
    _experienceLabel->stopAllActions();
    _experienceLabel->setOpacity(0);
    _distanceLabel->setOpacity(0);
}

void ScoreLayer::updateEnergyBar() {
    _energy->update(game().get_energy());
}

void ScoreLayer::energyBarTap(kite::CustomEvent&) {
    _energy->tap(game());
}

void ScoreLayer::energyBarRefillDisable() {
    _energy->refillDisable();
}

void ScoreLayer::updateExperience() {
    // EVENT_MONEY_CHANGED is subscribed before the label is built, so this can run without one.
    if (!_experienceLabel) {
        return;
    }
    GameManager& gm = game();
    _experienceLabel->setString(HudStyle::format("%i XP   %i ©", gm.get_experience(), gm.get_money()));
}

void ScoreLayer::onMoneyChanged() {
    updateExperience();
}

// Refreshes the figures, then lets a short text drift from the distance's place to a random point.
// For draws between 0 and 1, u and v lie between -1 and 1, so on an 800 by 400 screen the text
// starts at (400, 300) and ends at most 240 to the side and 120 up or down.
void ScoreLayer::floatAway(const char* text, kite::Color3 color) {
    updateExperience();
    const kite::Size s = HudStyle::screen();
    const Vec2 start(0.5f * s.width, 0.75f * s.height);
    auto label = HudStyle::makeLabel(text, HudStyle::kBold, 18, color, kite::TextAlign::Center,
                                     Vec2(0.5f, 0.5f), start);
    label->setOpacity(0);
    _messageLayer->addChild(label, kFloatingTextOrder);
    const float u = static_cast<float>(2 * randomDraw() - 1);
    const float v = static_cast<float>(2 * randomDraw() - 1);
    const Vec2 end(start.x + 0.3f * s.width * u, start.y + 0.3f * s.height * v);
    // The fades take 1.5 seconds and the move 2, so the label is removed while it is still
    // drifting and is never seen to stop.
    label->runAction(act::together(
        {act::sequence({act::fadeIn(0.5f), act::fadeOut(1), act::removeSelf()}), act::moveTo(2, end)}));
}

void ScoreLayer::showExperienceAdded() {
    floatAway("XP", HudStyle::kRed);
}

void ScoreLayer::showMoneyAdded() {
    floatAway("©", HudStyle::kGreen);
}

std::shared_ptr<kite::MenuItem> ScoreLayer::createMenuItem() {
    auto normal = kite::Sprite::createWithFrameName("menu_button_blue.png");
    auto pressed = kite::Sprite::createWithFrameName("menu_button_blue_pressed.png");
    // The disabled state uses the same picture as the normal one, so a disabled button looks no
    // different.
    auto disabled = kite::Sprite::createWithFrameName("menu_button_blue.png");
    for (auto* sprite : {normal.get(), pressed.get(), disabled.get()}) {
        sprite->setDrawOrder(kButtonSpriteOrder);
    }
    return kite::MenuItemSprite::create(normal, pressed, disabled);
}

// Adds the icon to `parent` but only returns the button, which the caller must put in a menu and
// keep alive, since _follower holds a plain pointer to it. The two line up only if the menu and
// `parent` share the screen's origin. xFromRight is a fraction of the height, not the width: on
// 800 by 400, 0.08 gives (768, 368) and 0.24 gives (704, 368).
std::shared_ptr<kite::MenuItem> ScoreLayer::createIconButton(kite::Node* parent, const char* icon,
                                                             float xFromRight, int buttonTag, int iconTag) {
    const kite::Size s = HudStyle::screen();
    const float scale = game().get_uiScale();
    auto button = createMenuItem();
    auto place = [xFromRight](kite::Size now) {
        return Vec2(now.width - xFromRight * now.height, now.height - 0.08f * now.height);
    };
    button->setPosition(place(s));
    button->setScale(scale);
    button->setTag(buttonTag);
    auto sprite = kite::Sprite::createWithFrameName(icon);
    sprite->setPosition(button->getPosition());
    sprite->setColor(HudStyle::kIconBlue);
    sprite->setScale(scale);
    parent->addChild(sprite, kIconOrder, iconTag);
    _follower.follow(button.get(), place);
    _follower.follow(sprite.get(), place);
    return button;
}

std::shared_ptr<kite::MenuItem> ScoreLayer::createExitMenuItem(kite::Node* parent) {
    auto button = createIconButton(parent, "menu_exit.png", 0.08f, kite::kNoTag, kite::kNoTag);
    button->setCallback([this](kite::MenuItem* item) { menuCallbackEndGame(item); });
    return button;
}

std::shared_ptr<kite::MenuItem> ScoreLayer::createHelpMenuItem(kite::Node* parent) {
    return createIconButton(parent, "menu_info2.png", 0.24f, kTagHelpButton, kTagHelpIcon);
}

void ScoreLayer::menuCallbackEndGame(kite::MenuItem* item) {
    GameManager& gm = game();
    // Leaving the hill ends a replay first, so that the page opens over the game's own state.
    gm.endReplay();
    // Has to come before playRandomAmbientSound below, which would otherwise be silenced along
    // with the rest.
    kite::Audio::instance().stopAll();
    gm.abandonJump();
    if (Jumper* jumper = gm.get_jumper()) {
        jumper->goToSitting();
    }
    // Practice and tournament both return to the tournament page; only classic has its own.
    kite::EventDispatcher::instance().post(
        gm.get_gameMode() != kGameModeClassic ? ev::EVENT_SHOW_TOURNAMENT : ev::EVENT_SHOW_CLASSIC, item);
    gm.playRandomAmbientSound();
}

// Posts step 1 itself instead of waiting for the next showPlayerAndRound, which also shows the
// help button again.
void ScoreLayer::menuCallbackTutorial(kite::MenuItem*) {
    setTutorial();
    kite::EventDispatcher::instance().post(ev::EVENT_SHOW_TUTORIAL_1);
    setHelpVisible(false);
}

void ScoreLayer::menuCallbackAddEnergy(kite::MenuItem*) {
    kite::EventDispatcher::instance().post(ev::EVENT_ENERGY_BAR_TAP);
}

void ScoreLayer::startRecordingCallback() {
    GameManager& gm = game();
    // showPlayerAndRound checks the flag too, but calls this 0.3 seconds later, and a recording
    // may have begun in between.
    if (gm.get_recording()) {
        return;
    }
    gm.set_recordingStartTime(gm.get_time());
    MyGameBridge::shared()->everyplayStartRecording();
    // Blocks further starts; this layer never clears the flag.
    gm.set_recording(true);
}

void ScoreLayer::showTutorial1() {
    _tutorial->showStep1();
}

void ScoreLayer::showTutorial2() {
    _tutorial->showStep2();
    game().playSound("audio/22_tutorial_countdown.m4a", false, 1.0f, 0);
}

void ScoreLayer::showTutorial3() {
    _tutorial->showStep3();
}

void ScoreLayer::showTutorial4() {
    const Jump* jump = currentJump();
    // Without a jump the step is shown as if not in flight.
    _tutorial->showStep4(jump != nullptr && jump->get_phase() == kPhaseFlying);
}

void ScoreLayer::showTutorial5() {
    _tutorial->showStep5();
}

void ScoreLayer::hideTutorial() {
    _tutorial->hide();
}

void ScoreLayer::updateTutorialArrow() {
    GameManager& gm = game();
    const Jump* jump = gm.shownJump();
    Jumper* jumper = gm.get_jumper();
    // The jump supplies the angle and the jumper's sprite the position, so the arrow stays as it
    // is unless both are there.
    if (jump == nullptr || jumper == nullptr || jumper->get_jumperSprite() == nullptr) {
        return;
    }
    _tutorial->updateArrow(jump->get_flightAngle(), jumper->get_jumperSprite()->getPosition());
}

void ScoreLayer::hideTutorialArrow() {
    _tutorial->hideArrow();
}

void ScoreLayer::showTooEarlyForJump() {
    TimingComment::show(_messageLayer.get(), {"TOO EARLY FOR JUMP.", HudStyle::kRed});
}

void ScoreLayer::showTooEarlyForLanding() {
    TimingComment::show(_messageLayer.get(), {"YOU LANDED TOO EARLY.", HudStyle::kRed});
}

// The payload must point to floats, as the cast cannot check it; only the first, the offset, is
// read here.
void ScoreLayer::showTimingComment(kite::CustomEvent& event) {
    if (tutorialOn() || event.payload == nullptr) {
        return;
    }
    const auto* pair = static_cast<const float*>(event.payload);
    TimingComment::show(_messageLayer.get(), TimingComment::forOffset(pair[0]));
}

void ScoreLayer::showNotification(const char* text, float heightFactor) {
    // The notification belongs above every layer of the scene; without a scene it still shows here.
    kite::Node* parent = getParent() != nullptr ? getParent() : this;
    // The text does not go into _messageLayer, so hideStandings leaves it on screen.
    NotificationCenter::show(parent, text, heightFactor);
}

void ScoreLayer::showDailyReward(kite::CustomEvent& event) {
    // Comes before the payload check, so the figures are refreshed even when there is nothing to
    // announce.
    updateExperience();
    if (event.payload == nullptr) {
        return;
    }
    const auto* pair = static_cast<const float*>(event.payload);
    const std::string text = NotificationCenter::dailyRewardText(pair[0], pair[1]);
    // A payload of (3, 0.9) truncates to 0 points and gives an empty text, so no notification
    // appears.
    if (!text.empty()) {
        showNotification(text.c_str(), 0.6f);
    }
}

void ScoreLayer::showItemUnlocked(kite::CustomEvent&) {
    updateExperience();
    // The three notifications use the heights 0.4, 0.6 and 0.9, which keeps them apart when they
    // show together.
    showNotification("WELL DONE, NEW ITEM AVAILABLE !!!\nCHECK THE WARDROBE ...", 0.4f);
}

void ScoreLayer::showCheatingPenalty() {
    updateExperience();
    // The temporary string lives until the call returns, so the pointer is valid only that long.
    showNotification(NotificationCenter::cheatingPenaltyText().c_str(), 0.9f);
}
