/*
 * Builds the hill scene, moves its view, and turns touches and timers into events and GameManager
 * calls. The background, scenery and snow nodes hang in _siteLayer at orders 0, 10 and 30, while
 * the jumper and the sky are direct children of this layer and do not scroll with it. For each new
 * site _resetSiteNode has to empty those nodes before drawSite fills them again. drawScenery keeps
 * raw pointers to the two boards that fillSponsorBoards later decorates.
 */
#include "scene/GameLayer.h"

#include "game/SponsorList.h"

#include "core/Jump.h"
#include "core/JumpSite.h"
#include "core/RandomDraw.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/ColorLayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "game/GameManager.h"
#include "platform/GameEvents.h"
#include "scene/Jumper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kSkyTag = 101;
constexpr int kTransparentRampTag = 300;
constexpr float kUnitX = 600;
constexpr float kUnitY = 60;

// Turns site units into layer points: x = 0.5 with ground height -2 gives (300, -120). The site's
// objects and the snow outline must use the same two factors, or they come away from the hill.
kite::Vec2 hillPoint(JumpSite* site, float x) {
    return {kUnitX * x, kUnitY * site->calculateGroundY(x)};
}
} // namespace

std::shared_ptr<GameLayer> GameLayer::createLayer() {
    return create();
}

std::shared_ptr<GameLayer> GameLayer::create() {
    auto layer = std::make_shared<GameLayer>();
    return layer->init() ? layer : nullptr;
}

GameLayer::~GameLayer() {
    // The listeners capture this, so one left registered would call into a destroyed layer.
    for (uint64_t id : _listeners) {
        kite::EventDispatcher::instance().removeListener(id);
    }
}

bool GameLayer::init() {
    _gameManager = GameManager::getInstance();
    // The view's zoom keeps the bottom-left corner fixed: the start and zoom-in positions are
    // chosen for that pivot, and about the centre they would put the jumper off the screen.
    setAnchorPoint({0, 0});
    schedule([this](float dt) { tickerSec(dt); }, "tickerSec", 1.0f);
    _siteNode.reset();
    _backgroundNode.reset();
    _sceneryNode.reset();
    _gameManager->playRandomAmbientSound();
    scheduleEveryFrame([this](float dt) { ticker(dt); }, "ticker");

    kite::TouchListener touch;
    touch.swallow = true;
    touch.onBegan = [this](const kite::Touch& t) {
        postTouch(GameEvents::EVENT_TOUCH_BEGAN, t.location);
        return true;
    };
    touch.onMoved = [this](const kite::Touch& t) { postTouch(GameEvents::EVENT_TOUCH_MOVED, t.location); };
    touch.onEnded = [this](const kite::Touch& t) { postTouch(GameEvents::EVENT_TOUCH_ENDED, t.location); };
    kite::EventDispatcher& events = kite::EventDispatcher::instance();
    events.addTouchListener(touch, this);
    _listeners.push_back(
        events.addListener(GameEvents::EVENT_ZOOM_OUT, [this](kite::CustomEvent&) { zoomOut(); }));
    // The sky is the backdrop of the whole window, whatever its shape becomes.
    _listeners.push_back(events.addListener(kite::Director::kResizedEvent, [this](kite::CustomEvent&) {
        // Looked up by tag at each resize, because drawSky replaces the node and there is none
        // before the first drawing.
        if (kite::Node* sky = getChildByTag(kSkyTag)) {
            sky->setContentSize(kite::Director::instance().getVisibleSize());
        }
    }));
    _listeners.push_back(
        events.addListener(GameEvents::EVENT_ZOOM_IN, [this](kite::CustomEvent&) { zoomIn(); }));
    _listeners.push_back(events.addListener(GameEvents::EVENT_PAUSE_GAME, [this](kite::CustomEvent&) {
        pause();
        setPhysicsOnPause(true);
    }));
    _listeners.push_back(events.addListener(GameEvents::EVENT_RESUME_GAME, [this](kite::CustomEvent&) {
        setPhysicsOnPause(false);
        resume();
    }));

    kite::Size size = kite::Director::instance().getVisibleSize();
    if (Jumper* jumper = _gameManager->get_jumper()) {
        kite::Sprite* root = jumper->get_jumperSprite();
        root->setPosition(size.width / 2, size.height / 2);
        addChild(root->ptr(), 50);
    }
    _siteLayer = kite::Layer::create();
    addChild(_siteLayer, 0);
    _backgroundNode = kite::Node::create();
    _siteLayer->addChild(_backgroundNode, 0);
    _sceneryNode = kite::Node::create();
    _siteLayer->addChild(_sceneryNode, 10);
    // Comes last because it attaches the snow node to _siteLayer and empties the other two nodes.
    _resetSiteNode();
    return true;
}

