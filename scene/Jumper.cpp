/*
 * Builds the ski jumper figure out of sprites and switches it between the poses of a jump. A pose
 * name leads to two things: the frame names of the body layers and a row in a table of head and
 * pivot positions. The transitions stop running actions, set the first body frame, start timed
 * frames where there are any, and place the head. That order matters, since animations and head
 * placement both work on layer sprites that the body step creates. In flight, updateFlying picks
 * the frames by angle instead and remembers in two fields which one is up.
 */
#include "scene/Jumper.h"

#include "core/Jump.h"
#include "core/RandomDraw.h"
#include "engine/Actions.h"
#include "game/GameManager.h"
#include "wardrobe/HeadGlance.h"
#include "wardrobe/ItemFrames.h"
#include "wardrobe/WardrobeManager.h"

#include <cstdio>
#include <map>

// One row of the pose table, in the order its brace initialisers fill it, so reordering the fields
// would shift the values without a compile error. Head and pivot heights count from the top, which
// is why placeHead flips them; the rotation is in degrees.
struct Jumper::HeadPose {
    float headX, headY, headRotation, pivotX, pivotY;
};

namespace {

// Shared by the short body animations and the head sequences, so the head moves on at the same
// pace as the frame below it.
constexpr float kFrameTime = 0.07f;
constexpr unsigned kLoopRepeats = 999;
constexpr kite::Color3 kBlack{0, 0, 0};
// A layer name that stands for no frame of its own: it is replaced by the label of the player on
// turn, such as label_1 for player index 0.
const char* const kPlayerNumber = "PLAYER_NUMBER";

// "jumper_<pose>_<layer>.png", put together without a format: a flying figure builds these often.
std::string bodyFrame(const std::string& pose, const std::string& layer) {
    std::string name;
    // The 12 is the fixed text: 7 characters of "jumper_", 1 underscore and 4 of ".png", so the
    // appends need no further allocation. Pose flying_1 with layer label_2 gives
    // jumper_flying_1_label_2.png.
    name.reserve(pose.size() + layer.size() + 12);
    name.append("jumper_").append(pose).append("_").append(layer).append(".png");
    return name;
}

std::string labelFrame(const std::string& pose, int number) {
    return bodyFrame(pose, "label_" + std::to_string(number));
}

// The head and the body layers of one body frame: layer 0 is pinned to the root's anchor at its
// pivot, the head goes where the frame's neck is. Works on the nodes alone, so timed actions can
// run it without the figure object.
void placeHead(kite::Node* root, kite::Node* head, float headX, float headY, float headRotation, float pivotX,
               float pivotY) {
    const kite::Size rootSize = root->getContentSize();
    // The same point as the root's anchor from the constructor, 0.5 and 0.08 of its size. If one
    // changes, the other has to follow, or the figure no longer turns about its pivot.
    const kite::Vec2 pin{0.5f * rootSize.width, 0.08f * rootSize.height};
    if (kite::Node* layer0 = root->getChildByTag(Jumper::kLayerTag)) {
        const kite::Size size = layer0->getContentSize();
        // Pivots count from the top and anchors from the bottom, hence 1 - pivotY.
        layer0->setAnchorPoint({pivotX, 1 - pivotY});
        layer0->setPosition(pin);
        // Offset from the pivot to the neck, scaled by layer 0's size. For "init" on a frame of
        // 100 by 100 that is (0.96 - 0.87) * 100 = 9 to the right and (0.959 - 0.26) * 100 = 69.9
        // up from the pin. Without layer 0 there is no size to scale by, and the head keeps its
        // old position.
        head->setPosition((headX - pivotX) * size.width + pin.x, (pivotY - headY) * size.height + pin.y);
    }
    head->setRotation(headRotation);
    // The other layers share the same pivot and pin; a tag without a sprite is skipped, as an
    // outfit need not use every layer.
    for (int k = 1; k < Jumper::kLayerCount; ++k) {
        if (kite::Node* layer = root->getChildByTag(Jumper::kLayerTag + k)) {
            layer->setAnchorPoint({pivotX, 1 - pivotY});
            layer->setPosition(pin);
        }
    }
}

} // namespace

