/*
 * Checks which file a random draw selects, how loud and where between left and right it is played,
 * and how the two volume groups scale it. The pools are plain functions from a draw to a file
 * name, so they are tested with chosen numbers. For the manager's own methods a test seeds the
 * generator, takes the draws itself, seeds it again and lets the game take the same ones, then
 * compares with the engine's play log. Both the number and the order of draws therefore matter,
 * and the log must be cleared before the sounds of interest.
 */
#include "GameFixture.h"
#include "core/RandomDraw.h"
#include "game/SoundPools.h"
#include "game/SoundVolumes.h"
#include "platform/GameEvents.h"

#include <cmath>

#include <cstdlib>

namespace {

using Sound = GameFixture;

// Turning the names into strings makes the checks compare text; two const char pointers would be
// compared by address.
std::string fileOf(const char* f) {
    return f;
}

// A pool of n files gives each an equal share of the range from 0 to 1. With four ambient files,
// 0.74 * 4 = 2.96 takes the third and 0.75 * 4 = 3 the fourth. The cheer runs the other way: draws
// up to and including 0.5 take file 02, and higher ones file 01.
TEST(SoundPools, ChoiceOfFileForADraw) {
    struct Case {
        const char* (*pool)(double);
        double r;
        const char* file;
    } cases[] = {
        {SoundPools::ambient, 0.0, "audio/22_ambient_long_01.mp3"},
        {SoundPools::ambient, 0.74, "audio/22_ambient_long_03.mp3"},
        {SoundPools::ambient, 0.75, "audio/22_ambient_long_04.mp3"},
        {SoundPools::ambient, 1.0, "audio/22_ambient_long_01.mp3"}, // r rounded up to 1 takes the first
        {SoundPools::air, 0.34, "audio/22_ambient_air_02.mp3"},
        {SoundPools::air, 0.99, "audio/22_ambient_air_03.mp3"},
        {SoundPools::fail, 0.0, "audio/22_ambient_jump_fail_01.mp3"},
        {SoundPools::fail, 6.5 / 7, "audio/22_ambient_jump_fail_07.mp3"},
        {SoundPools::fail, 3.2 / 7, "audio/22_ambient_jump_fail_04.mp3"},
        {SoundPools::ok, 0.49, "audio/22_ambient_jump_ok_01.mp3"},
        {SoundPools::ok, 0.5, "audio/22_ambient_jump_ok_02.mp3"},
        {SoundPools::cheer, 0.5, "audio/22_ambient_cheer_02.mp3"},
        {SoundPools::cheer, 0.51, "audio/22_ambient_cheer_01.mp3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileOf(c.pool(c.r)), c.file) << c.r;
    }
}

TEST(SoundPools, CheeringPoolWeights) {
    // Entry i of the 44 is chosen by draws in [i/44, (i+1)/44).
    auto entry = [](int i) { return fileOf(SoundPools::cheerPool((i + 0.5) / 44)); };
    std::map<std::string, int> weight;
    for (int i = 0; i < 44; ++i) {
        ++weight[entry(i)];
    }
    // The weights add up to 44, so an entry added to the pool changes this table, the loop's limit
    // and the divisor together.
    const std::map<std::string, int> expected = {
        {"audio/22_ambient_air_01.mp3", 4},       {"audio/22_ambient_air_02.mp3", 4},
        {"audio/22_ambient_air_03.mp3", 4},       {"audio/22_ambient_jump_ok_01.mp3", 4},
        {"audio/22_ambient_jump_ok_02.mp3", 4},   {"audio/22_ambient_kestran_01.mp3", 1},
        {"audio/22_ambient_kestran_02.mp3", 1},   {"audio/22_ambient_slovenija_01.mp3", 1},
        {"audio/22_ambient_slovenija_02.mp3", 1}, {"audio/22_ambient_kurenti_01.mp3", 1},
        {"audio/22_ambient_kurenti_02.mp3", 2},   {"audio/22_ambient_kurenti_03.mp3", 2},
        {"audio/22_ambient_kurenti_04.mp3", 2},   {"audio/22_ambient_golica_01.mp3", 1},
        {"audio/22_ambient_golica_02.mp3", 1},    {"audio/22_ambient_golica_03.mp3", 1},
        {"audio/22_ambient_golica_04.mp3", 1},    {"audio/22_ambient_fanclub_01.mp3", 1},
        {"audio/22_ambient_fanclub_02.mp3", 1},   {"audio/22_ambient_raglja_01.mp3", 7},
    };
    EXPECT_EQ(weight, expected);
    // The weights say nothing about order, so a few positions are checked as well. Order matters
    // because a seeded draw has to keep choosing the same file.
    EXPECT_EQ(entry(0), "audio/22_ambient_air_01.mp3");
    EXPECT_EQ(entry(20), "audio/22_ambient_kestran_01.mp3");
    EXPECT_EQ(entry(24), "audio/22_ambient_kurenti_01.mp3");
    EXPECT_EQ(entry(26), "audio/22_ambient_kurenti_02.mp3");
    EXPECT_EQ(entry(36), "audio/22_ambient_fanclub_02.mp3");
    EXPECT_EQ(fileOf(SoundPools::cheerPool(1.0)), "audio/22_ambient_air_01.mp3");
}

// The draws of the cheering, in order: pool entry, its gain, its pan; the cheer, its gain, its pan.
TEST_F(Sound, CheeringTakesItsDrawsInOrder) {
    // The manager is fetched before the generator is seeded, so nothing done while it is built can
    // use up a draw of the sequence.
    GameManager* g = gm();
    srand48(4242);
    double r[6];
    for (double& d : r) {
        d = randomDraw();
    }
    // The same seed again puts the generator back to its start, and the call below takes the six
    // numbers just noted.
    srand48(4242);
    kite::Audio::instance().clearPlayLog();
    g->playRandomAmbientCheerSound();
    const auto& played = kite::Audio::instance().playLog();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].file, SoundPools::cheerPool(r[0]));
    // The gain runs from 0.2 to 0.4 and the pan from -1 to 1: a draw of 0.25 would give a gain of
    // 0.25 and a pan of -0.5. The cheer below is louder, from 0.4 to 0.6.
    EXPECT_FLOAT_EQ(played[0].gain, static_cast<float>(0.2 + 0.2 * r[1]));
    EXPECT_FLOAT_EQ(played[0].pan, static_cast<float>(2 * r[2] - 1));
    EXPECT_EQ(played[1].file, SoundPools::cheer(r[3]));
    EXPECT_FLOAT_EQ(played[1].gain, static_cast<float>(0.4 + 0.2 * r[4]));
    EXPECT_FLOAT_EQ(played[1].pan, static_cast<float>(2 * r[5] - 1));
    for (const kite::PlayRecord& p : played) {
        EXPECT_FALSE(p.loop);
        EXPECT_FLOAT_EQ(p.pitch, 1.0f);
    }
}