void GameLayer::onEnter() {
    kite::Layer::onEnter();
    schedule([this](float dt) { ambientSoundCallback(dt); }, "ambientSoundCallback", 15.0f);
    schedule([this](float dt) { ambientSoundCallback2(dt); }, "ambientSoundCallback2", 3.0f);
}

void GameLayer::postTouch(const char* event, kite::Vec2 location) {
    // The payload points to this local array, which is gone once the function returns; a listener
    // that needs the location later must copy it.
    float point[2] = {location.x, location.y};
    kite::EventDispatcher::instance().post(event, point);
}

void GameLayer::ticker(float dt) {
    _gameManager->onTick(dt);
}

void GameLayer::tickerSec(float) {
    _gameManager->addEnergyIfNeeded();
}

void GameLayer::ambientSoundCallback(float) {
    _gameManager->playRandomAmbientSound();
}

// Polled every 3 seconds, so the cheer starts at the first poll that finds the conditions met and
// may come again at each later poll while they hold. There may be no jump at all, hence the null
// check.
void GameLayer::ambientSoundCallback2(float) {
    Jump* jump = _gameManager->get_jump();
    if (jump && jump->get_airState() == 2 && jump->get_passed200()) {
        _gameManager->playRandomAmbientCheerSound();
    }
}

void GameLayer::setPhysicsOnPause(bool) {}

// Replaces the snow node, and the branches and flags go with it as its children. The scenery and
// background nodes stay attached and are only emptied. Without this call before the next drawSite,
// the new hill would be added on top of the old one.
void GameLayer::_resetSiteNode() {
    if (_siteNode) {
        _siteNode->removeAllChildren();
        _siteNode->removeFromParent();
    }
    _siteNode = kite::DrawNode::create();
    _siteLayer->addChild(_siteNode, 30);
    if (_sceneryNode) {
        _sceneryNode->removeAllChildren();
    }
    // The two boards went with the scenery; the next drawing makes new ones.
    _transparentRamp = nullptr;
    _transparentArena = nullptr;
    if (_backgroundNode) {
        _backgroundNode->removeAllChildren();
    }
}

void GameLayer::showStartView(JumpSite* site) {
    const kite::Size size = kite::Director::instance().getVisibleSize();
    // A zoom still running, or waiting in its delay, would otherwise go on changing the scale and
    // position set below.
    stopAllActions();
    setScale(2);
    setPosition(site->viewOffsetX, -(size.height * site->viewHeightFactor));
}

// The order matters in two places: the boards must exist before sponsors are put on them, and
// drawTrees restarts the random sequence, so the clock seed has to follow it.
void GameLayer::drawSite(JumpSite* site) {
    showStartView(site);
    drawSnow(site);
    drawBranches(site);
    drawFlags(site);
    drawScenery(site);
    drawSky();
    auto mountains = kite::Sprite::createWithPicture("background_mountains.png");
    mountains->setScale(0.5f * kite::Director::instance().getContentScaleFactor());
    mountains->setAnchorPoint({0.28f, 0.22f});
    mountains->setPosition(0, 0);
    _backgroundNode->addChild(mountains, 0);
    drawTrees(site);
    // drawTrees leaves the sequence at a point fixed by its constant seed; without a new seed the
    // random picks that follow would repeat from one drawing to the next.
    srand48(kite::Clock::now());
    _gameManager->updateSponsor();
}

// Outlines the snow as one filled polygon: a corner far below on the left, a level stretch up to
// the hill's start, then a sample every 0.05 units. The closing edge runs from the last sample
// back to that corner.
void GameLayer::drawSnow(JumpSite* site) {
    const float takeoff = site->takeoffX;
    std::vector<kite::Vec2> points;
    points.reserve(1000);
    points.push_back({-600, -1500});
    points.push_back({-600, kUnitY * site->calculateGroundY(0)});
    bool edgeDone = false;
    for (float u = 0; u < site->drawLength; u += 0.05f) {
        // The last sample before the edge is replaced by two points at the same x, with the
        // heights just before and just after the takeoff, which makes the drop vertical. With
        // takeoff 1.02, the sample at 1.0 gives way to two points at x = 612. Plain sampling would
        // draw a slope there.
        if (!edgeDone && u + 0.05f >= takeoff) {
            points.push_back({kUnitX * takeoff, kUnitY * site->calculateGroundY(takeoff - 0.01f)});
            points.push_back({kUnitX * takeoff, kUnitY * site->calculateGroundY(takeoff + 0.01f)});
            edgeDone = true;
        } else {
            points.push_back(hillPoint(site, u));
        }
    }
    _siteNode->drawPolygon(points, {255, 255, 255, 255}, 0, {255, 0, 0, 255});
}

