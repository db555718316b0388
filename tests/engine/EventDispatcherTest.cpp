/*
 * Checks how the dispatcher delivers custom events, touches and keys, above all while its
 * listeners are being added, removed or destroyed. Custom events go out synchronously by name,
 * ordered by priority. A touch is offered from the topmost drawn node downwards, and a listener
 * has to claim it at the start to hear the rest. The listeners write short strings into a log, so
 * one comparison covers both who was called and in which order.
 */
#include "SceneFixture.h"
#include "engine/Layer.h"

#include <string>
#include <vector>

using namespace kite;

namespace {

EventDispatcher& dispatcher() {
    return EventDispatcher::instance();
}

// Records the touches a listener sees as "name:phase".
TouchListener recorder(const std::string& name, std::vector<std::string>& log, bool claim = true,
                       bool swallow = true) {
    // Name and claim are copied into the callbacks, but the log is held by reference and must
    // outlive the listener. The claim decides whether moves and the end follow; swallow decides
    // whether a claimed touch is kept from the listeners below.
    TouchListener l;
    l.onBegan = [=, &log](const Touch&) {
        log.push_back(name + ":began");
        return claim;
    };
    l.onMoved = [=, &log](const Touch&) { log.push_back(name + ":moved"); };
    l.onEnded = [=, &log](const Touch&) { log.push_back(name + ":ended"); };
    l.onCancelled = [=, &log](const Touch&) { log.push_back(name + ":cancelled"); };
    l.swallow = swallow;
    return l;
}

// Plays one whole touch, from down through one move to up. The point shifts by one each time, for
// example 10,10, then 11,11, then 12,12.
void tap(Vec2 at = {10, 10}) {
    dispatcher().touchBegan(at);
    dispatcher().touchMoved(at + Vec2{1, 1});
    dispatcher().touchEnded(at + Vec2{2, 2});
}

using Log = std::vector<std::string>;

} // namespace

// --- custom events ---

TEST_F(SceneFixture, PostWithoutListenersDoesNothing) {
    // Posting a name that nobody listens to is allowed and leaves no entry behind, so the count
    // stays 0.
    dispatcher().post("EVENT_NOBODY");
    EXPECT_EQ(dispatcher().listenerCount("EVENT_NOBODY"), 0u);
}

// Lower numbers run first: the listener with priority 0 comes before both default ones although it
// was added between them. Equal priorities keep the order of arrival.
TEST_F(SceneFixture, ListenersRunByPriorityThenByArrivalAndSeeThePayload) {
    Log log;
    int payload = 42;
    dispatcher().addListener("E", [&](CustomEvent&) { log.push_back("p1-first"); });
    dispatcher().addListener(
        "E", [&](CustomEvent&) { log.push_back("p0"); }, 0);
    dispatcher().addListener("E", [&](CustomEvent& e) {
        // The payload is an untyped pointer, so poster and listener must agree on the type. It
        // points at the poster's local variable, which works because post returns only after the
        // listeners have run.
        log.push_back("p1-second:" + e.name + ":" + std::to_string(*static_cast<int*>(e.payload)));
    });
    dispatcher().addListener("OTHER", [&](CustomEvent&) { log.push_back("other"); });
    dispatcher().post("E", &payload);
    EXPECT_EQ(log, (Log{"p0", "p1-first", "p1-second:E:42"}));
}

// A post made inside a handler is carried out at once, not queued. OUTER stops in its first
// listener, INNER and then DEEPEST run to their end, and only then do the rest of that listener
// and the second OUTER listener follow.
TEST_F(SceneFixture, NestedPostsRunBeforeTheOuterPostReturns) {
    Log log;
    dispatcher().addListener("OUTER", [&](CustomEvent&) {
        log.push_back("outer-before");
        dispatcher().post("INNER");
        log.push_back("outer-after");
    });
    dispatcher().addListener("INNER", [&](CustomEvent&) {
        log.push_back("inner");
        dispatcher().post("DEEPEST");
    });
    dispatcher().addListener("DEEPEST", [&](CustomEvent&) { log.push_back("deepest"); });
    dispatcher().addListener("OUTER", [&](CustomEvent&) { log.push_back("outer-second"); });
    dispatcher().post("OUTER");
    EXPECT_EQ(log, (Log{"outer-before", "inner", "deepest", "outer-after", "outer-second"}));
}

