/*
 * Drives the jumper figure through its poses and reads back the frame names, anchors, positions,
 * colours and rotations its sprites end up with. Frames are registered by name beforehand, so a
 * sprite's frame name tells which picture was chosen. The fixture takes the figure from the game
 * manager, and pose tests first dress it with a suit, because a pose shows just the layers that
 * have a name. Animations advance when a test steps them by hand. Random choices come from the
 * lrand48 generator, which tests reseed to predict or force a draw.
 */
#include "scene/Jumper.h"

#include "core/Jump.h"
#include "engine/Clock.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "engine/SpriteFrameCache.h"
#include "game/GameManager.h"
#include "wardrobe/WardrobeItem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace {

// Root and body differ in size, so a position worked out from the wrong one gives a different
// number.
constexpr kite::Size kRootSize{100, 150};
constexpr kite::Size kBodySize{80, 120};
constexpr kite::Size kPartSize{20, 20};

// The middle part of a figure frame's name. With the six layer names below, the 23 poses give 138
// frames, such as "jumper_done_label_2.png".
const char* const kPoses[] = {"sitting",     "sitting_to_init_1", "sitting_to_init_2", "sitting_to_init_3",
                              "init",        "init_to_flying_3",  "flying_1",          "flying_2",
                              "fall_face_1", "fall_face_2",       "fall_face_3",       "fall_back_1",
                              "fall_back_2", "fall_back_3",       "fall_back_4",       "landing_2",
                              "done",        "done_telemark",     "fall_sit_1",        "fall_sit_2",
                              "standing",    "standing_2",        "standing_3"};

void addFrame(const std::string& name, kite::Size size) {
    auto frame = std::make_shared<kite::SpriteFrame>();
    frame->name = name;
    frame->size = size;
    kite::SpriteFrameCache::instance().add(name, frame);
}

// Every frame the figure can ask for, so that the sprites show which one they were given.
void addFigureFrames() {
    addFrame("jumper_empty.png", kRootSize);
    for (const char* pose : kPoses) {
        // Labels 1 to 4 stand for the player's number, while label_25 is the fixed label of one
        // suit.
        for (const char* layer : {"dress_generic", "label_1", "label_2", "label_3", "label_4", "label_25"}) {
            addFrame(std::string("jumper_") + pose + "_" + layer + ".png", kBodySize);
        }
    }
    // Each item gets all four suffixes whatever its type, so the loop needs no knowledge of which
    // suffix belongs to heads and which to skis.
    for (const WardrobeItem& item : wardrobeItems()) {
        for (const char* suffix : {"front_look", "camera_look", "normal", "telemark"}) {
            addFrame(std::string(item.textureKey) + "_" + suffix + ".png", kPartSize);
        }
    }
}

// The cast gives null for a null node as well as for a node that is no sprite. A missing layer
// therefore reads as an empty name and fails a comparison instead of crashing.
std::string frameOf(const kite::Node* node) {
    const auto* sprite = dynamic_cast<const kite::Sprite*>(node);
    return sprite ? sprite->getFrameName() : "";
}

// Runs the actions of a node and its descendants for `seconds`, frame by frame.
void run(kite::Node* node, double seconds) {
    const double dt = 1.0 / 60;
    // Time is rounded up to whole frames: 0.07 s takes five steps, or 0.083 s, and 0 s takes none.
    // The small tolerance stops rounding errors in t from adding a 61st step to a full second.
    for (double t = 0; t < seconds - 1e-9; t += dt) {
        std::vector<kite::Node::Ptr> nodes;
        // The list is rebuilt for each frame, so nodes added by an action are stepped from the
        // next frame on, and changes to the tree don't disturb the loop below.
        node->collect(nodes);
        for (const kite::Node::Ptr& n : nodes) {
            n->stepActions(dt);
        }
    }
}

