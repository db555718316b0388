/*
 * Runs the services demo twice as a separate process on one fresh data folder. The first run must
 * print the expected line for each service and exit with 0; the second must find the run count
 * that the first left on disk.
 */
#include "CommandRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

CommandRun runDemo(const fs::path& dataDir) {
    // Single quotes keep a space in either path from splitting the command, and 2>&1 adds error
    // text to the output that a failed check prints.
    std::string command = std::string(VORLO_BINARY_DIR "/tools/services-demo --data-dir '") +
                          dataDir.string() + "' --assets '" VORLO_ASSET_DIR "' 2>&1";
    return runCommand(command);
}

TEST(ServicesDemoTest, EveryServiceWorksAndTheStoreSurvivesTheProcess) {
    // mkdtemp replaces the X's in place, so this has to be a writable array.
    char pattern[] = "/tmp/kite-demo-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fs::path dataDir = pattern;

    CommandRun first = runDemo(dataDir);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    for (const char* line : {
             "settings: round trip through the disk: ok (DEMO_RUNS=1)",
             "audio: played audio/22_tada.mp3 as id 1, gain 0.9, pan -0.25: ok",
             "http: answer 200 \"pong\" on the main thread: ok",
             "editbox: editing began",
             "editbox: text is now \"HELLO KITE\"",
             "editbox: returned \"HELLO KITE\": ok",
             "base64: \"kite\" is a2l0ZQ==",
             "webview: recorded http://127.0.0.1/web/#!/tournaments_list?u=DEMO",
             "services demo: settings ok, audio ok, http ok, edit box ok",
         }) {
        EXPECT_NE(first.output.find(line), std::string::npos) << "missing: " << line << "\n" << first.output;
    }
    EXPECT_EQ(first.output.find("is missing"), std::string::npos) << first.output;
    // A headless run records the web page but starts no browser.
    EXPECT_EQ(first.output.find("browser:"), std::string::npos) << first.output;

    // The folder must still exist here: the first run stored DEMO_RUNS=1, which this new process
    // reports as 1 earlier run.
    CommandRun second = runDemo(dataDir);
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("settings: this folder saw 1 earlier runs"), std::string::npos)
        << second.output;
    fs::remove_all(dataDir);
}

} // namespace