void GameLayer::drawBranches(JumpSite* site) {
    const float s = _gameManager->get_uiScale();
    const double end = 0.999 * static_cast<double>(site->takeoffX);
    float step = 0.1f;
    for (float u = 0.1f; static_cast<double>(u) <= end; u += step) {
        // Past 70% of the ideal takeoff the branches move closer together, each gap 0.9 of the one
        // before: 0.1, 0.09, 0.081 and so on, until the step is no longer above 0.015. That limit
        // keeps the loop from placing ever more sprites near the edge.
        if (u > 0.7f * site->idealTakeoffX && step > 0.015f) {
            step *= 0.9f;
        }
        auto branch = kite::Sprite::createWithFrameName("ambient_branch.png");
        kite::Vec2 p = hillPoint(site, u);
        branch->setPosition(p.x, p.y - 9);
        branch->setScale(0.6f * s);
        _siteNode->addChild(branch, 0);
    }
}

// Walks along the ground from the takeoff and adds up the straight pieces between samples, so
// distances follow the slope rather than the horizontal. With 100 metres per unit on level ground
// each step adds 0.5 m, and the 50 m flag stands about 0.505 units past the takeoff. A mark beyond
// the landing end gets no flag.
void GameLayer::drawFlags(JumpSite* site) {
    const float takeoff = site->takeoffX;
    const float landingEnd = site->landingEndX;
    if (!(takeoff < landingEnd)) {
        return;
    }
    const float s = _gameManager->get_uiScale();
    const float latest = _gameManager->get_lastestDistance();
    auto place = [&](const char* frame, float x, int order) {
        auto flag = kite::Sprite::createWithFrameName(frame);
        flag->setPosition(hillPoint(site, x));
        // An anchor height of 1.2 lies above the picture's top, so the flag appears below the hill
        // line, on the snow.
        flag->setAnchorPoint({0.5f, 1.2f});
        flag->setScale(0.8f * s);
        _siteNode->addChild(flag, order);
    };
    static const struct {
        float metres;
        const char* frame;
        int order;
    } kFlags[] = {{50, "ambient_flag_50m.png", 70},
                  {100, "ambient_flag_100m.png", 0},
                  {150, "ambient_flag_150m.png", 0},
                  {200, "ambient_flag_200m.png", 0},
                  {250, "ambient_flag_250m.png", 0}};
    // One entry for each row of kFlags; a new mark also needs this size and the loop bound of 5
    // changed.
    bool placed[5] = {};
    bool lastSettled = false;
    float distance = 0;
    float previous = takeoff;
    // The height at `previous`, kept from the last sample rather than worked out again.
    float previousY = site->calculateGroundY(takeoff);
    for (float x = takeoff; x < landingEnd; x = static_cast<float>(static_cast<double>(x) + 0.005)) {
        const float y = site->calculateGroundY(x);
        if (x != takeoff) {
            float dx = x - previous;
            float dy = y - previousY;
            distance += std::sqrt(dx * dx + dy * dy) * site->metresPerUnit;
            if (!lastSettled && distance > latest) {
                // Settled at the first sample past the latest distance, whether or not a flag is
                // placed, so that later samples cannot add another.
                lastSettled = true;
                // A latest jump of 10 m or less never gets a flag, even when the first sample
                // past it lies beyond 10 m.
                if (distance > 10 && latest > 10) {
                    place("ambient_flag_last_jump.png", x, 0);
                }
            }
            for (int i = 0; i < 5; ++i) {
                if (distance > kFlags[i].metres && !placed[i]) {
                    placed[i] = true;
                    place(kFlags[i].frame, x, kFlags[i].order);
                }
            }
        }
        previous = x;
        previousY = y;
    }
}

