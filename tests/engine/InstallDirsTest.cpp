#include "engine/InstallDirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using kite::InstallDirs;

TEST(InstallDirsTest, ProgramDirIsTheFolderOfTheRunningTestProgram) {
    // The test programs are built into the build folder's tests/.
    EXPECT_EQ(fs::path(InstallDirs::programDir()), fs::canonical(fs::path(VORLO_BINARY_DIR) / "tests"));
}

TEST(InstallDirsTest, FirstFolderTakesTheFirstCandidateThatIsAFolder) {
    fs::path root = fs::path(VORLO_BINARY_DIR) / "test-output" / "install-dirs";
    fs::remove_all(root);
    // An installed tree (bin/ beside share/vorlo), a build folder (assets/ beside the program), a
    // tree with both, and one with a plain file where the folder should be.
    fs::create_directories(root / "installed/bin");
    fs::create_directories(root / "installed/share/vorlo");
    fs::create_directories(root / "build/assets");
    fs::create_directories(root / "both/bin/assets");
    fs::create_directories(root / "both/share/vorlo");
    fs::create_directories(root / "file/bin/assets");
    fs::create_directories(root / "file/share");
    { std::ofstream(root / "file/share/vorlo") << "not a folder"; }
    const std::vector<std::string> candidates = {"../share/vorlo", "assets"};
    struct Case {
        fs::path base;
        fs::path expected;
    } cases[] = {
        {root / "installed/bin", root / "installed/share/vorlo"},
        {root / "build", root / "build/assets"},
        {root / "both/bin", root / "both/share/vorlo"},
        {root / "file/bin", root / "file/bin/assets"},
        // Nothing there: the first candidate, so that a message names where the assets were looked for.
        {root / "missing/bin", root / "missing/share/vorlo"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InstallDirs::firstFolder(c.base.string(), candidates), c.expected.string()) << c.base;
    }
    EXPECT_EQ(InstallDirs::firstFolder("", candidates), "") << "program folder unknown";
    EXPECT_EQ(InstallDirs::firstFolder((root / "build").string(), {}), "");
}
