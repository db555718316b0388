// vorlo-sim runs the game's rules alone (core/ and the engine's pure base): no library for pictures, text,
// sound, windows or the network is loaded when it starts (in a plain build it loads none at all).
#include "CommandRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

TEST(SimLinks, NoMediaOrNetworkLibrary) {
    const std::string command = "readelf -d " VORLO_BINARY_DIR "/tools/vorlo-sim 2>&1";
    const CommandRun readelf = runCommand(command);
    const std::string& out = readelf.output;
    ASSERT_EQ(readelf.exitCode, 0) << out;
    const bool dynamic = out.find("Dynamic section") != std::string::npos;
    ASSERT_TRUE(dynamic || out.find("no dynamic section") != std::string::npos) << out;
    const std::regex media("NEEDED.*(SDL|curl|ttf|mixer|png|freetype|GL|X11|asound|pulse)",
                           std::regex::icase);
    EXPECT_FALSE(std::regex_search(out, media)) << out;
}