void GameLayer::drawScenery(JumpSite* site) {
    const float s = _gameManager->get_uiScale();
    const kite::Color3 shade{180, 180, 180};
    // The returned pointer is not an owner: _sceneryNode holds the sprite, and emptying that node
    // ends its life. Positions are given as fractions of the site's own lengths, so the objects
    // keep their places on hills of different size.
    auto add = [&](const char* frame, float x, kite::Vec2 anchor, float scale, int order) {
        auto sprite = kite::Sprite::createWithFrameName(frame);
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(hillPoint(site, x));
        sprite->setScale(scale);
        _sceneryNode->addChild(sprite, order);
        return sprite.get();
    };
    add("ambient_bench.png", site->startX, {1.3f, 0}, 0.6f * s, 52);
    add("ambient_tower.png", 2 * site->takeoffX, {0.5f, 0.3f}, 1.2f * s, 20);
    _transparentRamp = add("ambient_transparent_ramp.png", 0.12f * site->takeoffX, {1, 0.3f}, 1.2f * s, 28);
    _transparentRamp->setRotation(49.5f);
    _transparentRamp->setTag(kTransparentRampTag);
    _transparentArena =
        add("ambient_transparent_arena.png", 1.15f * site->landingEndX, {0.5f, 0.25f}, 1.2f * s, 28);
    _transparentArena->setRotation(2);
    _transparentArena->setColor(shade);
    // Order 27 puts the tribune just behind the arena board at 28, and in front of the trees,
    // whose orders do not exceed 10.
    kite::Sprite* tribune = add("ambient_tribune.png", 1.1f * site->landingEndX, {0, 0.3f}, 1.2f * s, 27);
    tribune->setRotation(2);
    tribune->setColor(shade);
    drawFans(tribune);
}

// Works in hundredths of the tribune's width, so the crowd fits the picture at any resolution. The
// fans are its children and take on its scale and rotation.
void GameLayer::drawFans(kite::Sprite* tribune) {
    const float m = tribune->getContentSize().width / 100;
    for (int i = 0; i < 60; ++i) {
        int n = static_cast<int>(1 + 10 * randomDraw());
        char first[64];
        char second[64];
        std::snprintf(first, sizeof first, "ambient_fan%i_1.png", n);
        std::snprintf(second, sizeof second, "ambient_fan%i_2.png", n);
        auto fan = kite::Sprite::createWithFrameName(first);
        float fx = 15 * m + 90 * m * static_cast<float>(randomDraw());
        // t is the height in the stand: below 2 in the left part, below 8 elsewhere. A larger t
        // makes a fan smaller, higher and further back: t = 5 gives scale 0.8 / 1.5, about 0.53,
        // and order 23.
        float t = fx < 30 * m ? 2 * static_cast<float>(randomDraw()) : 8 * static_cast<float>(randomDraw());
        fan->setScale(6 * 0.13333334f / (0.1f * t + 1));
        fan->setColor({180, 180, 180});
        // Between 0.21 and 0.91 seconds a frame, so the fans do not move in step.
        float perFrame = (3 + 10 * static_cast<float>(randomDraw())) * 0.07f;
        fan->runAction(kite::act::animate({first, second}, perFrame, 99999));
        fan->setFlippedX(2 * randomDraw() - 1 > 0);
        fan->setPosition(fx, 20 * m + m * t);
        tribune->addChild(fan, static_cast<int>(28 - t));
    }
}

void GameLayer::drawSky() {
    // The sky is not under the nodes that _resetSiteNode empties, so the old one is removed here,
    // its clouds with it; otherwise each drawing would stack another.
    removeChildByTag(kSkyTag);
    auto sky = kite::ColorLayer::create({190, 210, 220, 255});
    addChild(sky, -1, kSkyTag);
    const float s = _gameManager->get_uiScale();
    for (int i = 0; i < 20; ++i) {
        bool first = randomDraw() < 0.5;
        auto cloud = kite::Sprite::createWithFrameName(first ? "ambient_cloud_1.png" : "ambient_cloud_2.png");
        cloud->setFlippedX(randomDraw() < 0.5);
        float x = 600 * static_cast<float>(randomDraw());
        float y = 300 * static_cast<float>(randomDraw()) + 100;
        cloud->setPosition(x, y);
        cloud->setOpacity(static_cast<uint8_t>(100 + 100 * randomDraw()));
        cloud->setScale(2.4f * s / (1 + 3 * static_cast<float>(randomDraw())));
        // At most 400 points either way in 200 seconds, so no cloud drifts faster than 2 points a
        // second.
        cloud->runAction(kite::act::moveBy(200, {(2 * static_cast<float>(randomDraw()) - 1) * 400, 0}));
        sky->addChild(cloud);
    }
}