// Looks a pose up in a table built on the first call. A name without a row makes at() throw
// std::out_of_range. The frames fall_back_4, standing_2 and standing_3 have no row, so they can go
// to animateJumper but not to applyHeadPose or headSequence.
const Jumper::HeadPose& Jumper::headPose(const std::string& pose) {
    static const std::map<std::string, HeadPose> kPoses = {
        {"sitting", {0.373f, 0.034f, 0, 0.72f, 0.972f}},
        {"sitting_to_init_1", {0.056f, 0.071f, 0, 0.966f, 0.964f}},
        {"sitting_to_init_2", {0.326f, 0.042f, 0, 0.966f, 0.964f}},
        {"sitting_to_init_3", {0.67f, 0.046f, 0, 0.966f, 0.964f}},
        {"init", {0.96f, 0.26f, 0, 0.87f, 0.959f}},
        {"init_to_flying_3", {0.942f, 0.077f, 0, 0.256f, 0.98f}},
        {"flying_1", {0.95f, 0.088f, 0, 0.1f, 0.963f}},
        {"flying_2", {0.95f, 0.086f, 0, 0.11f, 0.963f}},
        {"fall_face_2", {0.69f, 0.087f, 0, 0.147f, 0.965f}},
        {"fall_face_1", {0.793f, 0.087f, 0, 0.168f, 0.965f}},
        {"fall_back_1", {0.93f, 0.072f, 0, 0.18f, 0.97f}},
        {"fall_back_2", {0.969f, 0.8f, 0, 0.028f, 0.925f}},
        {"landing_2", {0.955f, 0.344f, 0, 0.126f, 0.962f}},
        {"done", {0.48f, 0.03f, 0, 0.731f, 0.976f}},
        {"done_telemark", {0.48f, 0.035f, 0, 0.85f, 0.971f}},
        {"fall_sit_1", {0.554f, 0.038f, 0, 0.952f, 0.974f}},
        {"fall_sit_2", {0.324f, 0.061f, 0, 0.972f, 0.958f}},
        {"fall_face_3", {0.732f, 0.323f, 0, 0.023f, 0.78f}},
        {"fall_back_3", {0.027f, 0.755f, -90, 0.96f, 0.915f}},
        {"standing", {0.487f, 0.227f, 0, 0.732f, 0.98f}},
    };
    return kPoses.at(pose);
}

// Builds root, skis and head; the body layers come later from updateJumperParts, once
// initializePlayer has supplied their names. Without a manager the scale factor is 1.2, which
// gives the root 6 * 0.12 * 1.2 = 0.864.
Jumper::Jumper(GameManager* manager) : gameManager(manager) {
    const float s = manager ? manager->get_uiScale() : 1.2f;
    _jumperSprite = kite::Sprite::createWithFrameName("jumper_empty.png");
    _jumperSprite->setAnchorPoint({0.5f, 0.08f});
    _jumperSprite->setScale(static_cast<float>(6 * 0.12 * s));

    const kite::Size rootSize = _jumperSprite->getContentSize();
    _skiSprite = kite::Sprite::createWithFrameName("skis_green_normal.png");
    _skiSprite->setAnchorPoint({0.42f, 0.45f});
    _skiSprite->setPosition(0.5f * rootSize.width, 0.085f * rootSize.height);

    _headSprite = kite::Sprite::createWithFrameName("head_rookie_front_look.png");
    _headSprite->setAnchorPoint({0.43f, 0.32f});
    _headSprite->setScale(1);

    // Orders -10 and 1 leave room for the body layers, which go in at -6 to -1: skis behind them,
    // head in front.
    _jumperSprite->addChild(_skiSprite, -10);
    _jumperSprite->addChild(_headSprite, 1);

    for (kite::Color3& c : _layerColors) {
        c = kBlack;
    }
}