class JumperTest : public ::testing::Test {
protected:
    // The clock, settings folder and frames are in place before the manager is initialised, and
    // the figure is fetched last. The process id and test name in the folder keep tests that run
    // side by side apart.
    void SetUp() override {
        kite::Clock::setVirtual(20001L * 86400);
        folder = std::filesystem::temp_directory_path() /
                 ("vorlo-jumper-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        kite::Files::setWritableDir(folder.string());
        kite::Settings::instance().open(folder.string());
        addFigureFrames();
        gm = GameManager::getInstance();
        gm->gameManagerInit();
        jumper = gm->get_jumper();
        root = jumper->get_jumperSprite();
    }

    // The manager ends while the frames and the folder still exist. After that, jumper and root
    // must not be used. The real clock is restored so that later tests don't inherit the virtual
    // one.
    void TearDown() override {
        GameManager::end();
        kite::SpriteFrameCache::instance().clear();
        std::filesystem::remove_all(folder);
        kite::Clock::setReal();
    }

    // Gives null when the pose has not created layer k, which tests use to check that a layer is
    // absent.
    kite::Node* layer(int k) const { return root->getChildByTag(Jumper::kLayerTag + k); }
    std::string body() const { return frameOf(layer(0)); }

    // Where the head goes for a head pose on the body frame (the body frame is kBodySize).
    kite::Vec2 headAt(float headX, float headY, float pivotX, float pivotY) const {
        // The pose's y runs downwards and node positions run upwards, so the y difference is taken
        // the other way round. For the sitting head, x is (0.373 - 0.72) * 80 + 50 = 22.24 and y
        // is (0.972 - 0.034) * 120 + 12 = 124.56.
        return {(headX - pivotX) * kBodySize.width + 0.5f * kRootSize.width,
                (pivotY - headY) * kBodySize.height + 0.08f * kRootSize.height};
    }
    void expectHeadPose(float headX, float headY, float pivotX, float pivotY) const {
        const kite::Vec2 at = headAt(headX, headY, pivotX, pivotY);
        EXPECT_FLOAT_EQ(jumper->get_headSprite()->getPosition().x, at.x);
        EXPECT_FLOAT_EQ(jumper->get_headSprite()->getPosition().y, at.y);
        EXPECT_FLOAT_EQ(layer(0)->getAnchorPoint().x, pivotX);
        // The body hangs from the same pivot as the head is measured from, with y flipped to count
        // from the bottom.
        EXPECT_FLOAT_EQ(layer(0)->getAnchorPoint().y, 1 - pivotY);
    }

    // Seeds the generator so that its next draw is below `limit` (or at least `limit`).
    static void nextDraw(bool below, double limit) {
        // Tries seeds 1, 2, 3 and so on until the first draw is on the wanted side. The draw lies
        // in [0, 1), so the loop would not end for a draw below 0 or for one of at least 1.
        for (long seed = 1;; ++seed) {
            srand48(seed);
            if ((lrand48() / 2147483648.0 < limit) == below) {
                // Seeding again puts back the draw that the test above used up, so the code under
                // test gets that same value.
                srand48(seed);
                return;
            }
        }
    }

    std::filesystem::path folder;
    GameManager* gm = nullptr;
    Jumper* jumper = nullptr;
    kite::Sprite* root = nullptr;
};

TEST_F(JumperTest, RigIsBuiltWithoutASuit) {
    // A figure made directly, without initializePlayer, shows the state before any suit is put on.
    Jumper fresh(gm);
    kite::Sprite* r = fresh.get_jumperSprite();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getFrameName(), "jumper_empty.png");
    EXPECT_EQ(r->getAnchorPoint(), (kite::Vec2{0.5f, 0.08f}));
    EXPECT_FLOAT_EQ(r->getScale(), 0.72f * 1.2f);
    EXPECT_EQ(fresh.get_skiSprite()->getParent(), r);
    // The cloth layers use draw orders from -6 to -1, so -10 puts the skis behind them and the
    // head's 1 puts it in front.
    EXPECT_EQ(fresh.get_skiSprite()->getDrawOrder(), -10);
    EXPECT_EQ(fresh.get_skiSprite()->getFrameName(), "skis_green_normal.png");
    EXPECT_EQ(fresh.get_skiSprite()->getAnchorPoint(), (kite::Vec2{0.42f, 0.45f}));
    EXPECT_EQ(fresh.get_skiSprite()->getPosition(), (kite::Vec2{50, 0.085f * 150}));
    EXPECT_EQ(fresh.get_headSprite()->getDrawOrder(), 1);
    EXPECT_EQ(fresh.get_headSprite()->getFrameName(), "head_rookie_front_look.png");
    EXPECT_EQ(fresh.get_headSprite()->getAnchorPoint(), (kite::Vec2{0.43f, 0.32f}));
    EXPECT_EQ(fresh.get_flyingFrame(), 1);
    EXPECT_EQ(fresh.get_faceFrame(), 0);
    for (int k = 0; k < Jumper::kLayerCount; ++k) {
        EXPECT_TRUE(fresh.get_layerName(k).empty());
        EXPECT_EQ(fresh.get_layerColor(k), (kite::Color3{0, 0, 0}));
    }
}

