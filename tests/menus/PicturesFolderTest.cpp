/*
 * Checks where the shared jump cards are stored, what they are called and how saving them behaves.
 * The parser and the file name are tested as plain functions of their arguments, while the folder
 * lookup and the saving run against a temporary home folder. Those tests redirect HOME and the XDG
 * variables through scoped objects, which have to be alive when the code under test is called. In
 * the results checked here an empty string means that there is no folder or no saved file.
 */
#include "menus/PicturesFolder.h"
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(PicturesFolder, ReadsThePicturesEntryOfUserDirs) {
    // The accepted rows fix these rules: $HOME is replaced by the given home, leading blanks are
    // skipped, escaped quotes are unescaped and the last of several entries wins. $HOME must be
    // followed by a slash or the end of the value, so $HOMEX is not taken for it.
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann/Bilder"},
        {"XDG_PICTURES_DIR=\"$HOME\"", "/home/ann"},
        {"  XDG_PICTURES_DIR=\"/data/pics\"", "/data/pics"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"", "/home/ann/My \"Pics\""},
        {"XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\"", "/b"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_PICTURES_DIR=\"$HOME/Pics\"", "/home/ann/Pics"},
        // Forms the format does not allow are ignored, never taken as relative paths.
        {"# XDG_PICTURES_DIR=\"/commented\"", ""},
        {"XDG_PICTURES_DIR=\"pics\"", ""},
        {"XDG_PICTURES_DIR=$HOME/pics", ""},
        {"XDG_PICTURES_DIR=\"$HOME/open", ""},
        {"XDG_PICTURES_DIR=\"$HOMEX/pics\"", ""},
        {"XDG_PICTURES_DIR=\"\"", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PicturesFolder::parseUserDirs(c.text, "/home/ann"), c.want) << c.text;
    }
    EXPECT_EQ(PicturesFolder::parseUserDirs("XDG_PICTURES_DIR=\"$HOME/p\"", ""), "") << "no home to put in";
}

TEST(PicturesFolder, CardNamesCarryTheDateAndTheDistance) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so month 9 is October, printed as 10.
    local.tm_year = 2024 - 1900;
    local.tm_mon = 9;
    local.tm_mday = 5;
    local.tm_hour = 7;
    local.tm_min = 3;
    local.tm_sec = 9;
    EXPECT_EQ(PicturesFolder::cardFileName(local, 212.5f), "2024-10-05_07-03-09_212.5m.png");
    // The sign is dropped. 120.25 is exact in binary and lies halfway between two tenths, so it is
    // rounded to the even digit and gives 120.2, not 120.3.
    EXPECT_EQ(PicturesFolder::cardFileName(local, -120.25f), "2024-10-05_07-03-09_120.2m.png") << "a fall";
    EXPECT_EQ(PicturesFolder::cardFileName(local, 0), "2024-10-05_07-03-09_0.0m.png");
}

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
public:
    // The name is kept as a pointer and must outlive the object, which the literals used here do.
    // The old value is copied, because a later setenv may overwrite the text that getenv returned.
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        // An empty optional removes the variable, which differs from setting it to an empty text.
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
    const char* _name;
    std::optional<std::string> _old;
};

class PicturesHome : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vorlo-pictures-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home = pattern;
    }
    // remove_all deletes a symbolic link itself and does not follow it, so a link planted by a
    // test leaves its target alone.
    void TearDown() override { fs::remove_all(home); }

    void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before the code under test reads it. An existing file is replaced.
        std::ofstream(path) << text;
    }

    fs::path home;
};

