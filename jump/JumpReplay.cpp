/*
 * Plays a scripted ski jump without a window and reports the outcome as JSON with a hash.
 * parseScript turns text into touches, prepare builds the scene and starts the game, and run
 * delivers each frame's touches before stepping the director. Meanwhile the listeners set up by
 * the constructor call record, which stamps events with the current frame and saves values that
 * toJson later needs. run, toJson and stateHash dereference the game manager's jump, so one must
 * exist by then, which is why prepare comes first.
 */
#include "jump/JumpReplay.h"

#include "app/GameEvents.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/InputScript.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "hud/ScoreLayer.h"
#include "jump/Jump.h"
#include "jump/JumpSite.h"
#include "menus/NavigationPages.h"
#include "scene/GameLayer.h"
#include "wardrobe/Mannequin.h"
#include "wardrobe/PlayerHeads.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The draw orders and tag the launcher gives the game's layers.
constexpr int kGameLayerTag = 12;
constexpr int kGameLayerOrder = 40;
constexpr int kHudOrder = 42;

// Lowest priority number: the recording runs before any other listener, so nested posts are
// recorded in the order they were posted.
constexpr int kRecordFirst = -1000;

// Shortest text that reads back as the same float; null for what JSON cannot hold.
std::string number(float v) {
    if (!std::isfinite(v)) {
        return "null";
    }
    // Nine significant digits are enough to tell any two floats apart, so 0.1f is written as
    // 0.100000001. The longest results, such as -1.17549435e-38, have 15 characters and fit the
    // buffer.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// Frame counters start at -1 for "has not happened", while 0 is a real frame, so the test is for
// negative values.
std::string frameOrNull(int frame) {
    return frame < 0 ? "null" : std::to_string(frame);
}

// 64-bit FNV-1a: xor in a byte, then multiply, with overflow wrapping modulo 2^64. Values go in as
// their raw bytes, so the width of a type and the byte order of the machine affect the result, and
// 0.0f and -0.0f hash differently. Add only types without padding.
class Fnv {
public:
    void bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            hash = (hash ^ p[i]) * 1099511628211ULL;
        }
    }
    template <class T> void add(T value) { bytes(&value, sizeof value); }
    void add(const std::string& text) {
        // The length goes in first so that neighbouring strings cannot run together: "ab" then "c"
        // hashes differently from "a" then "bc".
        add(text.size());
        bytes(text.data(), text.size());
    }
    uint64_t hash = 14695981039346656037ULL;
};

} // namespace

bool JumpReplay::parseScript(const std::string& script, std::vector<Touch>& out, std::string& error) {
    out.clear();
    std::vector<kite::InputItem> items;
    if (!kite::InputScript::parse(script, items, error)) {
        return false;
    }
    // A jump is played with touches only: keys and text have nothing to act on here.
    for (const kite::InputItem& item : items) {
        // Starts as Up, which is why the Up case below has nothing to set.
        Touch touch{item.frame, Touch::Up, item.point};
        switch (item.kind) {
        case kite::InputItem::Kind::Down:
            touch.kind = Touch::Down;
            break;
        case kite::InputItem::Kind::Move:
            touch.kind = Touch::Move;
            break;
        case kite::InputItem::Kind::Up:
            break;
        case kite::InputItem::Kind::Key:
        case kite::InputItem::Kind::Text:
            error = "bad input item at frame " + std::to_string(item.frame) +
                    ": only FRAME:down:X:Y, FRAME:move:X:Y and FRAME:up drive a jump";
            // Drops the touches converted so far, so a failed parse leaves no half script behind.
            out.clear();
            return false;
        }
        out.push_back(touch);
    }
    return true;
}

JumpReplay::JumpReplay(GameManager* manager) : gameManager(manager) {
    for (const GameEvents::EventInfo& info : GameEvents::catalogue()) {
        // Tells record whether the payload may be read as a Vec2. It is worked out here, per
        // catalogue entry, because the payload arrives as an untyped pointer.
        const bool pair =
            info.payload == GameEvents::PayloadKind::Pair || info.payload == GameEvents::PayloadKind::Point;
        // The callback captures this, so the object must stay at its address and the destructor
        // has to remove each listener by the id kept here.
        listeners.push_back(kite::EventDispatcher::instance().addListener(
            info.name, [this, pair](kite::CustomEvent& e) { record(e.name, e.payload, pair); },
            kRecordFirst));
    }
}

