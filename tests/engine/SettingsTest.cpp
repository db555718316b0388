#include "engine/Settings.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "services/SettingsFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using kite::Settings;
using kite::SettingsFiles;
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A numbered state whose parts all follow from the number, so a mix of two states shows.
void setState(Settings& s, int n) {
    s.setInt("n", n);
    s.setString("text", std::string(static_cast<size_t>(n * 37 % 900), 'a' + n % 26) + "\n=\xc3\xa9" +
                            std::to_string(n));
    s.setFloat("half", static_cast<float>(n) * 0.5f);
    s.setBool("odd", n % 2 == 1);
    s.setInt("zz_last", -n);
}

bool isState(const Settings& s, int n) {
    Settings expected;
    setState(expected, n);
    return s.getInt("n", -1) == n && s.getString("text") == expected.getString("text") &&
           s.getFloat("half", -1) == expected.getFloat("half") && s.getBool("odd") == (n % 2 == 1) &&
           s.getInt("zz_last", 1) == -n;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kite-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        kite::setLogSink([this](const std::string& line) { logLines += line + "\n"; });
    }
    void TearDown() override {
        kite::setLogSink(nullptr);
        SettingsFiles::clearFault();
        fs::remove_all(dir);
    }
    // Saves the states one after the other into the folder.
    void saveStates(std::initializer_list<int> states) {
        Settings s;
        s.open(dir);
        for (int n : states) {
            setState(s, n);
            ASSERT_TRUE(s.flush());
        }
    }
    int loadedState() {
        Settings s;
        s.open(dir);
        if (!s.has("n")) {
            return -1;
        }
        return isState(s, s.getInt("n")) ? s.getInt("n") : -2;
    }
    std::string dir;
    std::string logLines;
};

TEST_F(SettingsTest, EveryTypeComesBackExactly) {
    const std::string tricky[] = {"",
                                  "line one\nline two\r\n",
                                  "a=b==c",
                                  "back\\slash \\n not a break",
                                  "\xc3\xa9t\xc3\xa9 \xe2\x9b\xb7 \xf0\x9f\x8e\xbf",
                                  "  spaced  ",
                                  "end 1 2 3"};
    {
        Settings s;
        EXPECT_FALSE(s.open(dir));
        s.setBool("ON", true);
        s.setBool("OFF", false);
        s.setInt("MIN", INT_MIN);
        s.setInt("MAX", INT_MAX);
        s.setFloat("TENTH", 0.1f);
        s.setFloat("TINY", 1.17549435e-38f);
        s.setFloat("HUGE", -3.40282347e38f);
        for (size_t i = 0; i < std::size(tricky); ++i) {
            s.setString("S" + std::to_string(i), tricky[i]);
        }
        s.setString("key with spaces = and\nbreak", "v");
        EXPECT_TRUE(s.isDirty());
        EXPECT_TRUE(s.flush());
        EXPECT_FALSE(s.isDirty());
    }
    Settings s;
    EXPECT_TRUE(s.open(dir));
    EXPECT_TRUE(s.getBool("ON"));
    EXPECT_FALSE(s.getBool("OFF", true));
    EXPECT_EQ(s.getInt("MIN"), INT_MIN);
    EXPECT_EQ(s.getInt("MAX"), INT_MAX);
    EXPECT_EQ(s.getFloat("TENTH"), 0.1f);
    EXPECT_EQ(s.getFloat("TINY"), 1.17549435e-38f);
    EXPECT_EQ(s.getFloat("HUGE"), -3.40282347e38f);
    for (size_t i = 0; i < std::size(tricky); ++i) {
        EXPECT_EQ(s.getString("S" + std::to_string(i), "missing"), tricky[i]) << i;
    }
    EXPECT_EQ(s.getString("key with spaces = and\nbreak"), "v");
    // Missing keys and keys of another type give the default.
    EXPECT_EQ(s.getInt("NONE", 7), 7);
    EXPECT_FALSE(s.has("NONE"));
    EXPECT_EQ(s.getInt("S1", 9), 9);
    EXPECT_EQ(s.getString("MAX", "d"), "d");
}

TEST_F(SettingsTest, SettingAnUnchangedValueWritesNothing) {
    saveStates({4});
    Settings s;
    s.open(dir);
    setState(s, 4);
    EXPECT_FALSE(s.isDirty());
    s.setInt("n", 5);
    EXPECT_TRUE(s.isDirty());
}