// One new listener sorts behind the running one and the other, with -5, ahead of it, so the list
// changes on both sides of the current position. Neither runs in the post under way; both run in
// the next, giving 2. The flag keeps the second post from adding more.
TEST_F(SceneFixture, ListenersAddedDuringAPostRunFromTheNextPost) {
    int added = 0;
    bool once = false;
    dispatcher().addListener("E", [&](CustomEvent&) {
        if (!once) {
            once = true;
            dispatcher().addListener("E", [&](CustomEvent&) { ++added; });
            dispatcher().addListener(
                "E", [&](CustomEvent&) { ++added; }, -5);
        }
    });
    dispatcher().post("E");
    EXPECT_EQ(added, 0);
    dispatcher().post("E");
    EXPECT_EQ(added, 2);
}

TEST_F(SceneFixture, ListenersRemovedDuringAPostNeverRunAgain) {
    Log log;
    // The ids are captured by reference because the handlers are created before their values are
    // known; they are read only when the event is posted.
    ListenerId later = 0, self = 0;
    dispatcher().addListener("E", [&](CustomEvent&) {
        log.push_back("remover");
        dispatcher().removeListener(later);
    });
    self = dispatcher().addListener("E", [&, text = std::string("self")](CustomEvent&) {
        dispatcher().removeListener(self);
        // The handler's own state outlives its removal until it returns.
        log.push_back(text);
    });
    later = dispatcher().addListener("E", [&](CustomEvent&) { log.push_back("later"); });
    dispatcher().post("E");
    dispatcher().post("E");
    // In the first post the remover takes out "later" before its turn, and "self" runs once while
    // removing itself. Only the remover is left for the second post.
    EXPECT_EQ(log, (Log{"remover", "self", "remover"}));
    EXPECT_EQ(dispatcher().listenerCount("E"), 1u);
    // Removing an id twice, or one never given, is harmless.
    dispatcher().removeListener(later);
    dispatcher().removeListener(987654);
}

// The victim is still waiting its turn in the OUTER post when the nested INNER post removes it.
// The removal has to hold for the outer post too, not just for the one in which it was made.
TEST_F(SceneFixture, ARemovedListenerStaysRemovedInAnOuterPost) {
    Log log;
    ListenerId victim = 0;
    dispatcher().addListener("OUTER", [&](CustomEvent&) { dispatcher().post("INNER"); });
    victim = dispatcher().addListener("OUTER", [&](CustomEvent&) { log.push_back("victim"); });
    dispatcher().addListener("INNER", [&](CustomEvent&) { dispatcher().removeListener(victim); });
    dispatcher().post("OUTER");
    EXPECT_TRUE(log.empty());
}

// --- touches ---

class TouchFixture : public SceneFixture {
protected:
    // The base set-up must run first, as it provides the scene the layers are added to. Upper gets
    // draw order 2 against 1 for lower, so it is touched first unless a test changes that.
    void SetUp() override {
        SceneFixture::SetUp();
        lower = Layer::create();
        upper = Layer::create();
        scene->addChild(lower, 1);
        scene->addChild(upper, 2);
    }
    std::shared_ptr<Layer> lower, upper;
    Log log;
};

// Upper claims and swallows the touch, so lower does not even hear it begin. The order follows the
// drawing order at the time of the touch: raising lower to 3, above the 2 of upper, is enough,
// with no listener registered again.
TEST_F(TouchFixture, TheTopmostLayerSwallowsTheTouch) {
    dispatcher().addTouchListener(recorder("lower", log), lower.get());
    dispatcher().addTouchListener(recorder("upper", log), upper.get());
    tap();
    EXPECT_EQ(log, (Log{"upper:began", "upper:moved", "upper:ended"}));

    // Raising the lower layer above the other turns the order round.
    log.clear();
    lower->setDrawOrder(3);
    tap();
    EXPECT_EQ(log, (Log{"lower:began", "lower:moved", "lower:ended"}));
}