JumpReplay::~JumpReplay() {
    // The scene is set only by prepare, so a replay that was never prepared leaves the director
    // and the manager's layers alone. The manager holds plain pointers to layers the scene owns,
    // so they are cleared before the scene goes.
    if (scene) {
        gameManager->set_gameLayer(nullptr);
        gameManager->set_scoreLayer(nullptr);
        kite::Director::instance().reset();
    }
    for (kite::ListenerId id : listeners) {
        kite::EventDispatcher::instance().removeListener(id);
    }
}

void JumpReplay::record(const std::string& name, const void* payload, bool pair) {
    // A pair event posted with a null payload is recorded as having no data.
    Event event{frame, name, pair && payload, {}};
    if (event.hasData) {
        // Copied by value because the payload may be gone after the post; deliver, for one, passes
        // the address of a local.
        event.data = *static_cast<const kite::Vec2*>(payload);
    }
    events.push_back(event);
    // Events can arrive before there is a jump, so they are logged first and only the values below
    // depend on it.
    const Jump* jump = gameManager->get_jump();
    if (!jump) {
        return;
    }
    // Only the first air event sets the take-off frame; later ones leave it as it is.
    if (name == GameEvents::EVENT_JUMP_STATUS_AIR && takeoffFrame < 0) {
        takeoffFrame = frame;
    } else if (name == GameEvents::EVENT_JUMP_TOUCHDOWN) {
        // This runs before the jump's own listener: the state is still the one of the flight.
        touchdownFrame = frame;
        flightAngleAtTouchdown = jump->get_flightAngle();
        relativeLandingAngle = jump->relativeLandingAngle();
    } else if (name == GameEvents::EVENT_SHOW_STANDINGS) {
        // Kept aside because toJson reports this value, not the jump's final style, once the
        // jumper has landed.
        styleBeforeMarks = jump->get_style();
    }
}

void JumpReplay::prepare(jumpSiteType_Def hill) {
    JumpSite* site = gameManager->get_jumpSite();
    // initJumpSite fills the other members but leaves type alone, so it is set separately; toJson
    // reports it as the hill.
    site->type = hill;
    site->initJumpSite(hill);
    // The game's scene as the launcher builds it, with nothing to show it on: the hill drawing,
    // the HUD's tutorial and the layers' timers take their random draws as they do in the game.
    kite::Director& director = kite::Director::instance();
    director.setDesignResolution({480, 320});
    director.setContentScaleFactor(768.0f / 320.0f);
    scene = kite::Scene::create();
    if (auto gameLayer = GameLayer::createLayer()) {
        scene->addChild(gameLayer, kGameLayerOrder, kGameLayerTag);
        // The scene shares ownership of the layer; the manager gets only a plain pointer, which
        // the destructor resets.
        gameManager->set_gameLayer(gameLayer.get());
    }
    if (auto scoreLayer = ScoreLayer::createLayer()) {
        scene->addChild(scoreLayer, kHudOrder);
        gameManager->set_scoreLayer(scoreLayer.get());
    }
    director.runWithScene(scene);
    // The launcher's welcome, then what the classic page's start of a one-player game does.
    gameManager->playSound("audio/22_fanfare_record.mp3", false, 1.0f, 0);
    gameManager->set_nrOfPlayers(1);
    gameManager->set_nrOfRounds(1);
    gameManager->set_gameMode(0);
    // On the way to the hill the main and classic pages show the players' heads (the classic page
    // twice: its players row and the page itself) and the new-jump page the jumper's mannequin. Their
    // glances take random draws before the jump's, so they are drawn here too.
    auto pages = kite::Node::create();
    const kite::Size window = director.getVisibleSize();
    for (int page : {pageMain, pageClassic, pageClassic}) {
        PlayerHeads::drawHeads(pages.get(), page, window);
    }
    // Needed only during onGameReset. It captures the local pages by reference, so it must be
    // removed before this function returns.
    const kite::ListenerId newJumpPage = kite::EventDispatcher::instance().addListener(
        GameEvents::EVENT_SHOW_NEXT_JUMP, [this, &pages](kite::CustomEvent&) {
            pages->addChild(Mannequin::createMannequin(gameManager->get_currentPlayer(), 0, 0));
        });
    gameManager->onGameReset();
    kite::EventDispatcher::instance().removeListener(newJumpPage);
    kite::EventDispatcher::instance().post(GameEvents::EVENT_SHOW_PLAYER_AND_ROUND);
}

