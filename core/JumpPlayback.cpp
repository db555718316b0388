/*
 * Plays one jump without a screen, either from touches keyed by frame or from a stored record, and
 * turns the outcome into JSON and a hash. Both ways of playing leave a pointer to the rules in
 * use, and the reporting code reads the final state through it, so a play has to come before any
 * report. While the play runs, the rules call back into the object as their listener; each event
 * is logged with the current frame, and a few of them trigger copies of values that are needed
 * later. The log and the noted frames are not cleared when a play starts, so each play needs an
 * object of its own.
 */
#include "core/JumpPlayback.h"

#include "core/CoreEvents.h"
#include "core/GameRules.h"
#include "core/RecordPlayer.h"
#include "core/RecordedRules.h"
#include "engine/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

// Shortest text that reads back as the same float; null for what JSON cannot hold.
std::string number(float v) {
    if (!std::isfinite(v)) {
        return "null";
    }
    char buf[32];
    // Nine significant digits are enough to tell any two floats apart: 0.1f is written as
    // 0.100000001 and reads back as the same bits.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// The frame fields start at -1, so a negative number stands for something that has not happened.
std::string frameOrNull(int frame) {
    return frame < 0 ? "null" : std::to_string(frame);
}

class Fnv {
public:
    void bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            // The xor comes before the multiplication, which is what makes this FNV-1a; the
            // product wraps modulo 2^64.
            hash = (hash ^ p[i]) * 1099511628211ULL;
        }
    }
    // Hashes the value's bytes as they lie in memory, so the width of the type counts, and 0.0f
    // and -0.0f give different hashes although they compare equal. Strings take the overload
    // below, since a non-template function wins over an equally good template.
    template <class T> void add(T value) { bytes(&value, sizeof value); }
    void add(const std::string& text) {
        // Eight bytes whatever size_t is, so that a 32-bit build (the browser's) hashes alike.
        add(static_cast<uint64_t>(text.size()));
        bytes(text.data(), text.size());
    }
    uint64_t hash = 14695981039346656037ULL;
};

} // namespace

bool JumpPlayback::parseScript(const std::string& script, std::vector<Touch>& out, std::string& error) {
    out.clear();
    std::vector<kite::InputItem> items;
    if (!kite::InputScript::parse(script, items, error)) {
        return false;
    }
    // A jump is played with touches only: keys and text have nothing to act on here.
    for (const kite::InputItem& item : items) {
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
            // One unusable item rejects the whole script, so the touches already converted are
            // dropped and the caller gets an empty list with the message.
            out.clear();
            return false;
        }
        out.push_back(touch);
    }
    return true;
}

// The constructor and destructor are defined here because the header only forward-declares the two
// classes held by unique_ptr, and deleting them needs their complete types.
JumpPlayback::JumpPlayback() = default;

JumpPlayback::~JumpPlayback() = default;

void JumpPlayback::onCoreEvent(const char* name) {
    record(name, false, {});
}

void JumpPlayback::onCoreEvent(const char* name, kite::Vec2 data) {
    record(name, true, data);
}

void JumpPlayback::record(const char* name, bool hasData, kite::Vec2 data) {
    events.push_back({frame, name, hasData, data});
    // Set-up posts before the rules are known here; nothing below happens then.
    if (!rules) {
        return;
    }
    const Jump* jump = rules->get_jump();
    const std::string_view n = name;
    // Only the first such event counts; a later one leaves the noted frame alone.
    if (n == GameEvents::EVENT_JUMP_STATUS_AIR && takeoffFrame < 0) {
        takeoffFrame = frame;
    } else if (n == GameEvents::EVENT_JUMP_TOUCHDOWN) {
        // Posted before the touchdown is handled: the state is still the one of the flight.
        touchdownFrame = frame;
        flightAngleAtTouchdown = jump->get_flightAngle();
        relativeLandingAngle = jump->relativeLandingAngle();
    } else if (n == GameEvents::EVENT_SHOW_STANDINGS) {
        // Kept apart because toJson reports the style as it stood at this event, not the jump's
        // final value, once there was a touchdown.
        styleBeforeMarks = jump->get_style();
    }
}

const JumpRecord& JumpPlayback::get_record() const {
    return rules->get_record();
}

bool JumpPlayback::finished() const {
    return rules->get_jump()->hasStopped();
}

