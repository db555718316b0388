// Where nothing is drawn, a node whose one action changes only its look falls behind: it is stepped
// only when something looks at it. These cases hold what it shows, whenever it is looked at, to
// the same action on a node of its own stepped on time every frame.
#include "SceneFixture.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/View.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace kite;

namespace {

// What can be seen of a sprite, and how many actions it still runs, so that an action that ends
// too early or too late also shows as a difference.
struct Look {
    Vec2 position;
    float scaleX;
    float scaleY;
    float rotation;
    uint8_t opacity;
    std::string frame;
    size_t actions;
    bool operator==(const Look& o) const {
        // Compared exactly, without a tolerance: catching up has to give the very same floats as
        // stepping on time.
        return position.x == o.position.x && position.y == o.position.y && scaleX == o.scaleX &&
               scaleY == o.scaleY && rotation == o.rotation && opacity == o.opacity && frame == o.frame &&
               actions == o.actions;
    }
};

std::ostream& operator<<(std::ostream& out, const Look& l) {
    // The opacity is widened to int because a uint8_t would be printed as a character.
    return out << "(" << l.position.x << ", " << l.position.y << ") scale " << l.scaleX << "/" << l.scaleY
               << " turn " << l.rotation << " opacity " << int{l.opacity} << " frame " << l.frame << ", "
               << l.actions << " actions";
}

// Each part read first once: any of them brings the node up to date.
Look lookOf(const Sprite& s, int first) {
    Look l{};
    for (int part = 0; part < 7; ++part) {
        // Starts at the chosen part and goes round through all seven. The remainder lets callers
        // pass a plain frame number: 29 starts with part 1, the horizontal scale.
        switch ((first + part) % 7) {
        case 0:
            l.position = s.getPosition();
            break;
        case 1:
            l.scaleX = s.getScaleX();
            break;
        case 2:
            l.scaleY = s.getScaleY();
            break;
        case 3:
            l.rotation = s.getRotation();
            break;
        case 4:
            l.opacity = s.getOpacity();
            break;
        case 5:
            l.frame = s.getFrameName();
            break;
        default:
            l.actions = s.getNumberOfRunningActions();
            break;
        }
    }
    return l;
}

struct Case {
    const char* name;
    // Makes a new action on each call, so the two sprites that are compared do not share one
    // action and its progress.
    std::function<Action::Ptr()> make;
};

// Leaves and containers, some ending within the run and some not.
const std::vector<Case> kCases = {
    {"drifting cloud",
     [] {
         return act::moveBy(200, {400, -30});
     }},
    {"move that ends",
     [] {
         return act::moveTo(3.3f, {-50, 70});
     }},
    {"scale", [] { return act::scaleTo(2.5f, 0.5f, 3); }},
    {"turn", [] { return act::rotateTo(4.1f, 270); }},
    {"fade", [] { return act::fadeOut(1.7f); }},
    {"crowd animation",
     [] {
         return act::animate({"behind_a", "behind_b", "behind_c"}, 0.437f, 1000);
     }},
    {"animation that restores",
     [] {
         return act::animate({"behind_b", "behind_c"}, 0.05f, 3, true);
     }},
    {"eased move",
     [] {
         return act::easeInOut(act::moveTo(2, {10, 10}), 2);
     }},
    {"sequence",
     [] {
         return act::sequence(
             {act::delay(0.5f), act::fadeIn(0.3f), act::moveBy(1, {5, 5}), act::fadeOut(0.2f)});
     }},
    {"blinking hint",
     [] {
         return act::repeatForever(act::sequence({act::fadeIn(0.1f), act::fadeOut(0.1f)}));
     }},
    {"zoom",
     [] {
         return act::together(
             {act::scaleTo(4, 1), act::sequence({act::delay(1), act::easeInOut(act::moveTo(4, {0, 0}), 2)})});
     }},
    {"repeat",
     [] {
         return act::repeat(act::sequence({act::moveBy(0.25f, {3, 0}), act::rotateTo(0.2f, 45)}), 5);
     }},
};

// Runs each action on two sprites: one in the scene, which may fall behind, and one outside it,
// stepped by hand as the reference. Tests that go through many cases call TearDown and SetUp
// themselves to start each from a new scene.
class FallingBehindTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        for (const char* name : {"behind_a", "behind_b", "behind_c"}) {
            auto frame = std::make_shared<SpriteFrame>();
            frame->name = name;
            frame->size = {10, 10};
            SpriteFrameCache::instance().add(name, frame);
        }
    }
    void TearDown() override {
        // The cache is shared by the whole process, so the frames added in SetUp are taken out
        // again.
        SpriteFrameCache::instance().clear();
        SceneFixture::TearDown();
    }
    static std::shared_ptr<Sprite> sprite() {
        auto s = Sprite::create();
        s->setFrameName("behind_a");
        s->setPosition(20, 30);
        // Half opaque, so that a fade starts from a value of its own and not from an end of the
        // range.
        s->setOpacity(128);
        return s;
    }
    // The sprite in the scene and the one stepped on time, both running the case's action.
    void start(const Case& c, int drawOrder = 5) {
        shown = sprite();
        scene->addChild(shown, drawOrder);
        shown->runAction(c.make());
        // Never added to the scene, so the Director's frames do not reach it; stepActions alone
        // moves it on.
        onTime = sprite();
        onTime->runAction(c.make());
    }
    // One frame: the scene's, and the on-time sprite's step.
    void frame(double dt) {
        frames(1, dt);
        onTime->stepActions(dt);
    }
    std::shared_ptr<Sprite> shown;
    std::shared_ptr<Sprite> onTime;
};

} // namespace

