/*
 * Checks the fixed-size records that hold leaderboard results: how texts are cut to fit, how a
 * record is copied and how a fetched record finds its slot. The slot is chosen by comparing the
 * record's id with the known leaderboard ids, and a record that is null, not set or unknown leaves
 * the slots alone. A record may also be queued, in which case it reaches its slot in the
 * director's next frame.
 */
#include "platform/GameCenterData.h"
#include "engine/Director.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The id goes through copyText as well, so one above 31 bytes is already cut in the returned
// record.
GCScore fetched(const std::string& id, int rank, long long value, const std::string& formatted) {
    GCScore s;
    s.isSet = true;
    s.rank = rank;
    s.value = value;
    GCScore::copyText(s.leaderboardId, id.c_str());
    GCScore::copyText(s.formattedValue, formatted.c_str());
    return s;
}

// With 30 letters before a two-byte character, a cut at 31 would keep half of it, so the whole
// character goes and 30 bytes remain. After 29 letters it ends exactly at 31 and stays.
TEST(GCScoreTest, CopyTextCutsAtThirtyOneBytesWithoutSplittingACharacter) {
    const std::string thirtyOne(31, 'a');
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    } cases[] = {
        {"short", "abc", "abc"},
        {"exactly 31", thirtyOne, thirtyOne},
        {"longer", thirtyOne + "bcdef", thirtyOne},
        {"two-byte character across the cut",
         std::string(30, 'a') + "\xC3\xA9"
                                "x",
         std::string(30, 'a')},
        {"three-byte character across the cut", std::string(29, 'a') + "\xE2\x84\x96", std::string(29, 'a')},
        {"character ends at the cut",
         std::string(29, 'a') + "\xC3\xA9"
                                "x",
         std::string(29, 'a') + "\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char field[GCScore::kTextSize];
        // The field is filled with z so that a missing end marker shows up as extra characters.
        std::fill(std::begin(field), std::end(field), 'z');
        GCScore::copyText(field, c.in.c_str());
        EXPECT_EQ(c.out, field);
    }
}

TEST(GCScoreTest, SetCopiesEverythingAndCutsLongTexts) {
    GCScore slot;
    GCScore other;
    const std::string longId(40, 'i');
    // The byte after these 31 is not written, which relies on a new record being zero there.
    std::copy(longId.begin(), longId.begin() + 31, other.leaderboardId);
    other.rank = 12;
    other.value = -9'000'000'000LL;
    GCScore::copyText(other.formattedValue, "90,000,000.00");
    slot.set(other);
    // The source record was never marked as set, so the flag comes from the copying itself.
    EXPECT_TRUE(slot.isSet);
    EXPECT_EQ(longId.substr(0, 31), slot.leaderboardId);
    EXPECT_EQ(12, slot.rank);
    EXPECT_EQ(-9'000'000'000LL, slot.value);
    EXPECT_STREQ("90,000,000.00", slot.formattedValue);
}

TEST(GameCenterDataTest, FetchedRecordsGoToTheSlotOfTheirIdOnly) {
    GameCenterData data;
    for (const GCScore& s : data.scores) {
        EXPECT_FALSE(s.isSet);
        EXPECT_EQ(-999999, s.rank);
        EXPECT_EQ(-999999, s.value);
    }
    GCScore notSet = fetched(GameCenterData::leaderboardId(4), 1, 1, "1");
    notSet.isSet = false;
    data.setGCScore(nullptr);
    data.setGCScore(&notSet);
    const GCScore unknown = fetched("vorlo.unknown", 1, 1, "1");
    data.setGCScore(&unknown);
    const GCScore wrongCase = fetched("VORLO.EXPERIENCE", 1, 1, "1");
    data.setGCScore(&wrongCase);
    // An id cut to 31 bytes names no leaderboard unless the cut one does.
    const GCScore tooLong =
        fetched(std::string(GameCenterData::leaderboardId(2)) + std::string(20, 'x'), 1, 1, "1");
    data.setGCScore(&tooLong);
    // None of the five calls above may have filled a slot.
    for (const GCScore& s : data.scores) {
        EXPECT_FALSE(s.isSet);
    }

    const GCScore first = fetched(GameCenterData::leaderboardId(4), 7, 12345, "123.45");
    data.setGCScore(&first);
    EXPECT_TRUE(data.scores[4].isSet);
    EXPECT_EQ(7, data.scores[4].rank);
    EXPECT_STREQ("123.45", data.scores[4].formattedValue);
    // A later answer replaces the earlier; nothing else clears a slot.
    const GCScore later = fetched(GameCenterData::leaderboardId(4), 3, 20000, "200.00");
    data.setGCScore(&later);
    EXPECT_EQ(3, data.scores[4].rank);
    EXPECT_STREQ("200.00", data.scores[4].formattedValue);
    for (int slot = 0; slot < GameCenterData::SLOT_COUNT; ++slot) {
        EXPECT_EQ(slot == 4, data.scores[slot].isSet) << slot;
    }
}

TEST(GameCenterDataTest, QueuedRecordIsStoredAtTheStartOfTheNextFrame) {
    // The director is shared by the whole process, so the test begins and ends with a reset.
    kite::Director::instance().reset();
    GameCenterData data;
    // The record passed in is a temporary that is gone before the frame runs, so the queue has to
    // hold a copy.
    data.queueGCScore(fetched(GameCenterData::leaderboardId(9), 2, 5, "5"));
    EXPECT_FALSE(data.scores[9].isSet);
    kite::Director::instance().step(1.0 / 60);
    EXPECT_TRUE(data.scores[9].isSet);
    EXPECT_EQ(2, data.scores[9].rank);
    kite::Director::instance().reset();
}

} // namespace