TEST_F(Sound, PoolsPlayTheirFileAtTheGivenGain) {
    GameManager* g = gm();
    // The lambdas capture nothing, so they convert to plain function pointers and methods with
    // different arguments fit one table.
    struct Case {
        void (*play)(GameManager*);
        const char* (*pool)(double);
        float gain;
    } cases[] = {
        {[](GameManager* m) { m->playRandomAmbientSound(); }, SoundPools::ambient, 0.3f},
        {[](GameManager* m) { m->playRandomAirSound(0.8f, 5); }, SoundPools::air, 0.8f},
        {[](GameManager* m) { m->playRandomFailSound(0.7f); }, SoundPools::fail, 0.7f},
        {[](GameManager* m) { m->playRandomOkSound(0.9f); }, SoundPools::ok, 0.9f},
    };
    for (long seed : {1L, 77L, 123456L}) {
        for (const Case& c : cases) {
            srand48(seed);
            // The file is drawn first and the pan second; swapping the two in the game would fail
            // here even though both would still be random.
            const double pick = randomDraw();
            const double pan = randomDraw();
            srand48(seed);
            kite::Audio::instance().clearPlayLog();
            c.play(g);
            const auto& played = kite::Audio::instance().playLog();
            ASSERT_EQ(played.size(), 1u);
            EXPECT_EQ(played[0].file, c.pool(pick));
            EXPECT_FLOAT_EQ(played[0].gain, c.gain);
            EXPECT_FLOAT_EQ(played[0].pan, static_cast<float>(2 * pan - 1));
        }
    }
}

TEST_F(Sound, CelebrationsNeedTheirMilestone) {
    // The call is made for its effect: the manager has to exist to answer the events posted below.
    gm();
    kite::Audio::instance().clearPlayLog();
    // No jump has passed 200 or 240 m: no telemark sound, no record fanfare; the crowd reacts softly.
    kite::EventDispatcher::instance().post(GameEvents::EVENT_JUMP_TELEMARK);
    kite::EventDispatcher::instance().post(GameEvents::EVENT_JUMP_NEW_RECORD);
    EXPECT_TRUE(kite::Audio::instance().playLog().empty());
    kite::EventDispatcher::instance().post(GameEvents::EVENT_JUMP_STATUS_LAND_OK);
    kite::EventDispatcher::instance().post(GameEvents::EVENT_JUMP_STATUS_LAND_FAILED);
    const auto& played = kite::Audio::instance().playLog();
    ASSERT_EQ(played.size(), 2u);
    // Both landings play at 0.7 as long as no milestone has been passed, the good one first.
    EXPECT_FLOAT_EQ(played[0].gain, 0.7f);
    EXPECT_FLOAT_EQ(played[1].gain, 0.7f);
}