TEST_F(SettingsTest, DamagedCurrentFileLoadsTheBackup) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> damage;
    };
    const Case cases[] = {
        {"garbage", [](const std::string&) { return std::string("\x01\x02garbage\nmore garbage\n"); }},
        {"truncated", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
        {"truncated at a line end",
         [](const std::string& t) { return t.substr(0, t.rfind('\n', t.size() - 2) + 1); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"one byte changed",
         [](const std::string& t) {
             std::string d = t;
             d[d.size() / 2] ^= 1;
             return d;
         }},
        {"a line appended", [](const std::string& t) { return t + "i extra 1\n"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        saveStates({1, 2});
        fs::path current = fs::path(dir) / "settings.dat";
        spit(current, c.damage(slurp(current)));
        logLines.clear();
        EXPECT_EQ(loadedState(), 1);
        EXPECT_NE(logLines.find("fell back to backup"), std::string::npos) << logLines;
    }
}

TEST_F(SettingsTest, SavingAfterAFallbackKeepsTheGoodBackup) {
    saveStates({1, 2});
    spit(fs::path(dir) / "settings.dat", "damaged");
    {
        Settings s;
        s.open(dir);
        setState(s, 3);
        ASSERT_TRUE(s.flush());
    }
    // The damaged file must not have become the backup.
    spit(fs::path(dir) / "settings.dat", "damaged again");
    EXPECT_EQ(loadedState(), 1);
}

TEST_F(SettingsTest, StartsEmptyOnlyWhenNothingCanBeRead) {
    Settings fresh;
    EXPECT_FALSE(fresh.open(dir));
    EXPECT_NE(logLines.find("no settings file"), std::string::npos) << logLines;

    saveStates({1, 2});
    spit(fs::path(dir) / "settings.dat", "x");
    spit(fs::path(dir) / "settings.bak", "");
    logLines.clear();
    Settings s;
    EXPECT_FALSE(s.open(dir));
    EXPECT_FALSE(s.has("n"));
    EXPECT_NE(logLines.find("starting empty"), std::string::npos) << logLines;

    // Only a backup left (the current file deleted by hand).
    saveStates({5, 6});
    fs::remove(fs::path(dir) / "settings.dat");
    EXPECT_EQ(loadedState(), 5);
}

TEST_F(SettingsTest, FailedWriteAtAnyStepKeepsTheLastGoodState) {
    using Step = SettingsFiles::Step;
    struct Case {
        const char* name;
        Step step;
        int error;
        size_t bytesWritten;
        // What a fresh load sees after the failed save of state 3 over state 2, and what the backup
        // alone holds.
        int loads;
        int backupHolds;
    };
    const Case cases[] = {
        {"open refused", Step::Open, EACCES, 0, 2, 1},
        {"short write then disk full", Step::Write, ENOSPC, 40, 2, 1},
        {"disk full", Step::Write, ENOSPC, 0, 2, 1},
        {"I/O error on write", Step::Write, EIO, 10000, 2, 1},
        {"failed file sync", Step::Sync, EIO, 0, 2, 1},
        {"failed close", Step::Close, EIO, 0, 2, 1},
        {"failed backup rename", Step::Backup, EIO, 0, 2, 1},
        // The current file already became the backup.
        {"failed rename", Step::Replace, EIO, 0, 2, 2},
        // The rename happened: the new complete file is in place, the old one is the backup.
        {"failed folder sync", Step::SyncFolder, EIO, 0, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        saveStates({1, 2});
        Settings s;
        s.open(dir);
        setState(s, 3);
        SettingsFiles::injectFault(c.step, c.error, c.bytesWritten);
        logLines.clear();
        EXPECT_FALSE(s.flush());
        EXPECT_TRUE(s.isDirty());
        EXPECT_NE(logLines.find("could not save"), std::string::npos) << logLines;
        EXPECT_EQ(loadedState(), c.loads);
        EXPECT_FALSE(fs::exists(fs::path(dir) / "settings.new"));
        // The backup still holds a complete earlier state.
        spit(fs::path(dir) / "settings.dat", "");
        EXPECT_EQ(loadedState(), c.backupHolds);
        // The next save goes through and carries the pending change.
        EXPECT_TRUE(s.flush());
        EXPECT_EQ(loadedState(), 3);
    }
}

TEST_F(SettingsTest, ProcessKilledWhileSavingLeavesTheOldOrTheNewState) {
    constexpr int kKills = 1000;
    std::mt19937 random(std::random_device{}());
    saveStates({0});
    int landedMidSave = 0;
    int newerThanReported = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The saver: report each state once it is saved, until killed.
            close(pipeFds[0]);
            kite::setLogSink(nullptr);
            Settings s;
            s.open(dir);
            int n = s.getInt("n", -1);
            for (;; ++n) {
                if (n != s.getInt("n", -1)) {
                    setState(s, n);
                    if (!s.flush()) {
                        _exit(2);
                    }
                }
                if (write(pipeFds[1], &n, sizeof n) != sizeof n) {
                    _exit(3);
                }
            }
        }
        close(pipeFds[1]);
        int reported = -1;
        ASSERT_EQ(read(pipeFds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;
        int n;
        while (read(pipeFds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
            reported = n;
        }
        close(pipeFds[0]);
        landedMidSave += fs::exists(fs::path(dir) / "settings.new");
        int loaded = loadedState();
        ASSERT_TRUE(loaded == reported || loaded == reported + 1)
            << "kill " << kill << ": last reported state " << reported << ", loaded " << loaded << "\n"
            << logLines;
        newerThanReported += loaded == reported + 1;
    }
    // The kills must really have landed inside saves for the test to mean anything.
    EXPECT_GT(landedMidSave, kKills / 100) << "kills that interrupted a write: " << landedMidSave;
    std::printf("kills %d, interrupted writes %d, saved but unreported %d\n", kKills, landedMidSave,
                newerThanReported);
}

TEST_F(SettingsTest, ProcessStoreSavesAtFrameEnd) {
    kite::Files::setWritableDir(dir);
    Settings& store = Settings::instance();
    // Another test may have made the store already, for another folder.
    store.open(dir);
    store.setInt("FRAME", 41);
    EXPECT_TRUE(store.isDirty());
    kite::Director::instance().step(1.0 / 60);
    EXPECT_FALSE(store.isDirty());
    Settings fresh;
    fresh.open(dir);
    EXPECT_EQ(fresh.getInt("FRAME"), 41);
    // A director reset drops every hook; the next change must hook up again.
    kite::Director::instance().reset();
    store.setInt("FRAME", 42);
    kite::Director::instance().step(1.0 / 60);
    EXPECT_FALSE(store.isDirty());
    Settings again;
    again.open(dir);
    EXPECT_EQ(again.getInt("FRAME"), 42);
}

} // namespace