TEST_F(FallingBehindTest, WhicheverFramesItIsLookedAtItShowsWhatStepsOnTimeShow) {
    // When it is looked at, and which part of its look is read first (-1: not looked at).
    const std::vector<std::pair<const char*, std::function<int(int)>>> lookings = {
        {"every frame", [](int f) { return f % 7; }},
        {"now and then",
         [](int f) {
             // Looks in neighbouring frames as well as after long gaps, so both short and long
             // debts are caught up.
             static const std::set<int> at = {1, 2, 3, 10, 11, 59, 60, 61, 97, 200, 201, 333};
             return at.count(f) > 0 ? f % 7 : -1;
         }},
        {"at the end, its place first", [](int f) { return f == 399 ? 0 : -1; }},
        {"at the end, its actions first", [](int f) { return f == 399 ? 6 : -1; }},
    };
    for (const Case& c : kCases) {
        for (const auto& [when, looks] : lookings) {
            SCOPED_TRACE(std::string(c.name) + ", looked at " + when);
            // Each combination starts from a new scene. Ending on SetUp leaves the fixture as the
            // test framework's own TearDown expects it.
            TearDown();
            SetUp();
            start(c);
            // 400 frames are about 6.7 s: long enough for the 3.3 s move to end, while the 200 s
            // cloud is still drifting.
            for (int f = 0; f < 400; ++f) {
                frame(1.0 / 60);
                // A negative answer skips the frame without reading the sprite, since any read
                // would bring it up to date.
                if (const int first = looks(f); first >= 0) {
                    ASSERT_EQ(lookOf(*shown, first), lookOf(*onTime, first)) << "frame " << f;
                }
            }
        }
    }
}

TEST_F(FallingBehindTest, ALookSetBeforeOrAfterItsTurnTakesItsPlaceInTheFrame) {
    constexpr double dt = 1.0 / 60;
    // The drifting cloud, the sequence and the blinking hint: one plain action and two containers.
    for (const Case& c : {kCases[0], kCases[8], kCases[9]}) {
        for (const bool before : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (before ? ", set before its turn" : ", set after its turn"));
            TearDown();
            SetUp();
            start(c);
            // The sprite has draw order 5, so a setter at 1 has its turn before it and one at 9
            // after it.
            auto setter = addNode(before ? 1 : 9);
            const auto set = [](Sprite& s) {
                // Reads the position before changing it, so the sprite has to be brought up to
                // exactly this point of the frame, with or without its own step for the frame.
                s.setPosition(s.getPosition().x + 10, 0);
                s.setOpacity(7);
            };
            setter->runAction(act::sequence({act::delay(0.5f), act::call([&] { set(*shown); })}));
            for (int f = 0; f < 200; ++f) {
                // Uses frames() and not frame(), because the reference sprite's step has to come
                // after the change in one case and before it in the other.
                frames(1, dt);
                // The setter's delay ends in frame 29 (counted from 0).
                if (f == 29 && before) {
                    set(*onTime);
                }
                onTime->stepActions(dt);
                if (f == 29 && !before) {
                    set(*onTime);
                }
                // Checks the frame of the change, the one after it, and one 120 frames later, in
                // case the actions go on from a wrong state.
                if (f == 29 || f == 30 || f == 150) {
                    ASSERT_EQ(lookOf(*shown, f), lookOf(*onTime, f)) << "frame " << f;
                }
            }
        }
    }
}

