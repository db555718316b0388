/*
 * Checks the Tournament model without any pages: counting jumps, adding up scores, following the
 * clock, reading and writing JSON, and merging what the server says. Most tests build a tournament
 * from JSON text, take it through jumpStarted and jumpEnded in that order, and compare the counts,
 * score and sync state after each step. A finished jump waits as pending until
 * updatePendingResults marks it done. The clock is virtual, so the open window can be placed
 * exactly around a known time.
 */
#include "online/Tournament.h"
#include "OnlineFixture.h"
#include "engine/Base64.h"
#include "online/User.h"

#include <climits>

namespace {

class TournamentTest : public OnlineFixture {};

// The type doubles as the number of jumps, and the id is fixed at 5, which the upload text and the
// update test below rely on.
std::string withTimes(int type, int64_t start, int64_t end) {
    return "{\"id\":5,\"title\":\"Cup\",\"type\":" + std::to_string(type) +
           ",\"start\":" + std::to_string(start) + ",\"end\":" + std::to_string(end) + "}";
}

TEST_F(TournamentTest, JumpCountingOfAThreeJumpTournament) {
    struct Case {
        int started;
        int jumpsLeft;
        int currentJump;
        bool hasMore;
        size_t lastResultIndex;
    };
    // The current jump is the next one to make, counted from 1, so it reaches 4 when all three are
    // used. The last result stays within the three: index 0 before any jump and 2 at the end.
    const Case cases[] = {
        {0, 3, 1, true, 0},
        {1, 2, 2, true, 0},
        {3, 0, 4, false, 2},
        // A fourth start is refused: nothing moves.
        {4, 0, 4, false, 2},
    };
    for (const Case& c : cases) {
        Tournament t = tournament(withTimes(3, kNow - 100, kNow + 100));
        for (int i = 0; i < c.started; ++i) {
            t.jumpStarted();
        }
        SCOPED_TRACE(c.started);
        EXPECT_EQ(t.numberOfJumpsLeft(), c.jumpsLeft);
        EXPECT_EQ(t.currentJump(), c.currentJump);
        EXPECT_EQ(t.hasMoreJumps(), c.hasMore);
        // Compares addresses, so lastResult has to refer to the element in the list itself and not
        // to an equal copy.
        EXPECT_EQ(&t.lastResult(), &t.results()[c.lastResultIndex]);
        EXPECT_EQ(t.results().size(), 3u);
    }
}

TEST_F(TournamentTest, JumpsTheServerHoldsFromAnotherDeviceAreUsedHereToo) {
    // The larger of the two counts holds, up to the number of jumps: 2 stored against 0 here
    // leaves 3 - 2 = 1, and 9 stored uses up all three.
    const struct {
        int playedHere;
        int stored;
        int jumpsLeft;
    } cases[] = {
        {0, 2, 1},  // a profile restored on a second device: two jumps used elsewhere
        {2, 1, 1},  // fewer than here: nothing changes
        {1, -1, 2}, // the server did not say
        {0, 9, 0},  // more than the tournament has: all used, no more
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Tournament t = tournament(withTimes(3, kNow - 100, kNow + 100));
        for (int i = 0; i < c.playedHere; ++i) {
            t.jumpStarted();
            t.jumpEnded(Result::RESULT_LANDED, 200, 150, 50);
        }
        // The number of jumps the server holds, followed by the total score it has for them.
        t.takeOverStoredJumps({c.stored, 333.5f});
        EXPECT_EQ(t.numberOfJumpsLeft(), c.jumpsLeft);
        for (const Result& r : t.results()) {
            // The difference of the pointers is the result's index; the used jumps are the first 3
            // - jumpsLeft of the list.
            if (&r - t.results().data() < 3 - c.jumpsLeft) {
                EXPECT_NE(r.syncStatus, Result::SYNC_NONE) << "a used jump is not offered again";
            }
        }
        // The next jump adds up from the server's score, as the server will when it checks it.
        EXPECT_FLOAT_EQ(t.currentScore(), c.playedHere < c.stored ? 333.5f : 150.0f * c.playedHere);
        // Left out when every jump is used, since a further start is refused. In the first row the
        // score goes from 333.5 to 343.5.
        if (t.hasMoreJumps()) {
            const float before = t.currentScore();
            t.jumpStarted();
            t.jumpEnded(Result::RESULT_LANDED, 200, 10, 50);
            EXPECT_FLOAT_EQ(t.currentScore(), before + 10);
        }
    }
}

TEST_F(TournamentTest, ScoresAddUpAndAnUnfinishedJumpCountsSixtyBelow) {
    Tournament t = tournament(withTimes(3, kNow - 100, kNow + 100));
    t.jumpStarted();
    EXPECT_FLOAT_EQ(t.currentScore(), -60);
    EXPECT_EQ(t.lastResult().syncStatus, Result::SYNC_NONE);
    t.jumpEnded(Result::RESULT_LANDED, 201.5, 95.5, 58);
    EXPECT_FLOAT_EQ(t.currentScore(), 95.5);
    t.jumpStarted();
    // The unfinished jump lowers the total already reached: 95.5 - 60 = 35.5.
    EXPECT_FLOAT_EQ(t.currentScore(), 35.5);
    EXPECT_EQ(t.lastResult().status, Result::RESULT_STARTED);
    t.jumpEnded(Result::RESULT_FAILED, 120, 80, 58);
    // A failed jump keeps its points, and they take the place of the -60: 95.5 + 80 = 175.5.
    EXPECT_FLOAT_EQ(t.currentScore(), 175.5);
    EXPECT_EQ(t.lastResult().status, Result::RESULT_FAILED);
    EXPECT_EQ(t.lastResult().syncStatus, Result::SYNC_PENDING);
    EXPECT_FALSE(t.areAllResultsSynced());
}

TEST_F(TournamentTest, StatusFollowsTheClockAroundTheWindow) {
    const Tournament t = tournament(withTimes(1, kNow, kNow + 60));
    struct Case {
        int64_t now;
        int status;
    };
    // The first and last second of the window have a status of their own, neither active nor soon
    // or closed.
    const Case cases[] = {
        {kNow - 1, Tournament::STATUS_SOON},    {kNow, Tournament::STATUS_EDGE},
        {kNow + 1, Tournament::STATUS_ACTIVE},  {kNow + 60, Tournament::STATUS_EDGE},
        {kNow + 61, Tournament::STATUS_CLOSED},
    };
    for (const Case& c : cases) {
        // Only the clock moves while the tournament stays const, so the status has to be worked
        // out at each call and not kept from reading.
        kite::Clock::setVirtual(static_cast<double>(c.now));
        EXPECT_EQ(t.status(), c.status) << c.now - kNow;
    }
}

TEST_F(TournamentTest, ReadingClampsTheCurrentJumpAndCoversEveryJumpWithAResult) {
    struct Case {
        const char* json;
        int currentJumpIndex;
        size_t results;
    };
    // The index is held between -1, meaning no jump yet, and the last jump: 7 of three jumps
    // becomes 2 and -40 becomes -1. A negative type gives no results, and a single stored result
    // is filled up to three.
    const Case cases[] = {
        {R"({"id":1,"title":"A","type":3,"currentJump":7})", 2, 3},
        {R"({"id":1,"title":"A","type":3,"currentJump":-40})", -1, 3},
        {R"({"id":1,"title":"A","type":-2,"currentJump":1})", -1, 0},
        {R"({"id":1,"title":"A","type":3,"currentJump":1,"results":[{"status":2,"distance":180,"score":90,"syncStatus":1}]})",
         1, 3},
    };
    for (const Case& c : cases) {
        const Tournament t = tournament(c.json);
        EXPECT_EQ(t.currentJumpIndex(), c.currentJumpIndex) << c.json;
        EXPECT_EQ(t.results().size(), c.results) << c.json;
        EXPECT_EQ(t.numberOfAllJumps(), t.type()) << c.json;
    }
}

TEST_F(TournamentTest, StartAndEndAsTextOrNumberAndRecordsThatDoNotFitAreRefused) {
    const Tournament number =
        tournament(R"({"id":1,"title":"A","type":1,"start":1728000000,"end":1728100000})");
    const Tournament text =
        tournament(R"({"id":1,"title":"A","type":1,"start":"1728000000","end":"1728100000"})");
    EXPECT_EQ(number.startDate().seconds(), 1728000000);
    EXPECT_EQ(text.startDate().seconds(), number.startDate().seconds());
    EXPECT_EQ(text.endDate().seconds(), 1728100000);
    // tm_year counts from 1900, so 124 is 2024. The time lies in October, so no local time zone
    // can move it into another year.
    EXPECT_EQ(text.startDate().local().tm_year, 124);
    // Beyond 32 bits is still a time.
    EXPECT_EQ(tournament(R"({"id":1,"title":"A","type":1,"end":4102444800})").endDate().seconds(),
              4102444800);

    // The first number is one too large for any 64-bit type with a sign, being 2^64 - 1. The
    // largest signed one, further down, does fit as a number but not as a date.
    const char* refused[] = {
        R"({"id":1,"title":"A","type":1,"start":18446744073709551615})",
        R"({"id":1,"title":"A","type":1,"end":"99999999999999999999999"})",
        R"({"id":1,"title":"A","type":1,"end":"12x"})",
        R"({"id":1,"title":"A","type":1,"start":""})",
        // Seconds whose year the calendar cannot hold.
        R"({"id":1,"title":"A","type":1,"end":9223372036854775807})",
        R"({"id":1,"title":"A","type":2000000000})",
    };
    for (const char* json : refused) {
        rapidjson::Document doc;
        // The text must parse as JSON, so that the refusal checked next comes from the values and
        // not from the syntax.
        ASSERT_TRUE(JsonText::parse(json, doc));
        EXPECT_FALSE(Tournament::fromJson(doc).has_value()) << json;
    }
}

TEST_F(TournamentTest, ANonObjectReadsAsAnEmptyTournament) {
    rapidjson::Document doc;
    ASSERT_TRUE(JsonText::parse("[1,2]", doc));
    const std::optional<Tournament> t = Tournament::fromJson(doc);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->title(), "");
    EXPECT_EQ(t->body(), "");
    EXPECT_EQ(t->type(), 1);
    // The place is given counted from 1, so -98 is the -99 kept inside for no place.
    EXPECT_EQ(t->currentPlace(), -98);
    EXPECT_EQ(t->sponsorId(), "0");
}