void JumpReplay::deliver(const Touch& touch) {
    // Listeners receive the address of this local copy, which is valid only until deliver returns.
    kite::Vec2 at = touch.at;
    switch (touch.kind) {
    case Touch::Down:
        kite::EventDispatcher::instance().post(GameEvents::EVENT_TOUCH_BEGAN, &at);
        break;
    case Touch::Move:
        kite::EventDispatcher::instance().post(GameEvents::EVENT_TOUCH_MOVED, &at);
        break;
    case Touch::Up:
        kite::EventDispatcher::instance().post(GameEvents::EVENT_TOUCH_ENDED, &at);
        break;
    }
}

bool JumpReplay::finished() const {
    const Jump* jump = gameManager->get_jump();
    // Zero speed alone does not end the run; the phase must also have reached 4.
    return jump->get_phase() >= 4 && jump->get_speed() <= 0;
}

void JumpReplay::run(const std::vector<Touch>& script, float dt, int maxFrames) {
    size_t next = 0;
    // The counter is the member that record reads, so events posted by a touch or by the step
    // carry this frame's number.
    for (frame = 0; frame < maxFrames; ++frame) {
        // Relies on the script being sorted by frame. Several touches may share a frame and go out
        // in script order, but one whose frame has already passed would never match and would hold
        // back those after it.
        while (next < script.size() && script[next].frame == frame) {
            deliver(script[next++]);
        }
        // The game layer's ticker runs the game manager's tick and the jump's.
        kite::Director::instance().step(dt);
        // A count, not an index: a jump that ends in frame 119 reports 120 frames. With maxFrames
        // at 0 it stays 0.
        frames = frame + 1;
        if (finished()) {
            break;
        }
    }
}

std::string JumpReplay::toJson() const {
    const Jump* jump = gameManager->get_jump();
    const JumpSite* site = gameManager->get_jumpSite();
    // Without a touchdown, points and both landing angles are written as null, valid as false, and
    // style comes straight from the jump.
    const bool landed = touchdownFrame >= 0;
    const int player = gameManager->get_currentPlayer();
    const int round = gameManager->get_round();
    // Appended piece by piece: a stream's formatting costs more than the rest of a short run.
    std::string out;
    out.reserve(1024 + 64 * events.size());
    const auto integer = [&out](long long v) {
        char buf[24];
        // to_chars writes no terminating zero, so the end pointer it returns bounds the append.
        // The longest long long takes 20 characters.
        out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    };
    const auto flag = [&out](bool on) { out += on ? "true" : "false"; };
    out += "{\"hill\":";
    integer(site->type);
    out += ",\"frames\":";
    integer(frames);
    out += ",\"takeoffFrame\":" + frameOrNull(takeoffFrame);
    out += ",\"touchdownFrame\":" + frameOrNull(touchdownFrame);
    out += ",\"distance\":" + number(jump->get_distance());
    out += ",\"points\":" + (landed ? number(gameManager->get_points(player, round)) : "null");
    out += ",\"styleMarks\":[";
    for (int i = 0; i < 5; ++i) {
        out += (i ? "," : "") + number(jump->get_styleMarks()[i]);
    }
    out += "],\"style\":" + number(landed ? styleBeforeMarks : jump->get_style());
    out += ",\"timingError\":" + number(jump->get_timingError());
    out += ",\"telemark\":";
    flag(jump->get_telemark());
    out += ",\"valid\":";
    flag(landed && gameManager->get_valid(player, round));
    out += ",\"phase\":";
    integer(jump->get_phase());
    out += ",\"airState\":";
    integer(jump->get_airState());
    out += ",\"wobbleAmplitude\":" + number(jump->get_wobbleAmplitude());
    out += ",\"wobbleFrequency\":" + number(jump->get_wobbleFrequency());
    out += ",\"wobblePhase\":" + number(jump->get_wobblePhase());
    out += ",\"flightAngleAtTouchdown\":" + (landed ? number(flightAngleAtTouchdown) : "null");
    out += ",\"relativeLandingAngle\":" + (landed ? number(relativeLandingAngle) : "null");
    char hash[24];
    // Sixteen hex digits with leading zeros, written as a string because many JSON readers turn
    // numbers into doubles, which cannot hold every 64-bit value exactly.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(stateHash()));
    out += ",\"stateHash\":\"";
    out += hash;
    out += "\",\"events\":[";
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        out += i ? ",{\"frame\":" : "{\"frame\":";
        integer(e.frame);
        out += ",\"name\":\"";
        // Written without escaping, so event names must not contain quotes, backslashes or control
        // characters.
        out += e.name;
        out += '"';
        if (e.hasData) {
            out += ",\"data\":[" + number(e.data.x) + "," + number(e.data.y) + "]";
        }
        out += '}';
    }
    out += "]}";
    return out;
}