void Jumper::setJumperPosition(float x, float y) {
    if (_jumperSprite) {
        _jumperSprite->setPosition(x, y);
    }
}

void Jumper::setJumperRotation(float degrees) {
    if (_jumperSprite) {
        _jumperSprite->setRotation(degrees);
    }
}

void Jumper::setSkiRotation(float degrees) {
    if (_skiSprite) {
        _skiSprite->setRotation(degrees);
    }
}

void Jumper::setHeadRotation(float degrees) {
    if (_headSprite) {
        _headSprite->setRotation(degrees);
    }
}

void Jumper::setHeadAndSkiPosition(float headX, float headY, float headRotation, float pivotX, float pivotY) {
    if (_jumperSprite && _headSprite) {
        placeHead(_jumperSprite.get(), _headSprite.get(), headX, headY, headRotation, pivotX, pivotY);
    }
}

void Jumper::setHeadSprite(const std::string& suffix) {
    if (_headSprite) {
        _headSprite->setFrameName(getTextureName(-1, ITEM_TYPE_HEAD, ITEM_WORN, suffix));
    }
}

std::string Jumper::getTextureName(int player, itemType_Def type, itemId_Def item,
                                   const std::string& suffix) const {
    return ItemFrames::name(player == -1 ? gameManager->get_currentPlayer() : player, type, item, suffix);
}

// Only stores the names and tints. Sprites that already exist change at the next
// updateJumperParts, so a pose has to be shown again after a change of suit.
void Jumper::initializePlayer(itemId_Def suitId) {
    const Outfit outfit = WardrobeManager::getInstance()->outfits(suitId);
    for (int k = 0; k < kLayerCount; ++k) {
        _layerNames[k] = outfit.layerNames[k];
        _layerColors[k] = outfit.layerColors[k];
    }
}

// Labels count from 1, players from 0.
int Jumper::playerNumber() const {
    return gameManager->get_currentPlayer() + 1;
}

// Finds each layer's sprite by its tag and gives it the pose's frame, or creates the sprite if
// there is none. The tint is set again on each call, which is how a new outfit's colours reach
// existing sprites.
void Jumper::updateJumperParts(kite::Sprite* root, const std::string& pose) {
    if (!root) {
        return;
    }
    for (int k = 0; k < kLayerCount; ++k) {
        const std::string& name = _layerNames[k];
        std::string frame;
        if (k < kLayerCount - 1) {
            // The outfit does not use this layer, so no sprite is made for it. The last layer is
            // exempt: an empty name there falls through to the player's number label.
            if (name.empty()) {
                continue;
            }
            frame = bodyFrame(pose, name);
        } else if (!name.empty() && name != kPlayerNumber) {
            frame = bodyFrame(pose, name);
        } else {
            frame = labelFrame(pose, playerNumber());
        }
        kite::Node* layer = root->getChildByTag(kLayerTag + k);
        if (auto* sprite = dynamic_cast<kite::Sprite*>(layer)) {
            sprite->setFrameName(frame);
        } else {
            auto created = kite::Sprite::createWithFrameName(frame);
            created->setAnchorPoint({0, 0});
            // The raw pointer is taken before the move empties `created`, because the tint below
            // still needs it. Layer k is added at order k - 6: layer 0 at -6, the last one at -1.
            layer = created.get();
            root->addChild(std::move(created), k - kLayerCount, kLayerTag + k);
        }
        layer->setColor(_layerColors[k]);
    }
}

void Jumper::animateJumper(float delay, const std::string& p1, const std::string& p2, const std::string& p3,
                           const std::string& p4, const std::string& p5, const std::string& p6,
                           const std::string& p7) {
    for (int k = 0; k < kLayerCount; ++k) {
        animateJumperPart(kLayerTag + k, p1, p2, p3, p4, p5, p6, p7, _layerNames[k], delay);
    }
}