TEST_F(TournamentTest, StoredFormRoundTripsAndACopyStartsFresh) {
    Tournament t =
        tournament(R"({"id":9,"title":"Planica","body":"Big","type":2,"start":1728000000,)"
                   R"("end":1728200000,"url":"http://x/","sponsorId":"7","sort":3,"banners":[4,"x",6],)"
                   R"("standings":[{"score":"12.5","username":"ANA"},{"score":3}]})");
    t.jumpStarted();
    t.jumpEnded(Result::RESULT_LANDED, 210, 120.5, 58);
    t.setCurrentPlace(4);
    t.setTotalPlayers(30);
    rapidjson::Document doc;
    // The values are built with the document's own allocator, so their memory lives exactly as
    // long as the document that holds them.
    t.toJsonObject(doc, doc.GetAllocator());
    // Writing shows what reading made of the input: the score given as text is now a number, the
    // banner that is no number is gone, and the missing name is "Unknown". The second jump, not
    // yet made, is written too, with sync status -1.
    EXPECT_EQ(
        JsonText::write(doc),
        R"({"id":9,"title":"Planica","body":"Big","type":2,"start":1728000000,"end":1728200000,)"
        R"("currentJump":0,"currentPlace":4,"totalPlayers":30,"url":"http://x/","sponsorId":"7","sort":3,)"
        R"("results":[{"status":2,"distance":210.0,"score":120.5,"syncStatus":0,"helmet":58},)"
        R"({"status":0,"distance":0.0,"score":0.0,"syncStatus":-1,"helmet":0}],"banners":[4,6],)"
        R"("standings":[{"score":12.5,"username":"ANA"},{"score":3.0,"username":"Unknown"}]})");
    const Tournament back = tournament(JsonText::write(doc));
    EXPECT_EQ(back.currentJumpIndex(), 0);
    // The place set as 4 is written as 4, but read through currentPlace it counts from 1 and gives
    // 5.
    EXPECT_EQ(back.currentPlace(), 5);
    EXPECT_EQ(back.totalPlayers(), 30);
    EXPECT_FLOAT_EQ(back.currentScore(), 120.5);
    EXPECT_EQ(back.lastResult().syncStatus, Result::SYNC_PENDING);

    // The copy constructor takes over the description, standings and banners but resets the jumps,
    // place and player count. Code that has to keep a player's progress must therefore move a
    // Tournament or refer to it.
    const Tournament copy(back);
    EXPECT_EQ(copy.currentJumpIndex(), -1);
    EXPECT_EQ(copy.currentPlace(), -98);
    EXPECT_EQ(copy.totalPlayers(), 0);
    EXPECT_EQ(copy.results().size(), 2u);
    EXPECT_TRUE(copy.areAllResultsSynced());
    EXPECT_EQ(copy.standings().size(), 2u);
    EXPECT_EQ(copy.banners(), (std::vector<int>{4, 6}));
}