void JumpPlayback::playScript(jumpSiteType_Def hill, long clock, const std::vector<Touch>& script, float dt,
                              int maxFrames) {
    scripted = std::make_unique<RecordedRules>(clock);
    // Set before the listener is attached, so that record can already reach the jump when the
    // calls below post events; those still carry frame -1.
    rules = scripted.get();
    scripted->set_listener(this);
    scripted->set_hill(hill);
    scripted->set_nrOfPlayers(1);
    scripted->set_nrOfRounds(1);
    scripted->set_gameMode(0);
    scripted->set_lastEnergyAddedTime(static_cast<int>(clock));
    // The game seeds its stream from its clock when it starts.
    scripted->seedGameStream(static_cast<uint64_t>(clock));
    scripted->onGameReset();
    // A fresh player's first game shows the tutorial.
    if (scripted->get_firstGame()) {
        scripted->requestTutorial();
    }
    size_t next = 0;
    for (frame = 0; frame < maxFrames; ++frame) {
        // Touches are handed over before the frame advances, so they act in that same frame. The
        // match is exact and the script must be ordered: with frames 5, 3, 9 the 3 is never
        // matched once 5 has passed, and it holds back the 9 as well.
        while (next < script.size() && script[next].frame == frame) {
            const Touch& t = script[next++];
            switch (t.kind) {
            case Touch::Down:
                scripted->touchBegan(t.at);
                break;
            case Touch::Move:
                scripted->touchMoved(t.at);
                break;
            case Touch::Up:
                scripted->touchEnded(t.at);
                break;
            }
        }
        scripted->advance(dt);
        // A count, not an index: stopping in frame 0 gives 1, and a limit of 0 leaves it at 0.
        frames = frame + 1;
        if (finished()) {
            break;
        }
    }
}

void JumpPlayback::playRecord(const JumpRecord& rec, int maxSteps) {
    // The base class is private, so the conversion to it has to be made here; make_unique has no
    // access to it. Events posted during this construction arrive while the rules pointer is still
    // null and are only logged.
    player = std::make_unique<RecordPlayer>(rec, static_cast<CoreListener*>(this));
    rules = &player->get_rules();
    for (frame = 0; frame < maxSteps; ++frame) {
        player->step();
        frames = frame + 1;
        if (player->finished()) {
            break;
        }
    }
}

std::string JumpPlayback::toJson() const {
    const Jump* jump = rules->get_jump();
    const JumpSite* site = rules->get_jumpSite();
    const bool landed = touchdownFrame >= 0;
    const int player = rules->get_currentPlayer();
    const int round = rules->get_round();
    // Appended piece by piece: a stream's formatting costs more than the rest of a short run.
    std::string out;
    out.reserve(1024 + 64 * events.size());
    const auto integer = [&out](long long v) {
        char buf[24];
        // to_chars writes no terminator, so the end pointer it returns bounds the append. The
        // longest 64-bit value takes 20 characters with its sign.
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
    out += ",\"points\":" + (landed ? number(rules->get_points(player, round)) : "null");
    out += ",\"styleMarks\":[";
    for (int i = 0; i < 5; ++i) {
        // The two dropped marks keep their negative sign in the output.
        out += (i ? "," : "") + number(jump->get_styleMarks()[i]);
    }
    out += "],\"style\":" + number(landed ? styleBeforeMarks : jump->get_style());
    out += ",\"timingError\":" + number(jump->get_timingError());
    out += ",\"telemark\":";
    flag(jump->get_telemark());
    out += ",\"valid\":";
    flag(landed && rules->get_valid(player, round));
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
    // Written as 16 padded hex digits in a string, because many JSON readers hold numbers as
    // doubles, which are exact only up to 2^53.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(stateHash()));
    out += ",\"stateHash\":\"";
    out += hash;
    out += "\",\"events\":[";
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        out += i ? ",{\"frame\":" : "{\"frame\":";
        integer(e.frame);
        out += ",\"name\":\"";
        // Names are copied without escaping, so an event name must not contain a quote or a
        // backslash.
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

// The hash depends on the order and the types of what is added, so inserting, moving or widening a
// field changes it for every jump and breaks comparison with hashes stored earlier.
uint64_t JumpPlayback::stateHash() const {
    const Jump* j = rules->get_jump();
    Fnv h;
    h.add(frames);
    h.add(j->get_phase());
    h.add(j->get_airState());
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
    const int player = rules->get_currentPlayer();
    const int round = rules->get_round();
    h.add(rules->get_points(player, round));
    h.add(rules->get_distance(player, round));
    h.add(rules->get_valid(player, round));
    h.add(rules->get_judgesMarks());
    h.add(rules->get_experience());
    h.add(rules->get_energy());
    h.add(rules->get_money());
    h.add(rules->get_lastDay());
    h.add(rules->get_hillBest(rules->get_hill()));
    // The frames are hashed along with the names, so two plays that post the same events at
    // different times differ even if they end in the same state.
    for (const Event& e : events) {
        h.add(e.frame);
        h.add(e.name);
        if (e.hasData) {
            h.add(e.data.x);
            h.add(e.data.y);
        }
    }
    return h.hash;
}
