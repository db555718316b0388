/*
 * Plays real sound files through the audio service on a silent device, and checks its fallbacks,
 * ids, pausing, log lines and play log. The files are made once for the suite in a temporary
 * folder. The service is a singleton, so each test starts and ends by shutting it down, and the
 * next use opens a device with the driver then named in the environment. Log lines are collected
 * through a sink that may be called from the device's thread, so they are read and written under a
 * lock.
 */
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

using kite::Audio;
namespace fs = std::filesystem;

namespace {

// Real sound files made with sox, lame and ffmpeg, played on SDL's silent "dummy" device.
class AudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp replaces the X's in place, so this has to be a writable array.
        char pattern[] = "/tmp/kite-audio-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        fs::create_directory(dir / "audio");
        std::string a = (dir / "audio/22_").string();
        // The order matters: most later commands read tone.wav. They leave oggonly with no mp3,
        // wavonly with no mp3 or ogg, and countdown as both m4a and ogg, to exercise the
        // fallbacks. sox, lame and ffmpeg must be on the path.
        const std::string commands[] = {
            "sox -n -r 22050 -c 1 -b 16 " + a + "tone.wav synth 0.4 sine 440",
            "sox -n -r 22050 -c 1 -b 16 " + a + "short.wav synth 0.05 sine 660",
            "sox -n -r 22050 -c 1 -b 16 " + a + "long.wav synth 1.5 sine 330",
            "lame --quiet " + a + "tone.wav " + a + "tone.mp3",
            "sox " + a + "tone.wav " + a + "oggonly.ogg",
            "ffmpeg -y -loglevel error -i " + a + "tone.wav -c:a aac " + a + "countdown.m4a",
            "sox " + a + "tone.wav " + a + "countdown.ogg",
            "cp " + a + "tone.wav " + a + "wavonly.wav",
        };
        for (const std::string& command : commands) {
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
        std::ofstream(dir / "audio/22_broken.mp3") << std::string(4000, '\x5a');
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }
    void SetUp() override {
        kite::Files::setAssetDir(dir.string());
        // Set before the shutdown and before any use, because SDL reads the driver's name when
        // audio is initialised.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio::instance().shutdown();
        Audio::instance().clearPlayLog();
        // The device's own thread logs too.
        kite::setLogSink([this](const std::string& line) {
            std::lock_guard lock(logLock);
            logLines += line + "\n";
        });
    }
    void TearDown() override {
        // Shut down while the sink and this fixture still exist, since the sink writes to members
        // that the device's thread may reach.
        Audio::instance().shutdown();
        kite::setLogSink(nullptr);
        unsetenv("SDL_AUDIODRIVER");
        // For tests that set a virtual clock, which would otherwise stay in force for the next
        // test.
        kite::Clock::setReal();
    }
    // Polls for up to three seconds and returns false if the effect is still playing then, so a
    // stuck effect fails a test instead of hanging it.
    static bool waitUntilFinished(unsigned id) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (Audio::instance().isPlaying(id) && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return !Audio::instance().isPlaying(id);
    }
    // Counts occurrences, not lines, so a text found twice in one line counts twice.
    size_t count(const std::string& text) {
        std::lock_guard lock(logLock);
        size_t n = 0;
        for (size_t at = logLines.find(text); at != std::string::npos; at = logLines.find(text, at + 1)) {
            ++n;
        }
        return n;
    }
    // Static because the suite's set-up makes the folder once and the tests share it.
    static inline fs::path dir;
    std::mutex logLock;
    std::string logLines;
};

TEST_F(AudioTest, DecodesOurFormatsAndFallsBackToOggOrWav) {
    Audio& audio = Audio::instance();
    struct Case {
        const char* file;
        bool plays;
    };
    const Case cases[] = {
        {"audio/22_tone.mp3", true},
        {"audio/22_oggonly.ogg", true},
        // Not decodable here; the ".ogg" beside it plays instead.
        {"audio/22_countdown.m4a", true},
        {"audio/22_wavonly.mp3", true},
        {"audio/22_broken.mp3", false},
        {"audio/22_none.mp3", false},
    };
    for (const Case& c : cases) {
        // Looped, so a short sound cannot end before the check below. Files that cannot be played
        // still get a nonzero id.
        unsigned id = audio.play(c.file, true, 1, 0, 1);
        EXPECT_NE(id, 0u) << c.file;
        EXPECT_EQ(audio.isPlaying(id), c.plays) << c.file;
    }
    // A file that cannot be played is logged once, however often it is asked for.
    audio.preload("audio/22_none.mp3");
    audio.play("audio/22_none.mp3", false, 1, 0, 1);
    EXPECT_EQ(count("audio/22_none.mp3"), 1u) << logLines;
    EXPECT_EQ(count("audio/22_broken.mp3"), 1u) << logLines;
    EXPECT_EQ(count("audio/22_tone.mp3"), 0u) << logLines;
    EXPECT_EQ(count("no sound device"), 0u) << logLines;
}