TEST_F(FallingBehindTest, ItStaysBehindThroughANewOrderAndCatchesUpWhenTheFrameTimeChanges) {
    // The drifting cloud, the crowd animation, the blinking hint and the zoom.
    for (const Case& c : {kCases[0], kCases[5], kCases[9], kCases[10]}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        start(c);
        std::vector<std::shared_ptr<Node>> others;
        for (int f = 0; f < 300; ++f) {
            // Nodes join before and after it, and leave, so that its place in the order moves.
            if (f % 7 == 0) {
                // Orders 1 and 9 take turns: frame 0 adds before the sprite, frame 7 after it,
                // frame 14 before it again.
                others.push_back(addNode(f % 2 == 0 ? 1 : 9));
            }
            if (f % 11 == 0 && !others.empty()) {
                others.front()->removeFromParent();
                others.erase(others.begin());
            }
            // The step doubles at frame 150. Frames still owed from before must be made up with
            // the old step, or the sprite would land too far ahead.
            frame(f < 150 ? 1.0 / 60 : 1.0 / 30);
            // The last frame of the old step, the second of the new one, and the end of the run.
            // Reading in between would hide a debt that spans the change.
            if (f == 149 || f == 151 || f == 299) {
                ASSERT_EQ(lookOf(*shown, f), lookOf(*onTime, f)) << "frame " << f;
            }
        }
    }
}

namespace {

// A move that counts the updates it makes.
class CountedMove : public IntervalAction {
public:
    // Lasts 100 s and declares that it changes only the look, which is what allows its node to
    // fall behind.
    explicit CountedMove(int& updates) : IntervalAction(100), _updates(updates) { setChangesLookOnly(true); }
    // The copy counts into the same variable, so updates made through a clone are not lost.
    Ptr clone() const override { return std::make_shared<CountedMove>(_updates); }
    void update(double t) override {
        ++_updates;
        // Puts the progress straight into x: 1 s of the 100 s gives 0.01.
        _target->setPosition(static_cast<float>(t), 0);
    }

private:
    int& _updates;
};

} // namespace

TEST_F(FallingBehindTest, UntilSomethingLooksItIsNotSteppedButDrawnFramesStepItOnTime) {
    int leaf = 0;
    int repeated = 0;
    auto alone = addNode();
    alone->runAction(std::make_shared<CountedMove>(leaf));
    auto inRepeat = addNode();
    inRepeat->runAction(act::repeatForever(std::make_shared<CountedMove>(repeated)));
    frames(100, 0.01);
    // A full second has passed in 100 frames without a single update, for the plain action and for
    // the repeated one.
    EXPECT_EQ(leaf, 0);
    EXPECT_EQ(repeated, 0);
    // A clock moved on by 100 frames of 0.01 s, then one update; a container steps what it owes.
    EXPECT_FLOAT_EQ(alone->getPosition().x, 0.01f);
    EXPECT_EQ(leaf, 1);
    EXPECT_FLOAT_EQ(inRepeat->getPosition().x, 0.01f);
    // One update for each owed frame, where the plain action above needed only one for the whole
    // gap.
    EXPECT_EQ(repeated, 100);
    // With a view the frames are drawn, so from here on nodes are stepped on time.
    Director::instance().setView(View::createHeadless(48, 32));
    ASSERT_NE(Director::instance().getView(), nullptr);
    frames(10, 0.01);
    // The one update from catching up plus one for each of the 10 drawn frames. The time is now
    // 1.1 s of 100 s, hence 0.011 below.
    EXPECT_EQ(leaf, 11);
    EXPECT_FLOAT_EQ(alone->getPosition().x, 0.011f);
}