// The order and types of the values are part of the hash, so adding, dropping or moving one makes
// new hashes incomparable with stored ones. Values that record saves aside, such as
// touchdownFrame, are not added themselves.
uint64_t JumpReplay::stateHash() const {
    const Jump* j = gameManager->get_jump();
    Fnv h;
    h.add(frames);
    h.add(j->get_phase());
    h.add(j->get_airState());
    // Floats are hashed by their bits, without rounding, so a difference in the last bit changes
    // the result.
    for (float v : {j->get_landingStartTime(),
                    j->get_touchdownTime(),
                    j->get_fps(),
                    j->get_x(),
                    j->get_y(),
                    j->get_speed(),
                    j->get_sink(),
                    j->get_flightAngle(),
                    j->get_skiAngle(),
                    j->get_prevX(),
                    j->get_prevGroundY(),
                    j->get_groundY(),
                    j->get_distance(),
                    j->get_style(),
                    j->get_timingError(),
                    j->get_wobblePhase(),
                    j->get_wobbleAmplitude(),
                    j->get_wobbleFrequency(),
                    j->get_dragFactor(),
                    j->get_fallFactor(),
                    j->get_animAngle(),
                    j->get_animAngleStep(),
                    j->get_animAngleTarget(),
                    j->get_animSki(),
                    j->get_animSkiStep()}) {
        h.add(v);
    }
    for (bool b : {j->get_groundContact(), j->get_telemark(), j->get_jumped(), j->get_tutorial(),
                   j->get_tutorial3Shown(), j->get_tutorial4Shown(), j->get_reportDistance(),
                   j->get_landingAnimation(), j->get_passed100(), j->get_passed200(), j->get_passed240(),
                   j->get_newRecord(), j->get_zoomedIn(), j->get_freezeRotation()}) {
        h.add(b);
    }
    for (int i = 0; i < 5; ++i) {
        h.add(j->get_styleMarks()[i]);
    }
    const int player = gameManager->get_currentPlayer();
    const int round = gameManager->get_round();
    // Read whether or not the jumper landed, unlike in toJson.
    h.add(gameManager->get_points(player, round));
    h.add(gameManager->get_distance(player, round));
    h.add(gameManager->get_valid(player, round));
    h.add(gameManager->get_judgesMarks());
    h.add(gameManager->get_experience());
    h.add(gameManager->get_energy());
    h.add(gameManager->get_money());
    h.add(gameManager->get_lastDay());
    h.add(gameManager->get_maxDistance());
    for (const Event& e : events) {
        h.add(e.frame);
        h.add(e.name);
        // An event without data adds only its frame and name, as in the JSON.
        if (e.hasData) {
            h.add(e.data.x);
            h.add(e.data.y);
        }
    }
    return h.hash;
}