TEST_F(JumperTest, CopiesShareTheSprites) {
    // Copying takes over the sprite pointers, so a change made through either object shows on the
    // same figure.
    const Jumper copy = *jumper;
    EXPECT_EQ(copy.get_jumperSprite(), root);
    EXPECT_EQ(copy.get_headSprite(), jumper->get_headSprite());
}

// One texture name request. The table covers the fallbacks too: with no current player the first
// player's head is used, and the unknown item 99 gives a jumper_01 name even when a head is asked
// for.
struct TextureCase {
    int currentPlayer;
    // The value -1 asks for the current player's equipment; 0 to 3 name a player whoever is
    // current.
    int player;
    itemType_Def type;
    // Kept as int so that a number outside the enum, such as 99, can be listed; the test casts it.
    // ITEM_WORN looks up what the player wears, and another id is used as given.
    int item;
    const char* suffix;
    const char* name;
};

// Players wear heads 50, 58, 59, 60, suits 1 to 4 and skis 21, 23, 21, 29 by default.
const TextureCase kTextures[] = {
    {0, -1, ITEM_TYPE_HEAD, ITEM_WORN, "front_look", "head_rookie_front_look.png"},
    {2, -1, ITEM_TYPE_HEAD, ITEM_WORN, "camera_look", "head_pilot_camera_look.png"},
    {0, 1, ITEM_TYPE_SKIS, ITEM_WORN, "normal", "skis_blue_normal.png"},
    {0, 3, ITEM_TYPE_SKIS, ITEM_WORN, "telemark", "skis_yellow_telemark.png"},
    {0, 7, ITEM_TYPE_SUIT, ITEM_WORN, "icon", "jumper_01_icon.png"},
    {0, 0, ITEM_TYPE_SKIS, ITEM_SKIS_RED, "normal", "skis_red_normal.png"},
    {0, 0, ITEM_TYPE_HEAD, 99, "front_look", "jumper_01_front_look.png"},
    {-1, -1, ITEM_TYPE_HEAD, ITEM_WORN, "front_look", "head_rookie_front_look.png"},
};

TEST_F(JumperTest, TextureNamesFollowThePlayersEquipment) {
    for (const TextureCase& c : kTextures) {
        SCOPED_TRACE(c.name);
        gm->set_currentPlayer(c.currentPlayer);
        EXPECT_EQ(jumper->getTextureName(c.player, c.type, static_cast<itemId_Def>(c.item), c.suffix),
                  c.name);
    }
}