TEST_F(Sound, PassingTwoHundredMetresIsNoted) {
    GameManager* g = gm();
    kite::Audio::instance().clearPlayLog();
    kite::EventDispatcher::instance().post(GameEvents::EVENT_JUMP_100M);
    EXPECT_FALSE(g->get_reached200());
    // Both distances bring a sound from the air pool, but only the 200 m event sets the flag.
    kite::EventDispatcher::instance().post(GameEvents::EVENT_JUMP_200M);
    EXPECT_TRUE(g->get_reached200());
    const auto& played = kite::Audio::instance().playLog();
    ASSERT_EQ(played.size(), 2u);
    for (const kite::PlayRecord& p : played) {
        // The generator is not seeded here, so the check accepts any file of the air pool by the
        // start of its name.
        EXPECT_EQ(p.file.rfind("audio/22_ambient_air_0", 0), 0u) << p.file;
        EXPECT_FLOAT_EQ(p.gain, 0.8f);
    }
}

} // namespace

namespace {

// Every file the game plays belongs to one of the two groups; the music is what the bands and the
// fanfares play, the crowd's voices and noise are effects.
TEST(SoundVolumesGroups, MusicIsTheFanfaresAndTheTunes) {
    for (const char* file : SoundPools::allFiles()) {
        const std::string f = file;
        // A file added to the list counts as music exactly when its name contains one of these
        // words; isMusic() has to agree for every entry.
        const bool tune = f.find("fanfare") != std::string::npos || f.find("tada") != std::string::npos ||
                          f.find("golica") != std::string::npos || f.find("fanclub") != std::string::npos ||
                          f.find("kurenti") != std::string::npos || f.find("raglja") != std::string::npos;
        EXPECT_EQ(SoundVolumes::isMusic(f), tune) << f;
    }
    EXPECT_FALSE(SoundVolumes::isMusic("audio/22_tutorial_countdown.m4a"));
}

TEST(SoundVolumesSteps, TenthsWithinZeroToOne) {
    SoundVolumes v;
    EXPECT_EQ(v.get_effects(), 1.0f);
    v.stepEffects(1);
    // The ends of the range are compared exactly, as a step past them must land on 1 or 0 itself,
    // while tenths such as 0.7 have no exact float and get the tolerant check.
    EXPECT_EQ(v.get_effects(), 1.0f);
    for (int i = 0; i < 3; ++i) {
        v.stepEffects(-1);
    }
    EXPECT_FLOAT_EQ(v.get_effects(), 0.7f);
    // Values set directly are brought to the nearest tenth too, so 0.34 becomes 0.3.
    v.set_music(0.34f);
    EXPECT_FLOAT_EQ(v.get_music(), 0.3f);
    v.set_music(-2);
    EXPECT_EQ(v.get_music(), 0.0f);
    v.stepMusic(-1);
    EXPECT_EQ(v.get_music(), 0.0f);
    // NaN is neither below 0 nor above 1, so a plain comparison with the limits would let it
    // through; the volume must still be 0 afterwards.
    v.set_music(std::nanf(""));
    EXPECT_EQ(v.get_music(), 0.0f);
    v.set_effects(7);
    EXPECT_EQ(v.get_effects(), 1.0f);
}

TEST_F(Sound, EachSoundStartsAtItsGainTimesItsGroupsVolumeAndTheVolumesAreSaved) {
    GameManager* g = gm();
    g->get_volumes().set_effects(0.5f);
    g->get_volumes().set_music(0.2f);
    kite::Audio::instance().clearPlayLog();
    g->playSound("audio/22_landing.mp3", false, 0.5f, 0);
    g->playSound("audio/22_tada.mp3", false, 0.9f, 0);
    g->playRandomAmbientSound();
    const auto& log = kite::Audio::instance().playLog();
    ASSERT_EQ(log.size(), 3u);
    // The landing is an effect: 0.5 * 0.5 = 0.25. The tada is music: 0.9 * 0.2 = 0.18. The ambient
    // sound has a gain of 0.3 and is an effect: 0.3 * 0.5 = 0.15.
    EXPECT_FLOAT_EQ(log[0].gain, 0.25f);
    EXPECT_FLOAT_EQ(log[1].gain, 0.18f);
    EXPECT_FLOAT_EQ(log[2].gain, 0.15f);
    // The sound switch stays the engine's volume.
    EXPECT_EQ(kite::Audio::instance().getEffectsVolume(), 1.0f);

    // The volumes have to be saved before the restart, as the new manager reads them from the
    // settings.
    g->saveSettings();
    g = restart();
    EXPECT_FLOAT_EQ(g->get_volumes().get_effects(), 0.5f);
    EXPECT_FLOAT_EQ(g->get_volumes().get_music(), 0.2f);
}

} // namespace