// Plays the poses on an existing layer sprite and does not create one, so updateJumperParts has to
// run first. The layer's running action is stopped even when the layer has no name; otherwise an
// old animation would go on setting frames.
void Jumper::animateJumperPart(int tag, const std::string& p1, const std::string& p2, const std::string& p3,
                               const std::string& p4, const std::string& p5, const std::string& p6,
                               const std::string& p7, const std::string& layerName, float delay) {
    if (!_jumperSprite) {
        return;
    }
    kite::Node* layer = _jumperSprite->getChildByTag(tag);
    if (layer) {
        layer->stopAllActions();
    }
    if (layerName.empty()) {
        return;
    }
    std::string name = layerName;
    if (name == kPlayerNumber) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "label_%i", playerNumber());
        name = buf;
    }
    std::vector<std::string> frames;
    // Poses left at their default arrive as empty strings and are dropped, so a call with two
    // poses plays two frames.
    for (const std::string* pose : {&p1, &p2, &p3, &p4, &p5, &p6, &p7}) {
        if (!pose->empty()) {
            frames.push_back(bodyFrame(*pose, name));
        }
    }
    if (layer) {
        layer->runAction(kite::act::animate(std::move(frames), delay));
    }
}

// The transitions begin with this, since a leftover animation or glance would overwrite the new
// pose. The recursion from the root also reaches the body layers, which have no member pointers of
// their own.
void Jumper::stopActions() {
    stopActions2(_skiSprite.get());
    stopActions2(_jumperSprite.get());
    stopActions2(_headSprite.get());
}

void Jumper::stopActions2(kite::Node* node) {
    if (!node) {
        return;
    }
    node->stopAllActions();
    for (const kite::Node::Ptr& child : node->getChildren()) {
        stopActions2(child.get());
    }
}

// The body comes first because placeHead scales by layer 0's sprite, which may only just have been
// created. Unlike the transitions, this leaves running actions alone.
void Jumper::show(const std::string& pose) {
    updateJumperParts(_jumperSprite.get(), pose);
    applyHeadPose(pose);
}

void Jumper::applyHeadPose(const std::string& pose) {
    const HeadPose& p = headPose(pose);
    setHeadAndSkiPosition(p.headX, p.headY, p.headRotation, p.pivotX, p.pivotY);
}

// Builds one list of steps, a wait and a placing call for each pose after the first. For the four
// poses of goFromSittingToInit the first applies at once and the others at 0.07, 0.14 and 0.21 s.
void Jumper::headSequence(std::initializer_list<const char*> poses, std::shared_ptr<kite::Action> then) {
    if (!_jumperSprite || !_headSprite) {
        return;
    }
    std::vector<kite::Action::Ptr> steps;
    // Weak references, because the action runs on the head itself: a shared pointer captured here
    // would keep the nodes alive for as long as the action exists. The pose row is captured by
    // value.
    const std::weak_ptr<kite::Node> root = _jumperSprite;
    const std::weak_ptr<kite::Node> head = _headSprite;
    bool first = true;
    for (const char* pose : poses) {
        if (first) {
            applyHeadPose(pose);
            first = false;
            continue;
        }
        const HeadPose p = headPose(pose);
        steps.push_back(kite::act::delay(kFrameTime));
        steps.push_back(kite::act::call([root, head, p] {
            const auto r = root.lock();
            const auto h = head.lock();
            if (r && h) {
                placeHead(r.get(), h.get(), p.headX, p.headY, p.headRotation, p.pivotX, p.pivotY);
            }
        }));
    }
    if (then) {
        steps.push_back(std::move(then));
    }
    if (!steps.empty()) {
        _headSprite->runAction(kite::act::sequence(std::move(steps)));
    }
}

