/*
 * Runs the replay archive against a real folder and judges it by the file names left there and by
 * one kept file decoded again. Records go in with a distance and a time, and the names that come
 * out carry hill, day and distance, so a distance can be read back from a name alone. The folder
 * is emptied before and after each fixture test, since a stray file would upset the comparisons.
 */
#include "game/ReplayArchive.h"

#include "core/JumpRecord.h"
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ReplayArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vorlo-replay-archive-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& entry : fs::directory_iterator(dir)) {
            out.insert(entry.path().filename().string());
        }
        return out;
    }
    // The seed is fixed so that two records of one hill compare equal, and a decoded file can be
    // checked against a fresh on(0).
    static JumpRecord on(int hill) {
        JumpRecord r;
        r.hill = static_cast<uint8_t>(hill);
        r.seed = 7;
        return r;
    }

    fs::path dir;
    const std::time_t when = 1798711500;
};

TEST_F(ReplayArchiveTest, KeepsOneBestAHillAndOnlyIfBeaten) {
    const ReplayArchive archive(dir.string() + "/");
    // The day in a name is the local one, so it is worked out here: the fixed time is 10:05 UTC,
    // when a zone 14 hours ahead already has the next day.
    std::tm local{};
    localtime_r(&when, &local);
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d", &local);
    archive.keepIfBest(on(0), 120.5f, when);
    archive.keepIfBest(on(0), 110, when);    // worse: the best stays
    archive.keepIfBest(on(3), 40.25f, when); // another hill has its own
    archive.keepIfBest(on(0), 147.84f, when);
    const std::string best = std::string("best-XL-") + day + "-147.8m.replay";
    // 40.25 is exact in binary and its tie goes to the even digit, hence 40.2. The 120.5 m file is
    // gone, replaced by the longer jump.
    EXPECT_EQ(names(), (std::set<std::string>{best, std::string("best-XS-") + day + "-40.2m.replay"}));
    // What is kept is the record itself.
    std::string bytes;
    JumpRecord back;
    std::string error;
    ASSERT_TRUE(kite::Files::readFile((dir / best).string(), bytes));
    ASSERT_TRUE(JumpRecord::decode(bytes, back, error)) << error;
    EXPECT_EQ(back, on(0));
}

TEST_F(ReplayArchiveTest, CountedJumpsAreCappedOldestFirst) {
    const ReplayArchive archive(dir.string() + "/");
    for (int i = 0; i < ReplayArchive::kMaxKept + 5; ++i) {
        archive.keepCounted(on(0), 12, 100 + i, when + i);
    }
    // This best has the same time as the oldest counted jump, so trimming the whole folder by age
    // would endanger it.
    archive.keepIfBest(on(0), 90, when);
    size_t counted = 0;
    for (const std::string& name : names()) {
        counted += name.rfind("tournament-12-", 0) == 0;
    }
    EXPECT_EQ(counted, static_cast<size_t>(ReplayArchive::kMaxKept));
    size_t bests = 0;
    for (const std::string& name : names()) {
        bests += name.rfind("best-XL-", 0) == 0;
    }
    EXPECT_EQ(bests, 1u) << "a best is never trimmed";
}

// A distance of 0 is a proper result, so names that give none are answered with -1.
TEST(ReplayArchiveNames, ReadTheirDistanceBack) {
    const struct {
        const char* name;
        float distance;
    } cases[] = {
        {"best-XL-2026-12-31-147.8m.replay", 147.8f},
        {"tournament-12-2026-12-31-10-05-00-0.0m.replay", 0},
        {"best-XL-2026-12-31-m.replay", -1},
        {"best-XL-2026-12-31-12x.5m.replay", -1},
        {"last.replay", -1},
        {"best-XL-2026-12-31-147.8m.png", -1},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ReplayArchive::distanceOf(c.name), c.distance) << c.name;
    }
}

} // namespace