TEST_F(AudioTest, ADeviceOpenedInTheBackgroundPlaysAndOneStillOpeningIsWaitedForAtShutdown) {
    Audio::instance().openInBackground();
    // Asked for at once, while the device may still be opening: the effect must wait for it and
    // not be dropped.
    const unsigned id = Audio::instance().play("audio/22_tone.wav", false, 1, 0, 1);
    EXPECT_TRUE(Audio::instance().isPlaying(id)) << "the device opened in the background plays";
    EXPECT_EQ(count("no sound device"), 0u) << logLines;
    Audio::instance().stopAll();
    // Asked again while open, nothing more is opened.
    Audio::instance().openInBackground();
    EXPECT_TRUE(Audio::instance().isPlaying(Audio::instance().play("audio/22_tone.wav", false, 1, 0, 1)));
    Audio::instance().shutdown();
    // Shut down while it may still be opening, the next use has a device again.
    Audio::instance().openInBackground();
    Audio::instance().shutdown();
    EXPECT_TRUE(Audio::instance().isPlaying(Audio::instance().play("audio/22_tone.wav", false, 1, 0, 1)));
}

TEST_F(AudioTest, EffectsPreloadedOnTheDevicesThreadPlayAndTheirFaultsAreSaidOnce) {
    Audio::instance().openInBackground();
    // The second round asks for the same files again, loaded or failed, and must not add a second
    // message.
    for (int round = 0; round < 2; ++round) {
        for (const char* file : {"audio/22_tone.mp3", "audio/22_oggonly.mp3", "audio/22_broken.mp3",
                                 "audio/22_nowhere.mp3", "audio/22_long.wav"}) {
            Audio::instance().preload(file);
        }
    }
    // Played at once, while the loads may still run: each plays or is said to be missing.
    const unsigned tone = Audio::instance().play("audio/22_tone.mp3", false, 1, 0, 1);
    const unsigned ogg = Audio::instance().play("audio/22_oggonly.mp3", false, 1, 0, 1);
    EXPECT_TRUE(Audio::instance().isPlaying(tone));
    EXPECT_TRUE(Audio::instance().isPlaying(ogg));
    // The faults are said from the loading thread once it gets to them.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits for both messages with a time limit, so a missing one fails the counts below.
    while ((count("22_broken.mp3") == 0 || count("22_nowhere.mp3") == 0) &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Audio::instance().shutdown();
    EXPECT_EQ(count("22_broken.mp3 cannot be decoded or is missing"), 1u) << logLines;
    EXPECT_EQ(count("22_nowhere.mp3 cannot be decoded or is missing"), 1u) << logLines;
    EXPECT_EQ(count("22_tone.mp3"), 0u) << logLines;
}

TEST_F(AudioTest, IdsNeverRepeatAndStopOnlyTouchesItsOwnEffect) {
    Audio& audio = Audio::instance();
    unsigned a = audio.play("audio/22_tone.mp3", true, 1, -1, 0.5f);
    unsigned b = audio.play("audio/22_tone.wav", true, 1, 1, 0.5f);
    EXPECT_GT(b, a);
    // 0 is not an effect's id, so stopping it must do nothing; b is still playing below.
    audio.stop(0);
    audio.stop(a);
    EXPECT_FALSE(audio.isPlaying(a));
    EXPECT_TRUE(audio.isPlaying(b));

    // A finished effect's id must not stop the effect that took over its channel.
    audio.stopAll();
    EXPECT_FALSE(audio.isPlaying(b));
    unsigned finished = audio.play("audio/22_short.wav", false, 1, 0, 1);
    ASSERT_TRUE(waitUntilFinished(finished));
    unsigned next = audio.play("audio/22_tone.wav", true, 1, 0, 1);
    EXPECT_GT(next, finished);
    // Both ids are spent. If stop went by channel alone, it could silence the new effect.
    audio.stop(finished);
    audio.stop(a);
    EXPECT_TRUE(audio.isPlaying(next));
    audio.setEffectsVolume(0);
    EXPECT_TRUE(audio.isPlaying(next)) << "a silenced effect keeps playing";
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    audio.stop(next);
    EXPECT_FALSE(audio.isPlaying(next));
    // The service is shared with the tests that follow, so the full volume is put back.
    audio.setEffectsVolume(1);
}

TEST_F(AudioTest, PauseHoldsTheEffectsButNotTheMusic) {
    Audio& audio = Audio::instance();
    // Looped, because the 0.4 second tone would otherwise end during the pause.
    audio.playMusic("audio/22_tone.mp3", true);
    // The device may run ahead by some buffers at first, more on a busy machine: the effect is well
    // longer than that, and the pause longer than the effect.
    unsigned effect = audio.play("audio/22_long.wav", false, 1, 0, 1);
    audio.pauseAll();
    // The effect lasts 1.5 seconds, so after 1.8 it would be over if the pause did not hold it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1800));
    EXPECT_TRUE(audio.isPlaying(effect));
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.resumeAll();
    EXPECT_TRUE(waitUntilFinished(effect));
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(AudioTest, WithoutADeviceEveryStartIsRecorded) {
    // No such driver exists, so opening the device fails. This replaces the dummy driver in time
    // because nothing has played since the shutdown in SetUp.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    kite::Clock::setVirtual(1000);
    Audio& audio = Audio::instance();
    audio.preload("audio/22_tone.mp3");
    unsigned first = audio.play("audio/22_tone.mp3", true, 1, -0.5f, 0.3f);
    kite::Clock::advance(0.25);
    unsigned second = audio.play("audio/22_none.mp3", false, 1.5f, 1, 0.9f);
    audio.playMusic("audio/22_tone.wav", false);
    audio.play("audio/22_none.mp3", false, 1, 0, 1);
    EXPECT_NE(first, 0u);
    EXPECT_GT(second, first);
    // Effects have an id but never count as playing without a device, while music started below
    // does.
    EXPECT_FALSE(audio.isPlaying(first));
    audio.stop(first);
    EXPECT_TRUE(audio.isMusicPlaying());

    const auto& played = audio.playLog();
    // Three effects and one piece of music; the preload is not a start and leaves no entry.
    ASSERT_EQ(played.size(), 4u);
    EXPECT_EQ(played[0].file, "audio/22_tone.mp3");
    EXPECT_TRUE(played[0].loop);
    EXPECT_EQ(played[0].pan, -0.5f);
    EXPECT_EQ(played[0].gain, 0.3f);
    EXPECT_EQ(played[0].time, 1000.0);
    EXPECT_FALSE(played[0].music);
    EXPECT_EQ(played[1].file, "audio/22_none.mp3");
    EXPECT_FALSE(played[1].loop);
    EXPECT_EQ(played[1].pitch, 1.5f);
    EXPECT_EQ(played[1].pan, 1.0f);
    EXPECT_EQ(played[1].gain, 0.9f);
    // The virtual clock stood at 1000 and was advanced by 0.25 between the two effects.
    EXPECT_EQ(played[1].time, 1000.25);
    EXPECT_TRUE(played[2].music);
    EXPECT_EQ(played[2].file, "audio/22_tone.wav");
    // Said once for the whole test, not for each start.
    EXPECT_EQ(count("no sound device"), 1u) << logLines;
    EXPECT_EQ(count("audio/22_none.mp3"), 1u) << logLines;
    EXPECT_EQ(count("audio/22_tone"), 0u) << logLines;
}

// A record-only service looks for no file, present or not, and says nothing about them.
TEST_F(AudioTest, RecordOnlyRecordsWithoutLookingForFiles) {
    Audio& audio = Audio::instance();
    audio.recordOnly();
    audio.preload("audio/22_none.mp3");
    unsigned id = audio.play("audio/22_tone.mp3", false, 1, 0, 0.5f);
    audio.play("audio/22_none.mp3", true, 1, 0, 1);
    audio.playMusic("audio/22_tone.wav", true);
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(audio.isPlaying(id));
    // Unlike a missing device, where started music counts as playing, this mode reports none.
    EXPECT_FALSE(audio.isMusicPlaying());
    ASSERT_EQ(audio.playLog().size(), 3u);
    EXPECT_EQ(audio.playLog()[1].file, "audio/22_none.mp3");
    EXPECT_TRUE(audio.playLog()[2].music);
    EXPECT_EQ(logLines, "");
    // Shutting down ends it: the next start opens the device again.
    audio.shutdown();
    // The dummy driver from SetUp is still named in the environment, so a device can be opened
    // here.
    audio.playMusic("audio/22_tone.mp3", false);
    EXPECT_TRUE(audio.isMusicPlaying());
}

} // namespace