std::shared_ptr<kite::Action> Jumper::lookAround(const float (&angles)[7]) const {
    std::vector<kite::Action::Ptr> steps;
    for (int i = 0; i < 7; ++i) {
        // With a draw of 0.5 a pause lasts 1 + 1.5 = 2.5 s, and the third one 3 + 1.5 = 4.5 s. The
        // seven turns add 7 * 0.35 = 2.45 s to a pass. As the pauses are fixed here, each repeat
        // keeps the same rhythm.
        const double pause = (i == 2 ? 3 : 1) + 3 * randomDraw();
        steps.push_back(kite::act::delay(static_cast<float>(pause)));
        steps.push_back(kite::act::rotateTo(0.35f, angles[i]));
    }
    return kite::act::repeat(kite::act::sequence(std::move(steps)), kLoopRepeats);
}

void Jumper::setSkis(const std::string& suffix) {
    if (_skiSprite) {
        _skiSprite->setFrameName(getTextureName(-1, ITEM_TYPE_SKIS, ITEM_WORN, suffix));
    }
}

void Jumper::lookToCameraSometimes() {
    // Drawn into locals one by one because C++ does not fix the order in which function arguments
    // are evaluated; this way r1 gets the first draw.
    const double r1 = randomDraw();
    const double r2 = randomDraw();
    const double r3 = randomDraw();
    std::vector<std::string> frames = HeadGlance::frames(gameManager->get_currentPlayer(), r1, r2, r3);
    if (_headSprite) {
        _headSprite->runAction(kite::act::animate(std::move(frames), 1.0f, kLoopRepeats));
    }
}

void Jumper::goToSitting() {
    stopActions();
    updateJumperParts(_jumperSprite.get(), "sitting");
    applyHeadPose("sitting");
    lookToCameraSometimes();
    setSkis("normal");
    _pose = 0;
}

void Jumper::goFromSittingToInit() {
    stopActions();
    updateJumperParts(_jumperSprite.get(), "sitting_to_init_1");
    // The body frames and the head sequence name the same four poses at the same frame time.
    // Change one list without the other and the head leaves the neck.
    animateJumper(kFrameTime, "sitting_to_init_1", "sitting_to_init_2", "sitting_to_init_3", "init");
    // The glance that was just stopped may have left the camera look on the head.
    setHeadSprite("front_look");
    headSequence({"sitting_to_init_1", "sitting_to_init_2", "sitting_to_init_3", "init"});
    _pose = 1;
}

void Jumper::goFromInitToFlying() {
    _pose = 2;
    stopActions();
    updateJumperParts(_jumperSprite.get(), "init_to_flying_3");
    animateJumper(kFrameTime, "init_to_flying_3", "flying_1");
    headSequence({"init_to_flying_3", "flying_1"});
}

// Sorts the angle into bands: above 24 a face fall, below -90 and below -40 a back fall, in
// between landing or normal flight. The -90 test must precede the -40 test, which would catch
// those angles too. Exactly 24 or -40 still counts as flight, and exactly -90 gives fall_back_1.
void Jumper::updateFlying(float angle, bool landing) {
    if (angle > 24) {
        // 0 means the previous call was in another band, so a face-fall frame is shown at once.
        // After that the frame is reconsidered only on a draw below 0.1.
        if (_faceFrame == 0) {
            show("fall_face_2");
            _faceFrame = 1;
        }
        if (randomDraw() < 0.1) {
            if (_faceFrame == 1) {
                show("fall_face_2");
                _faceFrame = 2;
            } else {
                show("fall_face_1");
                _faceFrame = 1;
            }
        }
        _flyingFrame = 0;
    } else if (angle < -90) {
        show("fall_back_2");
        _flyingFrame = 0;
        _faceFrame = 0;
    } else if (angle < -40) {
        _flyingFrame = 0;
        _faceFrame = 0;
        show("fall_back_1");
    } else if (landing) {
        show("landing_2");
        _faceFrame = 0;
    } else {
        // The fall bands leave 0 behind, so a return from one of them shows flying_1 at once. With
        // 1 or 2 the current frame stays until a draw falls below 0.05.
        if (_flyingFrame == 0) {
            show("flying_1");
            _flyingFrame = 1;
        }
        if (randomDraw() < 0.05) {
            if (_flyingFrame == 1) {
                show("flying_2");
                _flyingFrame = 2;
            } else {
                show("flying_1");
                _flyingFrame = 1;
            }
        }
        _faceFrame = 0;
    }
}