TEST_F(TournamentTest, PendingResultsTextHoldsOnlyUnsyncedResultsUpToTheCurrentJump) {
    kite::Settings::instance().setString("STORED_PROFILE_ID", "ABCDEFGHIJK-LMNOPRSQWY-Z01234567");
    kite::Settings::instance().setString("STORED_PROFILE_COUNTRY", "SLOVENIA");
    // Made after the two settings are stored, because the user takes the id and country from
    // there.
    const User user;
    Tournament t = tournament(withTimes(3, kNow - 100, kNow + 100));
    EXPECT_EQ(t.toPendingResultsJsonString(user), "[]");
    t.jumpStarted();
    // A jump under way is not uploaded.
    EXPECT_EQ(t.toPendingResultsJsonString(user), "[]");
    t.jumpEnded(Result::RESULT_LANDED, 201.5, 95.5, 58);
    t.jumpStarted();
    t.jumpEnded(Result::RESULT_LANDED, 190, 80.25, 60);
    // Jump numbers count from 0, and each score is the total up to that jump, not the jump's own
    // points: 95.5, then 95.5 + 80.25 = 175.75.
    EXPECT_EQ(t.toPendingResultsJsonString(user),
              R"([{"user_secret":"ABCDEFGHIJK-LMNOPRSQWY-Z01234567","tournament_id":5,"jump_number":0,)"
              R"("score":95.5,"distance":201.5,"country":"SLOVENIA","helmet":58},)"
              R"({"user_secret":"ABCDEFGHIJK-LMNOPRSQWY-Z01234567","tournament_id":5,"jump_number":1,)"
              R"("score":175.75,"distance":190.0,"country":"SLOVENIA","helmet":60}])");
    // An answer without rows still marks the pending results as done, so they are not uploaded a
    // second time.
    t.updatePendingResults({});
    EXPECT_EQ(t.toPendingResultsJsonString(user), "[]");
    EXPECT_TRUE(t.areAllResultsSynced());
}

