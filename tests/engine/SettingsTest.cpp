/*
 * Checks the settings store against real files in a temporary folder: values must come back
 * exactly, and a save that fails, is cut short or meets something unreadable must leave a complete
 * state behind. setState derives values of several types from one number, saveStates writes such
 * states in order, and loadedState tells which of them a fresh store reads back. Trouble comes
 * from a substitute file system, from odd things put in a file's place, or from killing a child
 * process. The tests of frame-end saving work on the process-wide store and director, so they
 * first open that store for their own folder.
 */
#include "engine/Settings.h"
#include "FailingFileSystem.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "services/SettingsFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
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
namespace fs = std::filesystem;

namespace {

// Binary mode keeps line endings as they are, so contents can be compared byte for byte. A file
// that cannot be opened gives an empty string, not an error.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content, or creates the file. The temporary stream is closed at the end of
// the statement, so the bytes are in place before the next line reads them.
void spit(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A numbered state whose parts all follow from the number, so a mix of two states shows.
void setState(Settings& s, int n) {
    s.setInt("n", n);
    // The length changes with the number, so neighbouring states differ in size as well as
    // content: state 4 gives 148 times 'e', state 3 gives 111 times 'd'. The line break, equals
    // sign and two-byte character make each state exercise escaping too.
    s.setString("text", std::string(static_cast<size_t>(n * 37 % 900), 'a' + n % 26) + "\n=\xc3\xa9" +
                            std::to_string(n));
    // Halves of small whole numbers are exact in a float, which is why isState may compare them
    // with ==.
    s.setFloat("half", static_cast<float>(n) * 0.5f);
    s.setBool("odd", n % 2 == 1);
    s.setInt("zz_last", -n);
}

// Builds the expected values with setState itself, so writer and checker cannot drift apart. The
// numeric defaults are ones no state from 0 up can hold (-1 for "n" and "half", 1 for "zz_last"),
// so a missing key counts as a mismatch.
bool isState(const Settings& s, int n) {
    Settings expected;
    setState(expected, n);
    return s.getInt("n", -1) == n && s.getString("text") == expected.getString("text") &&
           s.getFloat("half", -1) == expected.getFloat("half") && s.getBool("odd") == (n % 2 == 1) &&
           s.getInt("zz_last", 1) == -n;
}

// Gives each test a new folder of its own and collects the log in logLines, where tests look for
// the messages they expect or rule out.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be a writable array, since mkdtemp replaces the X's in place with the name it
        // chose.
        char pattern[] = "/tmp/kite-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        kite::setLogSink([this](const std::string& line) { logLines += line + "\n"; });
    }
    void TearDown() override {
        // The sink captured this fixture, so it has to go before the fixture does; a later log
        // line would otherwise write into a destroyed string.
        kite::setLogSink(nullptr);
        fs::remove_all(dir);
    }
    // Saves the states one after the other into the folder.
    void saveStates(std::initializer_list<int> states) {
        // One store makes all the saves, and each save turns the file before it into the backup:
        // {1, 2} leaves state 2 in settings.dat and state 1 in settings.bak, the starting point of
        // many tests here.
        Settings s;
        s.open(dir);
        for (int n : states) {
            setState(s, n);
            // A failed assertion only leaves this helper; the calling test is marked as failed but
            // runs on.
            ASSERT_TRUE(s.flush());
        }
    }
    // Reads through a new store, so the answer comes from the disk and not from values held in
    // memory. Gives the state's number, -1 if nothing was loaded, or -2 if the values do not all
    // belong to one state.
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
    // These strings contain what a line-based key and value file could trip over: line breaks,
    // equals signs, backslashes, multi-byte characters and spaces at the ends.
    const std::string tricky[] = {"",
                                  "line one\nline two\r\n",
                                  "a=b==c",
                                  "back\\slash \\n not a break",
                                  "\xc3\xa9t\xc3\xa9 \xe2\x9b\xb7 \xf0\x9f\x8e\xbf",
                                  "  spaced  ",
                                  "end 1 2 3"};
    {
        Settings s;
        // False because the new folder holds no file to load; the store is still usable, and the
        // second open below returns true.
        EXPECT_FALSE(s.open(dir));
        s.setBool("ON", true);
        s.setBool("OFF", false);
        s.setInt("MIN", INT_MIN);
        s.setInt("MAX", INT_MAX);
        s.setFloat("TENTH", 0.1f);
        // The smallest normal float and, below, the lowest finite one. Together with 0.1f, which
        // has no exact binary form, they fail the exact comparisons further down if saving rounds
        // at all.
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
    // The default is the opposite of the stored value, so a lost key cannot pass for a stored
    // false.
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

// Assigning the values already loaded must leave the store clean, while one differing value makes
// it dirty. Only the dirty flag is checked; no second save takes place.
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
    // Each damage function receives the intact text of settings.dat and returns what is written
    // back in its place.
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> damage;
    };
    // The cut at a line end searches for a line break from just before the final one, so exactly
    // the last line goes: "a\nb\n" becomes "a\n". Every remaining line is whole, so checking lines
    // one by one would not reveal the loss.
    const Case cases[] = {
        {"garbage", [](const std::string&) { return std::string("\x01\x02garbage\nmore garbage\n"); }},
        {"truncated", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
        {"truncated at a line end",
         [](const std::string& t) { return t.substr(0, t.rfind('\n', t.size() - 2) + 1); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"one byte changed",
         [](const std::string& t) {
             std::string d = t;
             // Flips the lowest bit of the middle byte, which leaves the length unchanged; a check
             // of the size alone would miss it.
             d[d.size() / 2] ^= 1;
             return d;
         }},
        {"a line appended", [](const std::string& t) { return t + "i extra 1\n"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the folder itself, not just its content, so the store has to create it again
        // during saveStates.
        fs::remove_all(dir);
        saveStates({1, 2});
        fs::path current = fs::path(dir) / "settings.dat";
        spit(current, c.damage(slurp(current)));
        // Drops what the two saves logged, so the message found below belongs to the load.
        logLines.clear();
        EXPECT_EQ(loadedState(), 1);
        EXPECT_NE(logLines.find("fell back to backup"), std::string::npos) << logLines;
    }
}

// The store falls back to state 1, then saves state 3. That save must replace the damaged
// settings.dat without first renaming it over settings.bak, the only good file at that moment.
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
    // State 3 was in the file just damaged, so the load has to reach back to state 1. It would
    // give -1 if the first damaged file had been made the backup.
    EXPECT_EQ(loadedState(), 1);
}

TEST_F(SettingsTest, StartsEmptyOnlyWhenNothingCanBeRead) {
    Settings fresh;
    EXPECT_FALSE(fresh.open(dir));
    EXPECT_NE(logLines.find("no settings file"), std::string::npos) << logLines;

    saveStates({1, 2});
    // Neither file is usable now, so open has to return false and say so with a different message
    // than for a folder without files.
    spit(fs::path(dir) / "settings.dat", "x");
    spit(fs::path(dir) / "settings.bak", "");
    logLines.clear();
    Settings s;
    EXPECT_FALSE(s.open(dir));
    EXPECT_FALSE(s.has("n"));
    EXPECT_NE(logLines.find("starting empty"), std::string::npos) << logLines;

    // Only a backup left (the current file deleted by hand).
    saveStates({5, 6});
    // State 6 goes with the deleted file; the backup holds the save before it, state 5.
    fs::remove(fs::path(dir) / "settings.dat");
    EXPECT_EQ(loadedState(), 5);
}

TEST_F(SettingsTest, FailedWriteAtAnyStepKeepsTheLastGoodState) {
    using Call = FailingFileSystem::Call;
    // One injected fault with the outcome expected from it. The three results are separate because
    // a save can report failure and still have put the new state in place.
    struct Case {
        const char* name;
        FailingFileSystem::Fault fault;
        // Whether the save of state 3 over state 2 reports success, what a fresh load then sees,
        // and what the backup alone holds.
        bool saved;
        int loads;
        int backupHolds;
    };
    // The cases follow the order of a save: write, sync and close settings.new, rename
    // settings.dat to the backup, rename settings.new to settings.dat, sync the folder. Up to the
    // close, both old files are untouched, hence 2 and 1. If the last rename fails, settings.dat
    // is gone and state 2 loads from the backup.
    const Case cases[] = {
        {"open refused", {Call::Open, "settings.new", EACCES}, false, 2, 1},
        {"short write then disk full", {Call::Write, "settings.new", ENOSPC, 1, 40}, false, 2, 1},
        {"disk full", {Call::Write, "settings.new", ENOSPC}, false, 2, 1},
        {"I/O error on write", {Call::Write, "settings.new", EIO}, false, 2, 1},
        {"failed file sync", {Call::Sync, "settings.new", EIO}, false, 2, 1},
        {"failed close", {Call::Close, "settings.new", EIO}, false, 2, 1},
        // No backup is made, but the new state still replaces the current file.
        {"failed backup rename", {Call::Rename, "settings.dat", EIO}, true, 3, 1},
        // The current file already became the backup.
        {"failed rename", {Call::Rename, "settings.new", EIO}, false, 2, 2},
        // The rename happened: the new complete file is in place, the old one is the backup.
        {"failed folder sync", {Call::Sync, "/", EIO}, false, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        saveStates({1, 2});
        Settings s;
        s.open(dir);
        setState(s, 3);
        logLines.clear();
        {
            // The failing file system lives for this one save only; the loads and the later save
            // run after its end.
            FailingFileSystem failing({c.fault});
            EXPECT_EQ(s.flush(), c.saved);
            // Proves that the save really met the fault. Without this, a fault whose path no
            // longer matched would let a case pass untested.
            EXPECT_EQ(failing.failures(), 1);
        }
        // A save reported as failed keeps the change pending, even after the failed folder sync
        // where state 3 is already readable, so that a later flush tries again.
        EXPECT_EQ(s.isDirty(), !c.saved);
        EXPECT_NE(logLines.find(c.saved ? "kept no backup" : "could not save"), std::string::npos)
            << logLines;
        EXPECT_EQ(loadedState(), c.loads);
        EXPECT_FALSE(fs::exists(fs::path(dir) / "settings.new"));
        // The backup still holds a complete earlier state.
        const std::string current = slurp(fs::path(dir) / "settings.dat");
        // Emptying settings.dat forces the load to use the backup. After the failed rename there
        // is no settings.dat: slurp then gives an empty string and this line creates an empty
        // file, which leads to the backup just the same.
        spit(fs::path(dir) / "settings.dat", "");
        EXPECT_EQ(loadedState(), c.backupHolds);
        spit(fs::path(dir) / "settings.dat", current);
        // The next save goes through and carries the pending change.
        setState(s, 4);
        EXPECT_TRUE(s.flush());
        EXPECT_EQ(loadedState(), 4);
    }
}

TEST_F(SettingsTest, FileThatCannotBeReadIsNeverOverwritten) {
    using Call = FailingFileSystem::Call;
    using Faults = std::vector<FailingFileSystem::Fault>;
    const fs::path current = fs::path(dir) / "settings.dat";
    // Here the content may well be good and just out of reach for now. The store must then refuse
    // to save, as replacing such a file could lose the player's settings.
    struct Case {
        const char* name;
        Faults faults;
        // Puts something odd in place of the current file, after states 1 and 2 were saved.
        std::function<void()> prepare;
        // What the store loads (-1: nothing) and whether it then leaves both files alone.
        int loads;
        bool keepsFiles;
    };
    // A fault with -1 at its end lasts, the others strike once. A lasting fault on settings.dat
    // alone still lets state 1 load from the backup, yet saving stays off.
    const std::vector<Case> cases = {
        // A passing fault costs nothing: the read is tried again.
        {"one I/O error on open", {{Call::Open, "settings.dat", EIO}}, nullptr, 2, false},
        {"one I/O error on read", {{Call::Read, "settings.dat", EIO}}, nullptr, 2, false},
        {"lasting I/O error on read", {{Call::Read, "settings.dat", EIO, -1}}, nullptr, 1, true},
        {"permission denied", {{Call::Open, "settings.dat", EACCES, -1}}, nullptr, 1, true},
        {"both unreadable",
         {{Call::Open, "settings.dat", EIO, -1}, {Call::Read, "settings.bak", EIO, -1}},
         nullptr,
         -1,
         true},
        {"damaged file and unreadable backup",
         {{Call::Open, "settings.bak", EIO, -1}},
         [&] { spit(current, "damaged"); },
         -1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        saveStates({1, 2});
        if (c.prepare) {
            c.prepare();
        }
        // Type and bytes are recorded before the store opens the folder, because open itself must
        // not move or change anything either.
        const fs::file_type kind = fs::symlink_status(current).type();
        const std::string before = fs::is_regular_file(current) ? slurp(current) : "";
        const std::string backupBefore = slurp(fs::path(dir) / "settings.bak");
        logLines.clear();
        std::string notice;
        {
            FailingFileSystem failing(c.faults);
            Settings s;
            s.open(dir);
            EXPECT_EQ(s.has("n") ? s.getInt("n") : -1, c.loads);
            EXPECT_EQ(s.keepsFiles(), c.keepsFiles);
            setState(s, 3);
            EXPECT_EQ(s.flush(), !c.keepsFiles);
            // Flushing twice is deliberate. Where saving is refused, the second call could repeat
            // the warning that is counted below; where it works, nothing is pending any more and
            // flush still returns true.
            EXPECT_EQ(s.flush(), !c.keepsFiles);
            notice = s.takeNotice();
        }
        if (c.keepsFiles) {
            EXPECT_EQ(fs::symlink_status(current).type(), kind);
            EXPECT_EQ(fs::is_regular_file(current) ? slurp(current) : "", before);
            EXPECT_EQ(slurp(fs::path(dir) / "settings.bak"), backupBefore);
            // Said once, loudly, however often the game tries to save.
            size_t warnings = 0;
            // Each search starts one character past the previous match, so the loop counts every
            // occurrence and ends when find reports npos.
            for (size_t at = 0; (at = logLines.find("WARNING", at)) != std::string::npos; ++at) {
                ++warnings;
            }
            EXPECT_EQ(warnings, 1u) << logLines;
            EXPECT_EQ(logLines.find("could not save"), std::string::npos) << logLines;
            EXPECT_NE(notice.find(dir), std::string::npos) << notice;
        } else {
            EXPECT_EQ(loadedState(), 3);
        }
    }
}

// Names in the folder that begin with `prefix`.
std::vector<fs::path> filesStartingWith(const std::string& dir, const std::string& prefix) {
    // The order is unspecified, as directory_iterator promises none. Callers take the first entry
    // only after asserting that there is exactly one.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Differs from the test above in that waiting would not help: what stands in the file's place can
// never be read as settings. The store moves it to another name and goes on saving, so keepsFiles
// stays false.
TEST_F(SettingsTest, SomethingThatWillNeverReadIsMovedAsideAndSavingGoesOn) {
    const fs::path current = fs::path(dir) / "settings.dat";
    const fs::path backup = fs::path(dir) / "settings.bak";
    struct Case {
        const char* name;
        // Puts something odd in place of a file, after states 1 and 2 were saved.
        std::function<void()> prepare;
        // Points at one of the two local paths above, the one whose occupant must be found under a
        // new name afterwards.
        const fs::path* blocked;
        // What the store loads (-1: nothing).
        int loads;
    };
    // Several of these would trap a plain read to the end: opening a pipe without a writer blocks,
    // and /dev/zero never ends. Others fail outright, such as the link that points to itself. The
    // size case is one byte over the limit.
    const std::vector<Case> cases = {
        {"pipe in its place",
         [&] {
             fs::remove(current);
             ASSERT_EQ(mkfifo(current.c_str(), 0644), 0);
         },
         &current, 1},
        {"endless device in its place",
         [&] {
             fs::remove(current);
             fs::create_symlink("/dev/zero", current);
         },
         &current, 1},
        {"link loop in its place",
         [&] {
             fs::remove(current);
             fs::create_symlink(current, current);
         },
         &current, 1},
        {"folder in its place",
         [&] {
             fs::remove(current);
             fs::create_directories(current / "inside");
         },
         &current, 1},
        {"far too large", [&] { fs::resize_file(current, kite::SettingsFiles::kMaxFileSize + 1); }, &current,
         1},
        {"damaged file and a folder for the backup",
         [&] {
             // With settings.dat damaged and a folder as the backup nothing can be loaded, hence
             // -1, and it is the backup's occupant that gets moved.
             spit(current, "damaged");
             fs::remove(backup);
             fs::create_directory(backup);
         },
         &backup, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        saveStates({1, 2});
        c.prepare();
        const std::string name = c.blocked->filename().string();
        // symlink_status describes the link itself. Following it would report a device for
        // /dev/zero and fail on the loop.
        const fs::file_type kind = fs::symlink_status(*c.blocked).type();
        std::string notice;
        {
            Settings s;
            s.open(dir);
            EXPECT_EQ(s.has("n") ? s.getInt("n") : -1, c.loads);
            EXPECT_FALSE(s.keepsFiles());
            notice = s.takeNotice();
            // Taking the notice clears it, so a caller that asks repeatedly shows it once.
            EXPECT_EQ(s.takeNotice(), "");
            setState(s, 3);
            EXPECT_TRUE(s.flush());
        }
        EXPECT_EQ(loadedState(), 3);
        // What stood in the way is kept, untouched, under a name of its own.
        const auto aside = filesStartingWith(dir, name + ".unreadable-");
        ASSERT_EQ(aside.size(), 1u);
        // The same type as before shows that the thing itself was renamed; a copy of its content
        // would have become a regular file.
        EXPECT_EQ(fs::symlink_status(aside[0]).type(), kind);
        EXPECT_NE(notice.find(dir), std::string::npos) << notice;
        // The next start is an ordinary one.
        Settings again;
        again.open(dir);
        EXPECT_EQ(again.takeNotice(), "");
    }
}

TEST_F(SettingsTest, SomethingThatCannotBeMovedLeavesSavingToTheAlternateFile) {
    saveStates({1, 2});
    const fs::path current = fs::path(dir) / "settings.dat";
    fs::remove(current);
    fs::create_directory(current);
    using Call = FailingFileSystem::Call;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        // Every attempt to move the folder out of the way fails, so the store has to save to
        // settings-2.dat instead.
        FailingFileSystem failing({{Call::Rename, "settings.dat", EBUSY, -1}});
        Settings s;
        s.open(dir);
        // The first start finds only the backup, state 1, and saves 3 to the alternate file. The
        // second expects 3 + 1 - 1 = 3 from there and saves 4.
        EXPECT_EQ(s.getInt("n", -1), start == 0 ? 1 : 3 + start - 1);
        EXPECT_FALSE(s.keepsFiles());
        EXPECT_NE(s.takeNotice().find("settings-2.dat"), std::string::npos);
        setState(s, 3 + start);
        EXPECT_TRUE(s.flush());
    }
    EXPECT_TRUE(fs::is_directory(current));
    // Once the folder in the way can be moved, the alternate file still holds the latest state.
    Settings later;
    // No fault is active now, so this open moves the folder aside and must still prefer state 4 in
    // the alternate file to state 1 in the old backup.
    later.open(dir);
    EXPECT_EQ(later.getInt("n", -1), 4);
    EXPECT_EQ(filesStartingWith(dir, "settings.dat.unreadable-").size(), 1u);
}

TEST_F(SettingsTest, DamagedFilesAreKeptBeforeFreshValuesAreSaved) {
    const fs::path current = fs::path(dir) / "settings.dat";
    const fs::path backup = fs::path(dir) / "settings.bak";
    spit(current, "damaged current");
    spit(backup, "damaged backup");
    {
        Settings s;
        EXPECT_FALSE(s.open(dir));
        EXPECT_NE(s.takeNotice().find(dir), std::string::npos);
        setState(s, 1);
        ASSERT_TRUE(s.flush());
        // The second save matters: it replaces settings.bak as well, so by now the damaged
        // originals survive only as copies.
        setState(s, 2);
        ASSERT_TRUE(s.flush());
    }
    EXPECT_EQ(loadedState(), 2);
    const auto currentCopies = filesStartingWith(dir, "settings.dat.damaged-");
    const auto backupCopies = filesStartingWith(dir, "settings.bak.damaged-");
    ASSERT_EQ(currentCopies.size(), 1u);
    ASSERT_EQ(backupCopies.size(), 1u);
    EXPECT_EQ(slurp(currentCopies[0]), "damaged current");
    EXPECT_EQ(slurp(backupCopies[0]), "damaged backup");
    // A second time in the same second takes names of its own.
    spit(current, "damaged again");
    // Without a backup nothing can be loaded, as in the first half. This time no save follows, so
    // open alone must have made the second copy.
    fs::remove(backup);
    Settings s;
    s.open(dir);
    EXPECT_EQ(filesStartingWith(dir, "settings.dat.damaged-").size(), 2u);
}

TEST_F(SettingsTest, FileWithoutReadPermissionIsNeverOverwritten) {
    saveStates({1, 2});
    const fs::path current = fs::path(dir) / "settings.dat";
    const std::string before = slurp(current);
    fs::permissions(current, fs::perms::none);
    // Whoever may read the file anyway (root) loads it and saves as usual; the injected permission
    // error of the test above covers the others there too.
    const bool readable = ::access(current.c_str(), R_OK) == 0;
    {
        Settings s;
        s.open(dir);
        // Without read permission state 2 is out of reach and the backup supplies state 1.
        EXPECT_EQ(s.getInt("n", -1), readable ? 2 : 1);
        EXPECT_EQ(s.keepsFiles(), !readable);
        setState(s, 3);
        EXPECT_EQ(s.flush(), readable);
    }
    // The permissions must be back before slurp and loadedState can look at the file.
    fs::permissions(current, fs::perms::owner_read | fs::perms::owner_write);
    if (readable) {
        EXPECT_EQ(loadedState(), 3);
    } else {
        EXPECT_EQ(slurp(current), before);
        EXPECT_EQ(loadedState(), 2);
    }
}

// Wall-clock times of the attempts to write "settings.new".
class SaveAttempts : public kite::FileSystem {
public:
    // Takes the place of the file system for as long as the object lives, so declaring it in a
    // test is enough to start recording.
    SaveAttempts() { use(this); }
    ~SaveAttempts() override { use(nullptr); }
    int open(const char* path, int flags, mode_t mode) override {
        // Recorded before the real open runs, so attempts that fail count too. Opens of other
        // files pass through unrecorded.
        if (std::string(path).ends_with("settings.new")) {
            times.push_back(kite::Clock::nowPrecise());
        }
        return FileSystem::open(path, flags, mode);
    }
    std::vector<double> times;
};

TEST_F(SettingsTest, BackupPathTakenBySomethingElseDoesNotStopSaving) {
    // The clock is virtual, so the frames below take no real waiting and the recorded times follow
    // frame time.
    kite::Clock::setVirtual(1766448000);
    kite::Files::setWritableDir(dir);
    saveStates({1});
    // A folder under the backup's name makes the rename of settings.dat to it fail, while
    // settings.dat itself can still be replaced.
    fs::create_directory(fs::path(dir) / "settings.bak");
    Settings& store = Settings::instance();
    store.open(dir);
    logLines.clear();
    SaveAttempts attempts;
    kite::Director& director = kite::Director::instance();
    // Two changes in 1300 frames: two saves, each on its first try, each reaching the disk.
    for (int frame = 0; frame < 1300; ++frame) {
        if (frame == 0 || frame == 650) {
            setState(store, frame == 0 ? 2 : 3);
        }
        director.step(1.0 / 60);
        if (frame == 0 || frame == 650) {
            EXPECT_EQ(loadedState(), frame == 0 ? 2 : 3);
        }
    }
    // A backup that cannot be made does not count as a failed save; otherwise retries would add
    // attempts during the 650 frames after each change.
    EXPECT_EQ(attempts.times.size(), 2u);
    EXPECT_TRUE(fs::is_directory(fs::path(dir) / "settings.bak"));
    // Said once, not at every save.
    EXPECT_NE(logLines.find("kept no backup"), std::string::npos) << logLines;
    // The first and the last match coincide only if the message appears exactly once.
    EXPECT_EQ(logLines.find("kept no backup"), logLines.rfind("kept no backup")) << logLines;
    // Director and clock belong to the whole process, so hooks and virtual time would otherwise
    // leak into later tests.
    director.reset();
    kite::Clock::setReal();
}

TEST_F(SettingsTest, FailingSavesAtFrameEndBackOffAndCatchUp) {
    constexpr double kStart = 1766448000;
    kite::Clock::setVirtual(kStart);
    kite::Files::setWritableDir(dir);
    Settings& store = Settings::instance();
    store.open(dir);
    // Nothing can be written while a folder stands where the new file goes.
    const fs::path blocker = fs::path(dir) / "settings.new";
    fs::create_directory(blocker);
    SaveAttempts attempts;
    store.setInt("FRAME", 1);
    kite::Director& director = kite::Director::instance();
    for (int frame = 0; frame < 1300; ++frame) {
        director.step(1.0 / 60);
        // Set after the step, so the store is dirty again with a newer value at nearly every
        // frame. New changes must not restart the delay, and the last value, 1299, is the one
        // expected on disk at the end.
        store.setInt("FRAME", frame);
    }
    // 21.7 s of frames: tries at 0, 1, 3, 7 and 15 s.
    ASSERT_EQ(attempts.times.size(), 5u);
    for (size_t i = 1; i < attempts.times.size(); ++i) {
        // The expected gap doubles: 1 << 0 is 1 s, then 2, 4 and 8 s. A try happens only at a
        // frame's end, so it may come up to one frame late. After 15 s the next would be at 31 s,
        // beyond these frames.
        EXPECT_NEAR(attempts.times[i] - attempts.times[i - 1], 1 << (i - 1), 1.0 / 60 + 1e-6) << i;
    }
    // Ten more minutes in 5 s frames: the delay stops growing at 60 s.
    for (int frame = 0; frame < 120; ++frame) {
        director.step(5);
    }
    ASSERT_GE(attempts.times.size(), 10u);
    const size_t last = attempts.times.size() - 1;
    // Doubling alone would go from 32 s to 64 s and beyond. The tolerance is one 5 s frame.
    EXPECT_NEAR(attempts.times[last] - attempts.times[last - 1], 60, 5);
    EXPECT_TRUE(store.isDirty());
    // Once the way is clear the next try saves the latest state.
    fs::remove(blocker);
    // Thirteen frames are 65 s, more than the longest delay of 60 s, so at least one try must fall
    // within them.
    for (int frame = 0; frame < 13 && store.isDirty(); ++frame) {
        director.step(5);
    }
    EXPECT_FALSE(store.isDirty());
    Settings fresh;
    fresh.open(dir);
    EXPECT_EQ(fresh.getInt("FRAME", -1), 1299);
    kite::Director::instance().reset();
    kite::Clock::setReal();
}

// Each round forks a saver, kills it at a random moment and compares the folder with the last
// state it reported. The next saver starts from whatever the kill left behind, so leftovers are
// tested as well.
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
                // In the first pass n is the state just loaded, so it is reported without saving.
                // Starting from 7, the child reports 7, saves 8, reports 8, and so on.
                if (n != s.getInt("n", -1)) {
                    setState(s, n);
                    if (!s.flush()) {
                        // _exit skips the exit handlers and stream buffers copied from the parent,
                        // so the child cannot print or finish parts of the test run a second time.
                        _exit(2);
                    }
                }
                if (write(pipeFds[1], &n, sizeof n) != sizeof n) {
                    _exit(3);
                }
            }
        }
        // The parent's copy of the write end has to be closed, or the draining loop below would
        // wait forever instead of seeing the end of the pipe.
        close(pipeFds[1]);
        int reported = -1;
        // Waits for the first report, so the random delay of up to 4 ms starts when the child has
        // loaded its state, not while it is still starting.
        ASSERT_EQ(read(pipeFds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        ::kill(child, SIGKILL);
        int status = 0;
        // Once the child has been waited for it can change no more files, and its end of the pipe
        // is closed.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;
        int n;
        // Reads the reports still in the pipe; the last one is the newest state known to be saved.
        while (read(pipeFds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
            reported = n;
        }
        close(pipeFds[0]);
        // settings.new exists only between its creation and its rename, so finding it means that
        // the kill fell inside a save.
        landedMidSave += fs::exists(fs::path(dir) / "settings.new");
        int loaded = loadedState();
        // With 41 reported, the child may have been killed before or after state 42 took its
        // place, so both are right. A loss of 41, or the -2 of a mixed state, fails.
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

TEST_F(SettingsTest, InMemoryStoreStartsEmptyAndWritesNoFile) {
    Settings s;
    s.open(dir);
    s.setInt("KEPT", 7);
    // Switching to memory has to write the pending KEPT to the folder first and then forget it, as
    // the two checks below show.
    s.openInMemory();
    EXPECT_FALSE(s.has("KEPT")) << "the store in memory starts empty";
    Settings disk;
    disk.open(dir);
    EXPECT_EQ(disk.getInt("KEPT"), 7) << "what was pending for the folder is written first";
    // Takes names and contents of the whole folder, so a changed file shows as well as a new one.
    // Sorting is needed because the iteration order is unspecified.
    auto listing = [this] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string() + " " + slurp(entry.path()));
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = listing();
    s.setInt("PLAY", 3);
    // With nothing to write to, flush still reports success and clears the dirty flag, so callers
    // need no special case.
    EXPECT_TRUE(s.flush());
    EXPECT_FALSE(s.isDirty());
    EXPECT_EQ(s.getInt("PLAY"), 3);
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(logLines.find("nothing saved"), std::string::npos) << logLines;
}

TEST_F(SettingsTest, ProcessStoreSavesAtFrameEnd) {
    kite::Files::setWritableDir(dir);
    Settings& store = Settings::instance();
    // Another test may have made the store already, for another folder.
    store.open(dir);
    store.setInt("FRAME", 41);
    EXPECT_TRUE(store.isDirty());
    // No flush is called here: the change itself must have hooked the store into the end of the
    // frame.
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
