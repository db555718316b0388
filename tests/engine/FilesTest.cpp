/*
 * Checks the folder and file helpers of Files against real folders under the build directory. The
 * writable and asset folders are set through static calls, so what one test sets stays set for the
 * tests that follow, and each test sets the folder it relies on first.
 */
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace kite;

TEST(FilesTest, WritableFolderIsCreatedWithItsParents) {
    std::filesystem::path root = std::filesystem::path(VORLO_BINARY_DIR) / "test-output" / "files";
    // Leftovers from an earlier run would let the check below pass without any folder being
    // created.
    std::filesystem::remove_all(root);
    Files::setWritableDir((root / "a" / "b" / "c").string());
    EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b" / "c"));
    EXPECT_EQ(Files::writablePath(), (root / "a" / "b" / "c").string() + "/");
    Files::setWritableDir((root / "a").string() + "/");
    EXPECT_EQ(Files::writablePath(), (root / "a").string() + "/") << "no doubled slash";
}

TEST(FilesTest, DefaultDataFolderFollowsXdgThenHome) {
    // The value is copied into a string because the pointer from getenv may not survive the setenv
    // below.
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", "/srv/xdg", 1);
    EXPECT_EQ(Files::defaultDataDir(), "/srv/xdg/vorlo");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Files::defaultDataDir(), std::string(std::getenv("HOME")) + "/.local/share/vorlo");
    if (!savedXdg.empty()) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    }
}

TEST(FilesTest, AssetPathsAndReadingFiles) {
    Files::setAssetDir("/opt/vorlo/assets");
    EXPECT_EQ(Files::assetPath("Dosis-Bold.otf"), "/opt/vorlo/assets/Dosis-Bold.otf");
    EXPECT_EQ(Files::assetPath("audio/22_tada.mp3"), "/opt/vorlo/assets/audio/22_tada.mp3");
    EXPECT_EQ(Files::assetPath("/abs/file.png"), "/abs/file.png");

    std::filesystem::path dir = std::filesystem::path(VORLO_BINARY_DIR) / "test-output" / "files-read";
    std::filesystem::create_directories(dir);
    // The explicit length keeps the embedded zero from ending the string early. It counts 17
    // written characters plus the literal's own terminating zero, so the file holds two zero
    // bytes.
    const std::string bytes("line one\n\0binary\xff", 18);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(dir / "data.bin", std::ios::binary) << bytes;
    std::string out;
    ASSERT_TRUE(Files::readFile((dir / "data.bin").string(), out));
    EXPECT_EQ(out, bytes);
    out = "kept";
    EXPECT_FALSE(Files::readFile((dir / "missing.bin").string(), out));
    EXPECT_FALSE(Files::readFile(dir.string(), out)) << "a folder is not a file";
    EXPECT_EQ(out, "kept");
}