TEST_F(PicturesHome, LocationPrefersUserDirsThenTheEnvironmentThenPictures) {
    const std::string h = home.string();
    struct Case {
        const char* name;
        bool configHome;                        // XDG_CONFIG_HOME points at <home>/cfg
        const char* fileAt;                     // where user-dirs.dirs lies, under <home>
        std::optional<std::string> envPictures; // XDG_PICTURES_DIR
        // The expected paths contain the temporary home, which is known only at run time, so this
        // column owns its text.
        std::string want;
    } cases[] = {
        {"config home file", true, "cfg", std::nullopt, h + "/Bilder"},
        {"default config folder", false, ".config", std::nullopt, h + "/Bilder"},
        {"file wins over the environment", true, "cfg", "/elsewhere", h + "/Bilder"},
        {"file in the folder not used", true, ".config", std::nullopt, h + "/Pictures"},
        {"environment", true, nullptr, "/elsewhere", "/elsewhere"},
        {"relative environment ignored", true, nullptr, "elsewhere", h + "/Pictures"},
        {"nothing set", false, nullptr, std::nullopt, h + "/Pictures"},
    };
    for (const Case& c : cases) {
        // The rows share one home folder, so a file left by an earlier row would decide the result
        // of a later one.
        fs::remove_all(home / "cfg");
        fs::remove_all(home / ".config");
        if (c.fileAt != nullptr) {
            write(home / c.fileAt / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
        }
        // These three last for one pass of the loop and are undone in reverse order. With
        // XDG_CONFIG_HOME unset the lookup falls back to .config under HOME; with it set, a file
        // in .config is ignored.
        ScopedEnv homeVar("HOME", h);
        ScopedEnv config("XDG_CONFIG_HOME",
                         c.configHome ? std::optional<std::string>(h + "/cfg") : std::nullopt);
        ScopedEnv pictures("XDG_PICTURES_DIR", c.envPictures);
        EXPECT_EQ(PicturesFolder::location(), c.want) << c.name;
    }
    ScopedEnv noHome("HOME", std::nullopt);
    ScopedEnv noConfig("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv noPictures("XDG_PICTURES_DIR", std::nullopt);
    EXPECT_EQ(PicturesFolder::location(), "");
}

TEST_F(PicturesHome, SavedCardsNeverReplaceEachOther) {
    ScopedEnv homeVar("HOME", home.string());
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv pictures("XDG_PICTURES_DIR", std::nullopt);
    ScopedEnv tz("TZ", "UTC");
    // Makes the C library read the new TZ value, since the file name shows local time. In UTC,
    // 43200 seconds past midnight become 12-00-00.
    tzset();
    write(home / "card.png", "first card");
    const std::time_t when = 20001L * 86400 + 43200;
    std::string error;
    const std::string first = PicturesFolder::saveCard((home / "card.png").string(), when, 212.5f, error);
    EXPECT_EQ(first, (home / "Pictures/Vorlo/2024-10-05_12-00-00_212.5m.png").string()) << error;
    write(home / "card.png", "second card");
    // Same time and same distance as before, so the plain name is taken and the new card gets the
    // suffix _2. The contents read below prove that the first file was left as it was.
    const std::string second = PicturesFolder::saveCard((home / "card.png").string(), when, 212.5f, error);
    EXPECT_EQ(second, (home / "Pictures/Vorlo/2024-10-05_12-00-00_212.5m_2.png").string()) << error;
    std::string bytes;
    ASSERT_TRUE(kite::Files::readFile(first, bytes));
    EXPECT_EQ(bytes, "first card");
    ASSERT_TRUE(kite::Files::readFile(second, bytes));
    EXPECT_EQ(bytes, "second card");
    tzset();
}

TEST_F(PicturesHome, FailuresSayWhyAndLeaveNothing) {
    ScopedEnv homeVar("HOME", home.string());
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv pictures("XDG_PICTURES_DIR", std::nullopt);
    write(home / "card.png", "card");
    std::string error;
    EXPECT_EQ(PicturesFolder::saveCard((home / "missing.png").string(), 0, 100, error), "");
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;

    // A file where the folder should be.
    write(home / "Pictures", "not a folder");
    // Cleared so that the message of the previous failure cannot satisfy the next check.
    error.clear();
    EXPECT_EQ(PicturesFolder::saveCard((home / "card.png").string(), 0, 100, error), "");
    EXPECT_NE(error.find("cannot make"), std::string::npos) << error;

    // A folder nobody may create files in, root included.
    fs::remove(home / "Pictures");
    fs::create_directories(home / "Pictures");
    // The link leads to an existing folder, so making the folder succeeds and the failure comes
    // from writing the file, the last of the three steps tested.
    fs::create_directory_symlink("/proc/self", home / "Pictures/Vorlo");
    error.clear();
    EXPECT_EQ(PicturesFolder::saveCard((home / "card.png").string(), 0, 100, error), "");
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

} // namespace