// An upper listener that does not claim hears only the beginning, and its swallow setting has no
// effect. If it claims without swallowing, both layers hold the touch, and each phase goes to
// upper and then to lower.
TEST_F(TouchFixture, UnclaimedOrUnswallowedTouchesGoOnDown) {
    dispatcher().addTouchListener(recorder("lower", log), lower.get());
    auto id = dispatcher().addTouchListener(recorder("upper", log, false), upper.get());
    tap();
    EXPECT_EQ(log, (Log{"upper:began", "lower:began", "lower:moved", "lower:ended"}));

    log.clear();
    dispatcher().removeListener(id);
    dispatcher().addTouchListener(recorder("upper", log, true, false), upper.get());
    tap();
    EXPECT_EQ(
        log, (Log{"upper:began", "lower:began", "upper:moved", "lower:moved", "upper:ended", "lower:ended"}));
}

TEST_F(TouchFixture, DrawingOrderDecidesAcrossTheTree) {
    // A child drawn high inside the lower layer is still below everything of the upper layer; a child
    // with a negative order is drawn, and so touched, below its own parent.
    auto highInLower = Node::create();
    lower->addChild(highInLower, 1000);
    auto underUpper = Node::create();
    upper->addChild(underUpper, -1);
    for (auto [name, node] : {std::pair<const char*, Node*>{"lower", lower.get()},
                              {"highInLower", highInLower.get()},
                              {"underUpper", underUpper.get()},
                              {"upper", upper.get()}}) {
        // None of the listeners claims, so the touch passes through all four and the log shows the
        // full order. It is the reverse of drawing: draw orders compare only among siblings, so
        // 1000 inside lower does not outrank upper.
        dispatcher().addTouchListener(recorder(name, log, false), node);
    }
    dispatcher().touchBegan({1, 1});
    EXPECT_EQ(log, (Log{"upper:began", "underUpper:began", "highInLower:began", "lower:began"}));
}

// Negative priorities are served before the listeners bound to nodes, zero and above after them,
// and within each group the lower number goes first. The listeners are added in a mixed order and
// claim nothing, so the log shows the sorting alone.
TEST_F(TouchFixture, FixedPrioritiesSurroundTheNodeBoundListeners) {
    dispatcher().addTouchListenerWithPriority(recorder("fixed 5", log, false), 5);
    dispatcher().addTouchListener(recorder("upper", log, false), upper.get());
    dispatcher().addTouchListenerWithPriority(recorder("fixed 0", log, false), 0);
    dispatcher().addTouchListenerWithPriority(recorder("fixed -1", log, false), -1);
    dispatcher().addTouchListenerWithPriority(recorder("fixed -9", log, false), -9);
    dispatcher().touchBegan({1, 1});
    EXPECT_EQ(log,
              (Log{"fixed -9:began", "fixed -1:began", "upper:began", "fixed 0:began", "fixed 5:began"}));
}

TEST_F(TouchFixture, PausedNodesAndNodesOutsideTheSceneHearNothing) {
    dispatcher().addTouchListener(recorder("lower", log), lower.get());
    dispatcher().addTouchListener(recorder("upper", log), upper.get());
    // This layer is never added to the scene, so its listener must stay silent in all three taps.
    auto offstage = Layer::create();
    dispatcher().addTouchListener(recorder("offstage", log), offstage.get());
    // Pausing keeps the listener registered, so after resume the layer takes touches again without
    // being added anew. While paused it does not swallow either, and the touch goes on to lower.
    upper->pause();
    tap();
    EXPECT_EQ(log, (Log{"lower:began", "lower:moved", "lower:ended"}));

    log.clear();
    upper->resume();
    tap();
    EXPECT_EQ(log, (Log{"upper:began", "upper:moved", "upper:ended"}));

    // A removed layer no longer claims; a destroyed one has no listeners left.
    log.clear();
    upper->removeFromParent();
    upper.reset();
    tap();
    EXPECT_EQ(log, (Log{"lower:began", "lower:moved", "lower:ended"}));
}

