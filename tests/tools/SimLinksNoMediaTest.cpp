// vorlo-sim runs the game's code over the engine's core alone: no library for pictures, text,
// sound, windows or the network is loaded when it starts (in a plain build it loads none at all).
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

TEST(SimLinks, NoMediaOrNetworkLibrary) {
    const std::string command = "readelf -d " VORLO_BINARY_DIR "/tools/vorlo-sim 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe)) {
        out += buf;
    }
    ASSERT_EQ(pclose(pipe), 0) << out;
    const bool dynamic = out.find("Dynamic section") != std::string::npos;
    ASSERT_TRUE(dynamic || out.find("no dynamic section") != std::string::npos) << out;
    const std::regex media("NEEDED.*(SDL|curl|ttf|mixer|png|freetype|GL|X11|asound|pulse)",
                           std::regex::icase);
    EXPECT_FALSE(std::regex_search(out, media)) << out;
}
