// The command lines of the game and the simulator, run as programs: values the game's int clock
// or its frames cannot hold are refused with exit code 2, and the refusal names what is wrong.
#include "CommandRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

CommandRun run(const std::string& program, const std::string& args, const std::string& out = "") {
    // Every case should stop at the command line; one that does not must neither run long nor
    // touch the user's data folder.
    const std::string guard =
        program == "vorlo"
            ? "--frames 1 --data-dir " +
                  (std::filesystem::temp_directory_path() / "vorlo-command-line").string() + " "
            : "";
    const std::string command = std::string(VORLO_BINARY_DIR "/") + program + " " + guard + args + " 2>&1" +
                                (out.empty() ? "" : " >" + out) + " </dev/null";
    return runCommand(command);
}

TEST(CommandLine, ValuesOutOfRangeAndUnknownOptionsAreRefused) {
    const struct {
        const char* program;
        const char* args;
        int exitCode;
        const char* says;
    } cases[] = {
        // Accepted before: wrapped the int time (a last day of -24855) or ran frames of nothing.
        {"vorlo", "--headless --clock 1e300", 2, "--clock 1e300: expected seconds since 1970"},
        {"vorlo", "--headless --clock 2147483648", 2, "from 0 to 2147483647"},
        {"vorlo", "--headless --dt 1e-46", 2, "--dt 1e-46: expected a frame time"},
        {"vorlo", "--headless --dt=0.0009", 2, "from 0.001 to 1"},
        {"tools/vorlo-sim", "--clock 2147483648", 2, "--clock takes seconds since 1970"},
        {"tools/vorlo-sim", "--clock 4e9", 2, "--clock takes seconds since 1970"},
        {"tools/vorlo-sim", "--dt 1e-46", 2, "--dt takes a frame time from 0.001 to 1 second"},
        // Both programs read numbers alike: plain decimals only.
        {"vorlo", "--headless --dt 0x1p-3", 2, "expected a frame time"},
        {"tools/vorlo-sim", "--dt 0x1p-3", 2, "--dt takes a frame time"},
        {"tools/vorlo-sim", "--dt ' 0.1'", 2, "--dt takes a frame time"},
        {"tools/vorlo-sim", "--clock ' 5'", 2, "--clock takes seconds since 1970"},
        // Said "a value is missing" before.
        {"vorlo", "--headless --bogus", 2, "--bogus: unknown option"},
        {"vorlo", "--bogus=1", 2, "--bogus: unknown option"},
        {"vorlo", "--frames", 2, "--frames: a value is missing"},
        // Jump records: damaged, cut short, foreign, missing, a folder, or combined with a script.
        {"vorlo", "--headless --replay " VORLO_SOURCE_DIR "/tests/fuzz/corpus/jump_record/cut_short", 2,
         "the jump record is cut short"},
        {"vorlo", "--headless --replay " VORLO_SOURCE_DIR "/README.md", 2, "not a jump record"},
        {"vorlo", "--headless --replay /nonexistent/last.replay", 2, "cannot read /nonexistent/last.replay"},
        {"vorlo", "--headless --replay", 2, "--replay needs the path of a jump record"},
        {"tools/vorlo-sim", "--replay /tmp", 2, "cannot read /tmp"},
        {"tools/vorlo-sim", "--replay " VORLO_SOURCE_DIR "/README.md", 2, "not a jump record"},
        {"tools/vorlo-sim", "--replay x --input 0:up", 2, "it takes no --hill, --clock, --dt or --input"},
        {"vorlo", "--help", 0, "--data-dir DIR"},
        {"vorlo", "-h", 0, "--server URL"},
        {"vorlo", "--version", 0, "Code: MIT licence. The game's art and sounds: CC BY 4.0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.args);
        const CommandRun r = run(c.program, c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

TEST(CommandLine, TheEdgesOfTheRangesAreAccepted) {
    // The last second the int clock holds, the shortest frame: one frame each, then the end.
    const CommandRun sim = run("tools/vorlo-sim", "--clock 2147483647 --dt 0.001 --max-frames 1");
    EXPECT_EQ(sim.exitCode, 0) << sim.output;
    EXPECT_NE(sim.output.find("\"distance\""), std::string::npos) << sim.output;
}

TEST(CommandLine, AGoodRecordOpensStraightIntoItsReplay) {
    const std::string record = VORLO_SOURCE_DIR "/tests/fuzz/corpus/jump_record/clean_landing";
    const std::string shot =
        (std::filesystem::temp_directory_path() / "vorlo-command-line-replay.png").string();
    std::filesystem::remove(shot);
    // The guard's one frame is the launcher's; the replay runs from the next.
    const CommandRun game =
        run("vorlo", "--headless --frames 40 --replay " + record + " --screenshot 30:" + shot);
    EXPECT_EQ(game.exitCode, 0) << game.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove(shot);
    const CommandRun sim = run("tools/vorlo-sim", "--replay " + record);
    EXPECT_EQ(sim.exitCode, 0) << sim.output;
    EXPECT_NE(sim.output.find("\"touchdownFrame\":4"), std::string::npos) << sim.output;
}

TEST(CommandLine, AResultThatCannotBeWrittenFailsTheRun) {
    const CommandRun sim = run("tools/vorlo-sim", "--clock 1766448000 --max-frames 5", "/dev/full");
    EXPECT_EQ(sim.exitCode, 1) << sim.output;
    EXPECT_NE(sim.output.find("cannot write the result"), std::string::npos) << sim.output;
}

} // namespace