// Previous is the point of the phase before: for the first move it equals the start, 10,20, and
// for the end it is the point of that move, 15,25. Start keeps its value while the finger moves.
TEST_F(TouchFixture, TheTouchCarriesStartPreviousAndCurrentPoints) {
    std::vector<Touch> seen;
    TouchListener l;
    l.onBegan = [&](const Touch& t) {
        seen.push_back(t);
        return true;
    };
    l.onMoved = [&](const Touch& t) { seen.push_back(t); };
    l.onEnded = [&](const Touch& t) { seen.push_back(t); };
    dispatcher().addTouchListener(l, upper.get());
    dispatcher().touchBegan({10, 20});
    dispatcher().touchMoved({15, 25});
    dispatcher().touchEnded({18, 30});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].start, Vec2(10, 20));
    EXPECT_EQ(seen[1].previous, Vec2(10, 20));
    EXPECT_EQ(seen[1].location, Vec2(15, 25));
    EXPECT_EQ(seen[2].previous, Vec2(15, 25));
    EXPECT_EQ(seen[2].location, Vec2(18, 30));
}

TEST_F(TouchFixture, OneTouchAtATime) {
    auto id = dispatcher().addTouchListener(recorder("upper", log), upper.get());
    // Moves and ends without a touch down go nowhere.
    dispatcher().touchMoved({1, 1});
    dispatcher().touchEnded({1, 1});
    EXPECT_TRUE(log.empty());
    // A second touch down cancels the first.
    dispatcher().touchBegan({1, 1});
    dispatcher().touchBegan({2, 2});
    EXPECT_EQ(log, (Log{"upper:began", "upper:cancelled", "upper:began"}));
    // A listener removed while it holds the touch hears nothing more.
    log.clear();
    // Neither the removal nor the end that follows is reported, not even as a cancel.
    dispatcher().removeListener(id);
    dispatcher().touchEnded({2, 2});
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchFixture, RemovingTheListenersOfANodeDuringATouchIsSafe) {
    dispatcher().addTouchListener(recorder("lower", log), lower.get());
    TouchListener l = recorder("upper", log, false);
    // Only this callback replaces the one from the recorder. It removes its own listener while it
    // runs, and also the one on lower; by returning false it would let the touch go on down, so
    // the log proves that the removed entry is passed over.
    l.onBegan = [&](const Touch&) {
        log.push_back("upper:began");
        dispatcher().removeListenersFor(upper.get());
        dispatcher().removeListenersFor(lower.get());
        return false;
    };
    dispatcher().addTouchListener(l, upper.get());
    tap();
    EXPECT_EQ(log, (Log{"upper:began"}));
}

// --- keys ---

TEST_F(TouchFixture, KeyListenersSkipPausedNodes) {
    // A listener bound to no node hears keys whatever is paused. The first release reaches both
    // listeners, the second only the unbound one, which makes three entries. The press adds none,
    // since no callback is set for it.
    std::vector<int> keys;
    KeyListener l;
    l.onReleased = [&](Key k) { keys.push_back(static_cast<int>(k)); };
    dispatcher().addKeyListener(l, upper.get());
    dispatcher().addKeyListener(l, nullptr);
    dispatcher().keyReleased(Key::Back);
    EXPECT_EQ(keys, (std::vector<int>{6, 6}));
    upper->pause();
    dispatcher().keyReleased(Key::Back);
    dispatcher().keyPressed(Key::Back);
    EXPECT_EQ(keys, (std::vector<int>{6, 6, 6}));
}

// A key that makes the page go away destroys nodes that listen to the same key further down the
// list: their entries are dead and their nodes freed, and nothing may read them.
TEST_F(TouchFixture, AKeyListenerWhoseNodeDiesDuringTheKeyIsSkipped) {
    // The unbound listener is added first and so runs before the one on the doomed layer, which
    // makes the layer disappear while its entry is still ahead in the same key.
    std::vector<std::string> heard;
    auto doomed = Layer::create();
    upper->addChild(doomed, 0);
    KeyListener first;
    first.onReleased = [&](Key) {
        heard.push_back("first");
        // The listeners go first, while the pointer is still valid. Removing the child and
        // resetting the test's own pointer then gives up the references held here, so the layer is
        // destroyed in the middle of the dispatch.
        dispatcher().removeListenersFor(doomed.get());
        upper->removeChild(doomed.get());
        doomed.reset();
    };
    dispatcher().addKeyListener(first, nullptr);
    KeyListener second;
    second.onReleased = [&](Key) { heard.push_back("doomed"); };
    dispatcher().addKeyListener(second, doomed.get());
    dispatcher().keyReleased(Key::Back);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
}