TEST_F(TournamentTest, AcceptedResultsReplaceTheStandingsOnlyWithRows) {
    Tournament t = tournament(R"({"id":1,"title":"A","type":1,"standings":[{"score":5,"username":"OLD"}]})");
    t.jumpStarted();
    t.jumpEnded(Result::RESULT_LANDED, 100, 50, 50);
    t.updatePendingResults({});
    EXPECT_EQ(t.lastResult().syncStatus, Result::SYNC_DONE);
    ASSERT_EQ(t.standings().size(), 1u);
    // An answer without rows must not empty the standings, so the old row is still there.
    EXPECT_EQ(t.standings()[0].username(), "OLD");
    t.updatePendingResults({Player(60, "NEW"), Player(50, "OLD")});
    ASSERT_EQ(t.standings().size(), 2u);
    EXPECT_EQ(t.standings()[0].username(), "NEW");
}

TEST_F(TournamentTest, UpdateTakesTheDescriptionAndKeepsTheResults) {
    Tournament t = tournament(withTimes(2, kNow - 100, kNow + 100));
    t.jumpStarted();
    t.jumpEnded(Result::RESULT_LANDED, 100, 50, 50);
    // The type grows from 2 to 4, so the list of results is extended to four. The jump already
    // made keeps its 50 points and stays used, which leaves 3.
    t.update(tournament(R"({"id":5,"title":"Renamed","type":4,"sort":2,"banners":[9]})"));
    EXPECT_EQ(t.title(), "Renamed");
    EXPECT_EQ(t.numberOfAllJumps(), 4);
    EXPECT_EQ(t.results().size(), 4u);
    EXPECT_EQ(t.numberOfJumpsLeft(), 3);
    EXPECT_FLOAT_EQ(t.currentScore(), 50);
    EXPECT_EQ(t.banners(), std::vector<int>{9});
}

TEST_F(TournamentTest, ThePlaceholderHasNoJumpsAndAnEmptyResult) {
    Tournament t;
    // A tournament made without JSON reports type 1 yet has no jumps, so the number of jumps
    // cannot be taken from type here.
    EXPECT_EQ(t.numberOfAllJumps(), 0);
    EXPECT_EQ(t.type(), 1);
    EXPECT_EQ(t.title(), "No data");
    EXPECT_FALSE(t.hasMoreJumps());
    EXPECT_FLOAT_EQ(t.currentScore(), 0);
    // Both calls have to do nothing: there is no result to write to, and the current jump stays at
    // 1.
    t.jumpStarted();
    t.jumpEnded(Result::RESULT_LANDED, 100, 50, 50);
    EXPECT_EQ(t.currentJump(), 1);
    EXPECT_TRUE(t.results().empty());
}

} // namespace
