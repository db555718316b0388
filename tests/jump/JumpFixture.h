#pragma once
#include "core/Jump.h"
#include "core/JumpSite.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "game/GameManager.h"
#include "platform/GameEvents.h"
#include "scene/Jumper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

// Every event of the catalogue, in the order posted, with its pair payload when it has one.
class EventRecorder {
public:
    struct Posted {
        std::string name;
        kite::Vec2 pair;
    };
    EventRecorder() {
        for (const GameEvents::EventInfo& info : GameEvents::catalogue()) {
            const bool pair = info.payload == GameEvents::PayloadKind::Pair;
            ids.push_back(kite::EventDispatcher::instance().addListener(
                info.name,
                [this, pair](kite::CustomEvent& e) {
                    Posted p{e.name, {}};
                    if (pair && e.payload) {
                        p.pair = *static_cast<const kite::Vec2*>(e.payload);
                    }
                    posted.push_back(p);
                },
                -100));
        }
    }
    ~EventRecorder() {
        for (kite::ListenerId id : ids) {
            kite::EventDispatcher::instance().removeListener(id);
        }
    }
    size_t count(const std::string& name) const {
        return std::count_if(posted.begin(), posted.end(), [&](const Posted& p) { return p.name == name; });
    }
    const Posted* last(const std::string& name) const {
        for (auto it = posted.rbegin(); it != posted.rend(); ++it) {
            if (it->name == name) {
                return &*it;
            }
        }
        return nullptr;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Posted& p : posted) {
            out.push_back(p.name);
        }
        return out;
    }
    void clear() { posted.clear(); }
    std::vector<Posted> posted;

private:
    std::vector<kite::ListenerId> ids;
};

// A one-player classic game on a hill, over an empty settings store in a fresh folder, at a fixed
// virtual time, with no scene and no HUD; touches are posted as the game scene posts them.
class JumpFixture : public ::testing::Test {
public:
    // 2024-10-05 12:00 UTC, day 20001.
    static constexpr long kNow = 20001L * 86400 + 43200;
    static constexpr int kToday = 20001;
    static constexpr float kDt = 1.0f / 60;

protected:
    void SetUp() override {
        kite::Clock::setVirtual(kNow);
        folder = std::filesystem::temp_directory_path() /
                 ("vorlo-jump-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        kite::Files::setWritableDir(folder.string());
        kite::Settings::instance().open(folder.string());
        gm = GameManager::getInstance();
        gm->gameManagerInit();
        gm->set_nrOfPlayers(1);
        gm->set_nrOfRounds(1);
        gm->set_gameMode(0);
        gm->onGameReset();
        jump = gm->get_jump();
        site = gm->get_jumpSite();
    }

    void TearDown() override {
        GameManager::end();
        kite::Settings::instance().flush();
        std::filesystem::remove_all(folder);
        kite::Clock::setReal();
    }

    void post(const char* name, kite::Vec2 at = {240, 160}) {
        kite::EventDispatcher::instance().post(name, &at);
    }
    void down(kite::Vec2 at = {240, 160}) { post(GameEvents::EVENT_TOUCH_BEGAN, at); }
    void move(kite::Vec2 at) { post(GameEvents::EVENT_TOUCH_MOVED, at); }
    void up() { post(GameEvents::EVENT_TOUCH_ENDED); }

    // One frame as the game scene runs it: the game manager's tick, which steps the rules.
    void frame() {
        gm->onTick(kDt);
        ++frames;
    }
    // Frames until the condition holds (checked before each frame); false if it never did.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 5000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            frame();
        }
        return done();
    }
    // A tap on the start bar and the first frames of the in-run.
    void start() {
        down();
        up();
    }

    // Puts the jumper in the air, flying, at hill x `atX` and `height` above the ground.
    void putInFlight(float atX, float height, float speed = 200) {
        jump->set_phase(2);
        jump->set_airState(1);
        jump->set_x(atX);
        jump->set_y(site->calculateGroundY(atX) + height);
        jump->set_speed(speed);
        jump->set_sink(0);
        jump->set_flightAngle(15);
    }

    // A flight angle for which the landing angle relative to the slope at the jumper's x is
    // exactly `rel`; fails the test if floats cannot hit it.
    float angleForRelative(float rel) {
        float f = site->calculateGroundAngle(jump->get_x()) + 30 - rel;
        for (int i = 0; i < 8; ++i) {
            jump->set_flightAngle(f);
            const float got = jump->relativeLandingAngle();
            if (got == rel) {
                return f;
            }
            f = std::nextafter(f, got > rel ? 1000.0f : -1000.0f);
        }
        ADD_FAILURE() << "no flight angle gives a landing angle of exactly " << rel;
        return f;
    }

    // Sets up the moment of touchdown: airborne on the landing slope in `phase`, the landing angle
    // `rel`, the finger lifted `held` seconds before on the play clock, `metres` flown.
    void prepareTouchdown(int phase, float rel, float held, float metres, float style = 0) {
        gm->onGameReset();
        jump->set_landingStartTime(gm->get_time() - held);
        putInFlight(0.8f * site->landingEndX, 0);
        jump->set_phase(phase);
        jump->set_distance(metres);
        jump->set_style(style);
        angleForRelative(rel);
    }

    void touchdown() {
        kite::EventDispatcher::instance().post(GameEvents::EVENT_JUMP_TOUCHDOWN);
        jump->onJumpTouchdown();
    }

    std::filesystem::path folder;
    GameManager* gm = nullptr;
    Jump* jump = nullptr;
    JumpSite* site = nullptr;
    int frames = 0;
};