TEST_F(JumperTest, OnlySuitsDressTheFigure) {
    jumper->initializePlayer(ITEM_SUIT_PINK_DELIGHT);
    EXPECT_EQ(jumper->get_layerName(0), "dress_generic");
    EXPECT_EQ(jumper->get_layerName(5), "label_25");
    EXPECT_EQ(jumper->get_layerColor(5), (kite::Color3{255, 255, 255}));
    // Item 21 is a pair of skis and 50 is a head, so ids that exist but are not suits must be
    // refused as well as 0 and -1.
    for (int bad : {0, 9, 21, 50, -1}) {
        EXPECT_THROW(jumper->initializePlayer(static_cast<itemId_Def>(bad)), std::out_of_range) << bad;
    }
}

TEST_F(JumperTest, PoseShowsEveryNamedLayerWithThePlayerNumber) {
    // Players count from 0 and labels from 1, so player 1 has to show label_2 below.
    gm->set_currentPlayer(1);
    jumper->initializePlayer(ITEM_SUIT_BLUE_SNOW);
    jumper->updateJumperParts(root, "sitting");
    ASSERT_NE(layer(0), nullptr);
    ASSERT_NE(layer(5), nullptr);
    // This suit names just layers 0 and 5, and a layer without a name gets no sprite at all.
    for (int k = 1; k < 5; ++k) {
        EXPECT_EQ(layer(k), nullptr) << k;
    }
    EXPECT_EQ(body(), "jumper_sitting_dress_generic.png");
    EXPECT_EQ(frameOf(layer(5)), "jumper_sitting_label_2.png");
    // The draw order of layer k is k - 6, so higher layers cover lower ones.
    EXPECT_EQ(layer(0)->getDrawOrder(), -6);
    EXPECT_EQ(layer(5)->getDrawOrder(), -1);
    EXPECT_EQ(layer(0)->getAnchorPoint(), (kite::Vec2{0, 0}));
    EXPECT_EQ(layer(0)->getColor(), (kite::Color3{116, 200, 255}));
    EXPECT_EQ(layer(5)->getColor(), (kite::Color3{255, 255, 255}));

    // The layers are reused; a fixed label ignores the player number.
    kite::Node* first = layer(0);
    jumper->initializePlayer(ITEM_SUIT_PINK_DELIGHT);
    jumper->updateJumperParts(root, "done");
    // Comparing the pointers shows that the sprite itself was kept and not replaced by a new one
    // with the right frame.
    EXPECT_EQ(layer(0), first);
    EXPECT_EQ(body(), "jumper_done_dress_generic.png");
    EXPECT_EQ(frameOf(layer(5)), "jumper_done_label_25.png");
    EXPECT_EQ(layer(0)->getColor(), (kite::Color3{255, 135, 247}));
}

// One pose change and the state expected right after it, before any action has been stepped. For
// an animated pose, body is therefore the first frame of the animation.
struct TransitionCase {
    const char* name;
    std::function<void(Jumper&)> go;
    int pose;
    const char* body;
    const char* skis;
    float headRotation;
};

const TransitionCase kTransitions[] = {
    {"sitting", [](Jumper& j) { j.goToSitting(); }, 0, "sitting", "skis_green_normal.png", 0},
    {"ready", [](Jumper& j) { j.goFromSittingToInit(); }, 1, "sitting_to_init_1", "skis_green_telemark.png",
     0},
    {"flying", [](Jumper& j) { j.goFromInitToFlying(); }, 2, "init_to_flying_3", "skis_green_telemark.png",
     0},
    {"landed", [](Jumper& j) { j.goFromFlyingToLand(); }, 4, "done", "skis_green_normal.png", 0},
    {"telemark", [](Jumper& j) { j.goFromFlyingToTelemark(); }, 5, "done_telemark", "skis_green_telemark.png",
     0},
    {"sit fall", [](Jumper& j) { j.goFromFlyingToSitFall(); }, 6, "fall_sit_1", "skis_green_telemark.png", 0},
    {"back fall", [](Jumper& j) { j.goFromFlyingToBackFall(); }, 7, "fall_back_3", "skis_green_telemark.png",
     -90},
    {"face fall", [](Jumper& j) { j.goFromFlyingToFaceFall(40); }, 8, "fall_face_3",
     "skis_green_telemark.png", 0},
    {"end", [](Jumper& j) { j.goFromLandToEnd(); }, 9, "standing", "skis_green_normal.png", 0},
};