void Jumper::goFromFlyingToLand() {
    stopActions();
    updateJumperParts(_jumperSprite.get(), "done");
    applyHeadPose("done");
    setSkis("normal");
    _pose = 4;
}

void Jumper::goFromFlyingToTelemark() {
    stopActions();
    updateJumperParts(_jumperSprite.get(), "done_telemark");
    applyHeadPose("done_telemark");
    setSkis("telemark");
    _pose = 5;
}

void Jumper::goFromFlyingToSitFall() {
    static const float kAngles[7] = {-45, 30, -40, 0, -30, 0, 45};
    _pose = 6;
    stopActions();
    updateJumperParts(_jumperSprite.get(), "fall_sit_1");
    animateJumper(kFrameTime, "fall_sit_1", "fall_sit_2");
    // The look-around is the last step of the same action, so it cannot start before fall_sit_2 is
    // placed, 0.07 s in.
    headSequence({"fall_sit_1", "fall_sit_2"}, lookAround(kAngles));
}

void Jumper::goFromFlyingToBackFall() {
    static const float kAngles[7] = {-60, -30, -90, -45, -30, -60, -45};
    _pose = 7;
    stopActions();
    updateJumperParts(_jumperSprite.get(), "fall_back_3");
    // One second per frame: fall_back_3 for 3 s, fall_back_4 for 2 s, then fall_back_3 again. The
    // head keeps the fall_back_3 position throughout.
    animateJumper(1.0f, "fall_back_3", "fall_back_3", "fall_back_3", "fall_back_4", "fall_back_4",
                  "fall_back_3");
    applyHeadPose("fall_back_3");
    if (_headSprite) {
        _headSprite->runAction(lookAround(kAngles));
    }
}

void Jumper::goFromFlyingToFaceFall(float) {
    static const float kAngles[7] = {30, 0, 15, 30, 0, 20, 0};
    _pose = 8;
    stopActions();
    // A single frame and a single head pose, so no head sequence is needed and the look-around
    // starts directly.
    updateJumperParts(_jumperSprite.get(), "fall_face_3");
    animateJumper(kFrameTime, "fall_face_3");
    applyHeadPose("fall_face_3");
    if (_headSprite) {
        _headSprite->runAction(lookAround(kAngles));
    }
}

// The shown jump's distance picks the finish. Above 230 it plays standing_3 for 5 s, then
// standing; above 200 it plays standing for 4 s, standing_2 for 2 s, then standing. Otherwise the
// figure just stands. Exactly 200 is still the plain case, and so is having no shown jump, which
// counts as 0.
void Jumper::goFromLandToEnd() {
    if (!_jumperSprite) {
        return;
    }
    stopActions();
    // Creates missing layers and sets the tints, so that the animations below find sprites to play
    // on.
    updateJumperParts(_jumperSprite.get(), "standing");
    const Jump* jump = gameManager->shownJump();
    const float distance = jump ? jump->get_distance() : 0;
    if (distance > 230) {
        _jumperSprite->stopAllActions();
        animateJumper(5.0f, "standing_3", "standing");
    } else if (distance > 200) {
        _jumperSprite->stopAllActions();
        animateJumper(1.0f, "standing", "standing", "standing", "standing", "standing_2", "standing_2",
                      "standing");
    } else {
        updateJumperParts(_jumperSprite.get(), "standing");
    }
    applyHeadPose("standing");
    lookToCameraSometimes();
    setSkis("normal");
    _pose = 9;
}