void GameLayer::drawTrees(JumpSite* site) {
    // The constant seed makes a site's trees come out the same at each drawing. Every tree takes
    // four draws in a fixed order; adding, dropping or swapping one changes the trees that follow.
    srand48(1);
    const float s = _gameManager->get_uiScale();
    const float p = 1.2f * site->takeoffX;
    const float q = 1.13f * site->landingEndX;
    if (!(p < q)) {
        return;
    }
    const float step = (q - p) / 115;
    for (float x = p; x < q; x += step) {
        auto tree = kite::Sprite::createWithFrameName(
            static_cast<int>(2 * randomDraw()) != 0 ? "ambient_tree_2.png" : "ambient_tree_1.png");
        tree->setAnchorPoint({1, 0.1f});
        auto k = static_cast<uint8_t>(155 + 100 * randomDraw());
        tree->setColor({k, k, k});
        tree->setPosition(hillPoint(site, x));
        double scale = (0.5 + 0.5 * randomDraw()) * 2 * s;
        // Over the last tenth of the range trees shrink with distance, starting from a divisor of
        // 1 so there is no visible jump. With q = 5 the divisor grows from 1 at x = 4.5 towards
        // 1.5 at the end.
        if (x > 0.9f * q) {
            scale = scale / (x - 0.9f * q + 1);
        }
        tree->setScale(static_cast<float>(scale));
        double shape = randomDraw();
        // Has to follow setScale, which sets both axes. The same draw sets height and order, so
        // taller trees stand behind shorter ones: 0 gives 0.9 of the height at order 10, and
        // values near 1 give almost 1.1 at order 5.
        tree->setScaleY(tree->getScaleY() * static_cast<float>(0.9 + 0.2 * shape));
        _sceneryNode->addChild(tree, static_cast<int>(10 - 5 * shape));
    }
}

// The background is a child of _siteLayer, so this shift adds to the layer's own. If the layer is
// moved by -600 * x, the mountains move by only -50 * x and seem far away.
void GameLayer::updateParallax(float x, float y) {
    _backgroundNode->setPosition(550 * x, 54 * y);
}

void GameLayer::placeSiteLayer(kite::Vec2 position) {
    _siteLayer->setPosition(position);
}

// Both sequences wait the same second and run for 4, so scale and position change together and end
// at the unzoomed view, scale 1 at the origin.
void GameLayer::zoomOut() {
    runAction(kite::act::together(
        {kite::act::sequence({kite::act::delay(1), kite::act::easeInOut(kite::act::scaleTo(4, 1), 2)}),
         kite::act::sequence({kite::act::delay(1), kite::act::easeInOut(kite::act::moveTo(4, {0, 0}), 2)})}));
}

// The move ends a second before the scaling. In a 1000 by 600 window the layer ends at (-500,
// -198) at scale 2, showing x from 250 to 750 and y from 99 to 399 of the unzoomed view.
void GameLayer::zoomIn() {
    kite::Size size = kite::Director::instance().getVisibleSize();
    runAction(kite::act::together(
        {kite::act::easeInOut(kite::act::scaleTo(5, 2), 2),
         kite::act::easeInOut(kite::act::moveTo(4, {-0.5f * size.width, -0.33f * size.height}), 2)}));
}

namespace {
// The boards' picks are not the player's business: nothing is printed for them.
void fillBoard(kite::Sprite* board, const std::vector<int>& list, int logos) {
    // The boards are null from a reset until the next drawScenery.
    if (!board) {
        return;
    }
    board->removeAllChildren();
    kite::Size size;
    if (auto frame = board->getFrame()) {
        size = frame->size;
    }
    for (int i = 0; i < logos; ++i) {
        const int id = SponsorList::pick(list, randomDraw());
        auto logo = kite::Sprite::createWithFrameName(SponsorList::frameName(id));
        logo->setAnchorPoint({0.5f, 0.5f});
        // Centres each logo in an equal share of the width: two logos stand at 1/4 and 3/4, six at
        // 1/12, 3/12 and on to 11/12. The cast comes before the division, as whole-number division
        // would give 0 for each of them.
        logo->setPosition(static_cast<float>(2 * i + 1) / (2 * logos) * size.width, 0.63f * size.height);
        board->addChild(logo, board->getDrawOrder() + 1);
    }
}
} // namespace

void GameLayer::fillSponsorBoards(const std::vector<int>& rampList, const std::vector<int>& arenaList) {
    fillBoard(_transparentRamp, rampList, 2);
    fillBoard(_transparentArena, arenaList, 6);
}