TEST_F(JumperTest, TransitionsSetPoseBodyAndSkis) {
    jumper->initializePlayer(ITEM_SUIT_STANDARD);
    for (const TransitionCase& c : kTransitions) {
        SCOPED_TRACE(c.name);
        // Telemark skis beforehand show which transitions leave the skis alone.
        jumper->get_skiSprite()->setFrameName("skis_green_telemark.png");
        // A leftover tilt of 12 degrees proves that each transition sets the rotation itself: to
        // -90 for the back fall and to 0 for the others.
        jumper->get_headSprite()->setRotation(12);
        c.go(*jumper);
        EXPECT_EQ(jumper->get_pose(), c.pose);
        EXPECT_EQ(body(), std::string("jumper_") + c.body + "_dress_generic.png");
        EXPECT_EQ(frameOf(layer(5)), std::string("jumper_") + c.body + "_label_1.png");
        EXPECT_EQ(jumper->get_skiSprite()->getFrameName(), c.skis);
        EXPECT_FLOAT_EQ(jumper->get_headSprite()->getRotation(), c.headRotation);
    }
}

TEST_F(JumperTest, SittingPoseAndItsHeadIdle) {
    jumper->initializePlayer(ITEM_SUIT_STANDARD);
    // Draws the three values that goToSitting will draw, then reseeds so that it gets the same
    // ones. This holds as long as goToSitting makes these draws first and in this order.
    srand48(11);
    const double r1 = lrand48() / 2147483648.0;
    const double r2 = lrand48() / 2147483648.0;
    const double r3 = lrand48() / 2147483648.0;
    srand48(11);
    jumper->goToSitting();
    expectHeadPose(0.373f, 0.034f, 0.72f, 0.972f);
    EXPECT_EQ(layer(0)->getPosition(), (kite::Vec2{50, 0.08f * 150}));
    EXPECT_EQ(layer(5)->getAnchorPoint(), layer(0)->getAnchorPoint());

    // Looks ahead for 2-3, 2-5 and 2-7 seconds, each time followed by one second into the camera.
    std::string expected;
    // The cast cuts each time down to whole seconds. A second draw of 0.6 gives int(2 + 2.4) = 4,
    // so that part of the string is "FFFFC".
    for (int n : {int(2 + 2 * r1), int(2 + 4 * r2), int(2 + 6 * r3)}) {
        expected += std::string(n, 'F') + "C";
    }
    std::string seen;
    for (size_t i = 0; i < expected.size(); ++i) {
        // The frame is read at the start of each second, before that second is run, so one letter
        // stands for one second.
        seen += frameOf(jumper->get_headSprite()) == "head_rookie_front_look.png" ? 'F' : 'C';
        run(jumper->get_headSprite(), 1.0);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(JumperTest, ReadyPoseAnimatesBodyAndHeadEverySeventyMilliseconds) {
    jumper->initializePlayer(ITEM_SUIT_STANDARD);
    jumper->goToSitting();
    // Starting from the camera look shows that the transition turns the head back to the front.
    jumper->get_headSprite()->setFrameName("head_rookie_camera_look.png");
    jumper->goFromSittingToInit();
    EXPECT_EQ(frameOf(jumper->get_headSprite()), "head_rookie_front_look.png");
    expectHeadPose(0.056f, 0.071f, 0.966f, 0.964f);
    // Five steps bring the time to 0.083 s, inside the second frame, which lasts from 0.07 to 0.14
    // s.
    run(root, 0.07);
    EXPECT_EQ(body(), "jumper_sitting_to_init_2_dress_generic.png");
    expectHeadPose(0.326f, 0.042f, 0.966f, 0.964f);
    // Nine more steps make 0.233 s, past the 0.21 s at which the fourth and last frame begins.
    // That frame also has a new pivot, while the first two share theirs.
    run(root, 0.14);
    EXPECT_EQ(body(), "jumper_init_dress_generic.png");
    expectHeadPose(0.96f, 0.26f, 0.87f, 0.959f);
    // A long run after the last frame shows that the animation neither repeats nor goes back.
    run(root, 1);
    EXPECT_EQ(body(), "jumper_init_dress_generic.png");
    EXPECT_EQ(frameOf(layer(5)), "jumper_init_label_1.png");
}

TEST_F(JumperTest, BackFallPlaysSixSecondsAndStaysOnItsFrame) {
    jumper->initializePlayer(ITEM_SUIT_STANDARD);
    jumper->goFromFlyingToBackFall();
    expectHeadPose(0.027f, 0.755f, 0.96f, 0.915f);
    // The checks fall at about 3.5, 4.5, 5.5 and 10.5 s. The body starts on fall_back_3, changes
    // to fall_back_4 and returns to fall_back_3 for good.
    run(root, 3.5);
    EXPECT_EQ(body(), "jumper_fall_back_4_dress_generic.png");
    run(root, 1.0);
    EXPECT_EQ(body(), "jumper_fall_back_4_dress_generic.png");
    run(root, 1.0);
    EXPECT_EQ(body(), "jumper_fall_back_3_dress_generic.png");
    run(root, 5.0);
    EXPECT_EQ(body(), "jumper_fall_back_3_dress_generic.png");
}

// One fall and the three head angles that follow it in order, each reached by a turn after a
// pause.
struct LookAroundCase {
    const char* name;
    std::function<void(Jumper&)> fall;
    // Time before the first pause starts (the sit fall's head sequence takes one step first).
    double lead;
    float angles[3];
};

const LookAroundCase kLookArounds[] = {
    {"sit fall", [](Jumper& j) { j.goFromFlyingToSitFall(); }, 0.07, {-45, 30, -40}},
    {"face fall", [](Jumper& j) { j.goFromFlyingToFaceFall(0); }, 0, {30, 0, 15}},
    {"back fall", [](Jumper& j) { j.goFromFlyingToBackFall(); }, 0, {-60, -30, -90}},
};

TEST_F(JumperTest, HeadLooksAroundAfterAFallWithPausesDrawnOnce) {
    for (const LookAroundCase& c : kLookArounds) {
        SCOPED_TRACE(c.name);
        jumper->initializePlayer(ITEM_SUIT_STANDARD);
        srand48(3);
        double pause[3];
        for (int i = 0; i < 3; ++i) {
            // The first two pauses last 1 to 4 s and the third 3 to 6 s. A draw of 0.5 gives 2.5 s
            // for the first and 4.5 s for the third.
            pause[i] = (i == 2 ? 3 : 1) + 3 * (lrand48() / 2147483648.0);
        }
        // The fall must see the same three draws, so the seed is set again right before it starts.
        srand48(3);
        c.fall(*jumper);
        kite::Node* head = jumper->get_headSprite();
        // Half a turn in: not there yet; at the end of each turn: there.
        double t = c.lead;
        run(head, t + pause[0] + 0.2);
        EXPECT_NE(head->getRotation(), c.angles[0]);
        t += pause[0] + 0.35;
        for (int i = 0; i < 3; ++i) {
            // The head is already 0.2 s into its first turn of 0.35 s, so 0.15 s finishes it;
            // later turns need their pause first. The extra 0.02 s is a little more than one
            // frame, and the surplus falls into the next pause, which lasts at least 1 s.
            run(head, (i == 0 ? 0.15 : pause[i] + 0.35) + 0.02);
            EXPECT_NEAR(head->getRotation(), c.angles[i], 1e-3) << "turn " << i;
        }
    }
}

TEST_F(JumperTest, EndPoseCelebratesByDistance) {
    struct Case {
        float distance;
        double at;
        const char* frame;
        bool animated;
    };
    // The limit for the long jump celebration lies between 230 and 231. The three cases at 230
    // follow one animation at different times, and 200 stands still.
    const Case cases[] = {
        {231, 0, "standing_3", true},   {231, 5.1, "standing", true}, {230, 0, "standing", true},
        {230, 4.5, "standing_2", true}, {230, 6.5, "standing", true}, {200, 0, "standing", false},
    };
    jumper->initializePlayer(ITEM_SUIT_STANDARD);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " m at " << c.at << " s");
        // The distance has to be set first, because the transition picks the animation from it.
        gm->get_jump()->set_distance(c.distance);
        jumper->goFromLandToEnd();
        // Counted before stepping, since a still pose and an animation on its first frame both
        // show "standing". The case of 200 follows animated ones, so it also shows that the old
        // animation was stopped.
        EXPECT_EQ(layer(0)->getNumberOfRunningActions() > 0, c.animated);
        run(root, c.at);
        EXPECT_EQ(body(), std::string("jumper_") + c.frame + "_dress_generic.png");
        expectHeadPose(0.487f, 0.227f, 0.732f, 0.98f);
    }
}

