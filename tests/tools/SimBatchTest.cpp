// vorlo-sim --batch plays many jumps in one process: each line gives what the same options give
// on their own, in the input's order whatever the number of threads, and a bad line is told in its
// place without stopping the others.
#include "CommandRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string kSim = VORLO_BINARY_DIR "/tools/vorlo-sim";

// A newline at the end adds no empty last line, while an empty line in the middle is kept, so the
// count can be held against the number of jumps.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

TEST(SimBatch, EachLineIsTheJumpItsOptionsGiveInOrder) {
    // The lines that play name their clock or a record, because the default clock is the present
    // second and would let two runs differ. The fourth, fifth and seventh are the refused ones: a
    // hill out of range, a file that is no record and an open quote.
    const std::vector<std::string> jumps = {
        "--clock 1766448000 --input \"0:down:240:160 1:up 341:down:240:160 480:up\"",
        "--hill 3 --clock 1700000000 --input \"0:down:240:160 0:up 150:down:240:160 151:up\"",
        "--replay " VORLO_SOURCE_DIR "/tests/fuzz/corpus/jump_record/clean_landing",
        "--hill 7",
        "--replay " VORLO_SOURCE_DIR "/README.md",
        "--clock 1766448000 --dt 0.0333333333 --input \"0:down:240:160 1:up 170:down:240:160 240:up\"",
        "--input \"0:down:1",
    };
    const std::filesystem::path input =
        std::filesystem::temp_directory_path() / ("vorlo-sim-batch-" + std::to_string(::getpid()));
    {
        // The block closes the stream, so the text is written out before the commands read it.
        std::ofstream out(input);
        for (const std::string& j : jumps) {
            out << j << '\n';
        }
    }
    const CommandRun one = runCommand(kSim + " --batch < " + input.string());
    const CommandRun four = runCommand(kSim + " --batch -j 4 < " + input.string());
    std::filesystem::remove(input);
    EXPECT_EQ(one.exitCode, 2) << "three lines are refused";
    EXPECT_EQ(four.exitCode, 2);
    EXPECT_EQ(four.output, one.output);
    const std::vector<std::string> got = lines(one.output);
    // Ends the test on a wrong count, since the loop below indexes got by jump.
    ASSERT_EQ(got.size(), jumps.size()) << one.output;
    for (size_t i = 0; i < jumps.size(); ++i) {
        SCOPED_TRACE(jumps[i]);
        const CommandRun alone = runCommand(kSim + " " + jumps[i] + " 2>/dev/null");
        if (alone.exitCode == 0) {
            EXPECT_EQ(got[i] + "\n", alone.output);
        } else {
            // rfind with position 0 matches at the start only: for i = 3 the line must begin with
            // {"line":4,"error":".
            EXPECT_EQ(got[i].rfind("{\"line\":" + std::to_string(i + 1) + ",\"error\":\"", 0), 0u) << got[i];
        }
    }
}

TEST(SimBatch, TakesNoJumpOfItsOwn) {
    // On empty input a batch ends with 0, so exit code 2 shows that the options were refused; 2>&1
    // brings the message into the output that is searched.
    const CommandRun r = runCommand(kSim + " --batch --hill 1 </dev/null 2>&1");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--batch reads its jumps from standard input"), std::string::npos) << r.output;
}

} // namespace
