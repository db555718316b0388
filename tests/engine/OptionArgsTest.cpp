/*
 * Runs OptionArgs::take over a table of command lines, checking its result, the value found and
 * the words left. When the option is repeated the last value wins, and an option without a value
 * fails and leaves the words as they were.
 */
#include "engine/OptionArgs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// An absent value means the option was not given, which differs from an option given with an empty
// string.
struct Case {
    std::vector<std::string> words;
    bool ok;
    std::optional<std::string> value;
    std::vector<std::string> left;
};

TEST(OptionArgsTest, TakesEveryPairOutAndLeavesTheRestInOrder) {
    const std::vector<Case> cases = {
        {{"vorlo", "--headless"}, true, std::nullopt, {"vorlo", "--headless"}},
        {{"vorlo", "--server", "http://a/", "--headless"}, true, "http://a/", {"vorlo", "--headless"}},
        {{"vorlo", "--server", "http://a/", "--x", "--server", "http://b/"},
         true,
         "http://b/",
         {"vorlo", "--x"}},
        // An option's value may look like an option; it is the value all the same.
        {{"vorlo", "--server", "--server", "--y"}, true, "--server", {"vorlo", "--y"}},
        {{"vorlo", "--server", ""}, true, "", {"vorlo"}},
        {{"vorlo", "--headless", "--server"}, false, std::nullopt, {"vorlo", "--headless", "--server"}},
        // The program's own name is never an option.
        {{"--server", "x"}, true, std::nullopt, {"--server", "x"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> storage = c.words;
        std::vector<char*> args;
        // The pointers refer into storage, so it must not change or go away while args is in use.
        for (std::string& word : storage) {
            args.push_back(word.data());
        }
        std::optional<std::string> value;
        EXPECT_EQ(kite::OptionArgs::take(args, "--server", value), c.ok) << c.words.size();
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(std::vector<std::string>(args.begin(), args.end()), c.left);
    }
}

} // namespace