// One call of updateFlying. Cases run in table order on the same figure and inherit its frame
// state: "and back" needs the flyingFrame of 2 left by the case before it.
struct FlightCase {
    const char* name;
    // Calls before the checked one, to set the frame states up (no flicker).
    std::vector<float> before;
    float angle;
    bool landing;
    bool flicker;
    const char* body;
    // Both numbers are state, not picture numbers. flyingFrame is 0 outside normal flight and
    // faceFrame is 0 unless the figure dives; a faceFrame of 1 goes with fall_face_2 at first but
    // with fall_face_1 after a toggle from 2.
    int flyingFrame;
    int faceFrame;
};

const FlightCase kFlight[] = {
    {"24 is normal flight", {30}, 24, false, false, "flying_1", 1, 0},
    {"-40 is normal flight", {30}, -40, false, false, "flying_1", 1, 0},
    {"flicker to the second frame", {}, 10, false, true, "flying_2", 2, 0},
    {"and back", {}, 10, false, true, "flying_1", 1, 0},
    {"-90 leans back", {}, -90, false, false, "fall_back_1", 0, 0},
    {"below -90 falls back", {}, -90.5f, false, false, "fall_back_2", 0, 0},
    {"landing flag keeps the flying frame", {}, -40, true, false, "landing_2", 0, 0},
    {"diving: first the second face frame", {}, 24.5f, false, false, "fall_face_2", 0, 1},
    {"the first toggle shows it again", {24.5f}, 24.5f, false, true, "fall_face_2", 0, 2},
    {"then the first face frame", {24.5f}, 24.5f, false, true, "fall_face_1", 0, 1},
};

TEST_F(JumperTest, FlightFramesFollowTheAngle) {
    jumper->initializePlayer(ITEM_SUIT_STANDARD);
    jumper->goFromInitToFlying();
    for (const FlightCase& c : kFlight) {
        SCOPED_TRACE(c.name);
        for (float angle : c.before) {
            // A draw of at least 0.1 is above both flicker limits, so these calls settle the state
            // without toggling it.
            nextDraw(false, 0.1);
            jumper->updateFlying(angle, false);
        }
        // Flicker has a chance of 0.1 per call when diving, above 24 degrees, and 0.05 otherwise.
        // The seed must be set right before the call, which uses up the draw.
        nextDraw(c.flicker, c.angle > 24 ? 0.1 : 0.05);
        jumper->updateFlying(c.angle, c.landing);
        EXPECT_EQ(body(), std::string("jumper_") + c.body + "_dress_generic.png");
        EXPECT_EQ(jumper->get_flyingFrame(), c.flyingFrame);
        EXPECT_EQ(jumper->get_faceFrame(), c.faceFrame);
    }
}

} // namespace
