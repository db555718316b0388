/*
 * Checks that opening an address starts the system's opener with that address as its single
 * argument, and that each request is recorded. A small script named xdg-open stands in for the
 * real one and leaves its arguments in a file, which the tests wait for.
 */
#include "engine/Browser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Puts a stand-in opener first on the search path; it writes its arguments, one per line.
class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kite-browser-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // The script writes the argument count and the arguments to args.tmp and then renames it,
        // so a waiting test never reads a half-written file.
        std::ofstream(dir / "xdg-open")
            << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (dir / "args.tmp").string() << "\"\nmv \""
            << (dir / "args.tmp").string() << "\" \"" << (dir / "args").string() << "\"\n";
        fs::permissions(dir / "xdg-open", fs::perms::owner_all);
        oldPath = std::getenv("PATH");
        // The old path stays behind the new folder because the script still needs mv.
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }
    std::string argumentsSeen() {
        // Waits up to 5 s for the script; if it never ran, the result is an empty string.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!fs::exists(dir / "args") && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::ifstream in(dir / "args");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
    std::string oldPath;
};

TEST_F(BrowserTest, AddressReachesTheOpenerAsOneArgumentUntouched) {
    // A shell reading this address would split it at the space or run touch, so the missing file
    // shows that none did.
    std::string url = "http://127.0.0.1/web/#!/tournaments_list?u=A B'$(touch " + (dir / "pwned").string() +
                      ")';touch " + (dir / "pwned").string() + "&t=1";
    size_t before = kite::Browser::opened().size();
    kite::Browser::open(url);
    EXPECT_EQ(argumentsSeen(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    ASSERT_EQ(kite::Browser::opened().size(), before + 1);
    EXPECT_EQ(kite::Browser::opened().back(), url);
}

TEST_F(BrowserTest, AddressThatLooksLikeAnOptionIsNotOpened) {
    kite::Browser::open("--help");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(dir / "args"));
    // The request is recorded although nothing was started.
    EXPECT_EQ(kite::Browser::opened().back(), "--help");
}

} // namespace
