/*
 * Checks how tournaments reach the manager, are merged, saved and reloaded, and how jump results
 * travel to the server and come back as standings. The tests hand over server lists directly or
 * through an event, play jumps, and then look at the manager's tournaments, at the settings store
 * and at the requests a scripted local server has counted. A second manager reading the same store
 * plays the part of a restart. Answers are handled inside frames, so the server tests start a
 * request and then run frames until its effect shows.
 */
#include "online/TournamentsManager.h"
#include "OnlineFixture.h"
#include "ScriptedServer.h"
#include "engine/Base64.h"
#include "engine/EventDispatcher.h"
#include "online/User.h"
#include "platform/GameEvents.h"

namespace {

// Holds the one User and the log of standings events. Managers are not members: a test makes its
// own, and makes another when it wants to see what the store holds.
class TournamentsManagerTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // The id has to be stored before the User is built, because User reads it from the
        // settings and generates a random one when the stored id is empty.
        kite::Settings::instance().setString("STORED_PROFILE_ID", "ABCDEFGHIJK-LMNOPRSQWY-Z01234567");
        user = std::make_unique<User>();
        // The payload is a pointer to the tournament id, so the number is copied out during
        // delivery. The lambda captures this, which ties the listener to the life of the fixture.
        standingsId = kite::EventDispatcher::instance().addListener(
            GameEvents::EVENT_STANDINGS_UPDATED,
            [this](kite::CustomEvent& e) { standingsEvents.push_back(*static_cast<int*>(e.payload)); });
    }
    void TearDown() override {
        // The dispatcher is shared by the tests; a listener left behind would write into a
        // destroyed vector on a later event.
        kite::EventDispatcher::instance().removeListener(standingsId);
        OnlineFixture::TearDown();
    }

    std::unique_ptr<TournamentsManager> makeManager() {
        auto m = std::make_unique<TournamentsManager>();
        // The manager gets a bare pointer, so the User has to outlive it. That holds because user
        // belongs to the fixture and the managers are locals of a test.
        m->setUser(user.get());
        return m;
    }

    // A server list of tournaments given as (id, sort, end) and active now.
    static std::vector<Tournament> serverList(const std::vector<std::tuple<int, int, int64_t>>& items) {
        // Titles are "T" plus the id, which the refusal test searches for. The start lies 1000 s
        // in the past, so the end passed in decides whether a tournament is still on.
        std::vector<Tournament> list;
        for (auto [id, sort, end] : items) {
            list.push_back(tournament("{\"id\":" + std::to_string(id) + ",\"title\":\"T" +
                                      std::to_string(id) + "\",\"type\":3,\"sort\":" + std::to_string(sort) +
                                      ",\"start\":" + std::to_string(kNow - 1000) +
                                      ",\"end\":" + std::to_string(end) + "}"));
        }
        return list;
    }

    // Keeps the order of the list, so comparing with an expected vector checks sorting as well as
    // membership.
    static std::vector<int> ids(const std::vector<Tournament*>& list) {
        std::vector<int> out;
        for (const Tournament* t : list) {
            out.push_back(t->id());
        }
        return out;
    }

    // The server's standings answer for a tournament.
    static std::string answer(int id, int place, int total) {
        // The place in an answer counts from 0 and currentPlace() gives one more: place 4 in the
        // answer is read back as 5.
        return "{\"standings\":[{\"score\":175.5,\"username\":\"ANA\"}],\"total\":" + std::to_string(total) +
               ",\"place\":" + std::to_string(place) + ",\"tournament_id\":" + std::to_string(id) + "}";
    }

    std::unique_ptr<User> user;
    std::vector<int> standingsEvents;
    kite::ListenerId standingsId = 0;
};

// The manager listens for the event itself, so posting a list merges it without a direct call. In
// the third case 3 and 5 tie on both keys and keep the order they came in, behind 4, which ends a
// day earlier.
TEST_F(TournamentsManagerTest, MergedListsSortBySortValueThenEndAndTheFirstBecomesCurrent) {
    const int64_t thu = kNow + 5 * 86400;
    const int64_t fri = kNow + 6 * 86400;
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, int64_t>> list;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"consistent keys", {{2, 2, fri}, {1, 1, thu}}, {1, 2}},
        // The lower sort value wins even when it ends later.
        {"keys that disagree", {{2, 2, thu}, {1, 1, fri}}, {1, 2}},
        {"equal sort values by end", {{3, 0, fri}, {4, 0, thu}, {5, 0, fri}}, {4, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager starts empty here because merging alone writes nothing to the store;
        // otherwise the third case would also list 1 and 2.
        auto m = makeManager();
        std::vector<Tournament> list = serverList(c.list);
        kite::EventDispatcher::instance().post(GameEvents::EVENT_TOURNAMENTS_UPDATED, &list);
        EXPECT_EQ(ids(m->tournaments(true)), c.order);
        ASSERT_NE(m->currentTournament(), nullptr);
        EXPECT_EQ(m->currentTournament()->id(), c.order[0]);
    }
}

TEST_F(TournamentsManagerTest, MergingKeepsLocalResultsAndTournamentsTheServerNoLongerLists) {
    auto m = makeManager();
    m->mergeTournaments(serverList({{1, 0, kNow + 1000}, {2, 1, kNow + 1000}}));
    // This pointer is used again after the second merge, so merging has to update a known
    // tournament in place and not replace the object.
    Tournament* first = m->currentTournament();
    m->jumpStarted();
    m->jumpEnded(Result::RESULT_LANDED, 200, 95.5, 50);
    // The setter takes a place counted from 0, hence 3 here and 4 at the end.
    first->setCurrentPlace(3);

    // Tournament 2 is missing from this second list and still has to be there after the merge.
    std::vector<Tournament> renamed = serverList({{1, 0, kNow + 2000}});
    renamed[0].setTitle("Renamed");
    // The type gives the number of jumps. Raised from 3 to 4 with one jump made, it leaves 4 - 1 =
    // 3.
    renamed[0].setTournamentType(4);
    m->mergeTournaments(renamed);
    ASSERT_EQ(ids(m->tournaments(true)), (std::vector<int>{1, 2}));
    EXPECT_EQ(first->title(), "Renamed");
    EXPECT_EQ(first->endDate().seconds(), kNow + 2000);
    EXPECT_EQ(first->numberOfJumpsLeft(), 3);
    EXPECT_FLOAT_EQ(first->currentScore(), 95.5);
    EXPECT_EQ(first->currentPlace(), 4);
}

// An id the manager does not know yet brings its description along but not its progress: the 9
// players in the record become 0, and the place sent is not taken over.
TEST_F(TournamentsManagerTest, ANewTournamentStartsFreshWhateverTheServerSent) {
    auto m = makeManager();
    m->mergeTournaments(
        {tournament(R"({"id":7,"title":"A","type":2,"currentJump":1,"currentPlace":4,)"
                    R"("totalPlayers":9,"results":[{"status":2,"distance":1,"score":50,"syncStatus":0}]})")});
    const Tournament* t = m->currentTournament();
    EXPECT_EQ(t->currentJump(), 1);
    EXPECT_EQ(t->currentPlace(), -98);
    EXPECT_EQ(t->totalPlayers(), 0);
    EXPECT_TRUE(t->areAllResultsSynced());
}

TEST_F(TournamentsManagerTest, FilterAndPickingTheCurrentTournament) {
    auto m = makeManager();
    // Tournament 1 has no sort value and is listed before the sort values 1 and 2.
    m->mergeTournaments(
        {tournament(R"({"id":1,"title":"closed","type":1,"start":1,"end":2})"),
         tournament("{\"id\":2,\"title\":\"soon\",\"type\":1,\"sort\":1,\"start\":" +
                    std::to_string(kNow + 100) + ",\"end\":" + std::to_string(kNow + 200) + "}"),
         tournament("{\"id\":3,\"title\":\"on\",\"type\":1,\"sort\":2,\"start\":" +
                    std::to_string(kNow - 100) + ",\"end\":" + std::to_string(kNow + 200) + "}")});
    // Passing false hides what has ended but keeps what has not started yet.
    EXPECT_EQ(ids(m->tournaments(false)), (std::vector<int>{2, 3}));
    EXPECT_EQ(ids(m->tournaments(true)), (std::vector<int>{1, 2, 3}));
    // Only the id of the argument counts. The manager picks its own tournament with that id, so
    // the title stays "on" and the local object does not become the current one.
    const Tournament other = tournament(R"({"id":3,"title":"same id","type":1})");
    m->setCurrentTournament(&other);
    EXPECT_EQ(m->currentTournament()->title(), "on");
    const Tournament unknown = tournament(R"({"id":99,"title":"x","type":1})");
    // An id that is not in the list leaves the current tournament as it was.
    m->setCurrentTournament(&unknown);
    EXPECT_EQ(m->currentTournament()->id(), 3);
}

TEST_F(TournamentsManagerTest, SavingLeavesOutWhatEndedSevenCalendarDaysAgo) {
    struct Case {
        const char* name;
        int64_t now;
        int64_t end;
        bool kept;
    };
    // 2024 is a leap year; summer time starts on 31 March.
    const int64_t march5 = localTime(2024, 3, 5);
    const int64_t april2 = localTime(2024, 4, 2);
    // Without an hour localTime gives noon. Seven days back from 5 March is five days to 29
    // February and two more to 27 February; an end at exactly that noon is dropped and one a
    // minute later is kept. From 2 April the limit is noon on 26 March, which is only 167 hours
    // earlier.
    const Case cases[] = {
        {"exactly seven days across February", march5, localTime(2024, 2, 27), false},
        {"a minute later", march5, localTime(2024, 2, 27, 12, 1), true},
        {"eight days ago", march5, localTime(2024, 2, 26), false},
        {"ends tomorrow", march5, localTime(2024, 3, 6), true},
        // Seven times 86400 s back is 11:00 on the calendar across the clock change: 11:30 is more
        // than seven calendar days ago.
        {"across the clock change", april2, april2 - 7 * 86400 + 1800, false},
        {"seven calendar days across the clock change", april2, localTime(2024, 3, 26), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saving measures ends against the virtual clock, so the clock is set before anything is
        // saved.
        kite::Clock::setVirtual(static_cast<double>(c.now));
        // Otherwise the new manager would load what the case before had saved.
        kite::Settings::instance().setString("STORED_TOURNAMENTS", "");
        auto m = makeManager();
        // Tournament 2 ends a day after the case's present and is expected back each time, which
        // shows that the save took place and left out just the one.
        m->mergeTournaments(
            {tournament("{\"id\":1,\"title\":\"A\",\"type\":1,\"end\":" + std::to_string(c.end) + "}"),
             tournament("{\"id\":2,\"title\":\"B\",\"type\":1,\"end\":" + std::to_string(c.now + 86400) +
                        "}")});
        m->saveToSettingsFile();
        // Reads the store afresh, so the check below sees what was written and not what m has in
        // memory.
        const auto reloaded = makeManager();
        EXPECT_EQ(ids(reloaded->tournaments(true)), (c.kept ? std::vector<int>{1, 2} : std::vector<int>{2}));
        // What is left out of the store stays in memory.
        EXPECT_EQ(m->tournaments(true).size(), 2u);
    }
}

// Text that cannot be parsed leaves no current tournament, while a valid but empty list gives a
// placeholder titled "No data". Callers therefore have to expect null as well as a current
// tournament that is not in the list.
TEST_F(TournamentsManagerTest, LoadingStoredTexts) {
    struct Case {
        const char* name;
        const char* stored;
        std::vector<int> ids;
        const char* currentTitle;
    };
    // An end that is not a number costs only its own record; the one after it is still read.
    // Duplicate ids are loaded as they stand.
    const Case cases[] = {
        {"nothing stored", "", {}, nullptr},
        {"not JSON", "{\"tournaments\":[", {}, nullptr},
        {"empty list", R"({"tournaments":[]})", {}, "No data"},
        {"refused record skipped",
         R"({"tournaments":[{"id":1,"title":"bad","type":1,"end":"soon"},{"id":2,"title":"ok","type":1}]})",
         {2},
         "ok"},
        {"duplicates",
         R"({"tournaments":[{"id":4,"title":"first","type":1},{"id":4,"title":"second","type":1}]})",
         {4, 4},
         "first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kite::Settings::instance().setString("STORED_TOURNAMENTS", c.stored);
        auto m = makeManager();
        EXPECT_EQ(ids(m->tournaments(true)), c.ids);
        if (c.currentTitle == nullptr) {
            EXPECT_EQ(m->currentTournament(), nullptr);
        } else {
            ASSERT_NE(m->currentTournament(), nullptr);
            EXPECT_EQ(m->currentTournament()->title(), c.currentTitle);
        }
    }
    // The store still holds the text of the last case, so the duplicates have to stay last in the
    // table. Both records have id 4, and asking for the first selects the second: the lookup goes
    // by id and settles on the later match.
    auto m = makeManager();
    m->setCurrentTournament(m->tournaments(true)[0]);
    EXPECT_EQ(m->currentTournament()->title(), "second");
}

// Type 1 allows a single jump. The second start is refused, and the end that follows is ignored
// because no jump is under way, so the score stays 50 and the 90 is not added.
TEST_F(TournamentsManagerTest, JumpEventsWithoutATournamentOrJumpsRecordNothing) {
    auto m = makeManager();
    m->jumpStarted();
    EXPECT_FALSE(m->isJumpUnderWay());
    m->mergeTournaments({tournament(R"({"id":1,"title":"A","type":1})")});
    m->jumpStarted();
    m->jumpEnded(Result::RESULT_LANDED, 100, 50, 50);
    m->jumpStarted();
    EXPECT_FALSE(m->isJumpUnderWay());
    m->jumpEnded(Result::RESULT_LANDED, 200, 90, 50);
    EXPECT_FLOAT_EQ(m->currentTournament()->currentScore(), 50);
}

class TournamentsManagerServerTest : public TournamentsManagerTest {
protected:
    void SetUp() override {
        TournamentsManagerTest::SetUp();
        // The server is a member and is constructed before SetUp runs, so its address is known by
        // now.
        ASSERT_TRUE(ServerConfig::setBaseUrl(server.baseUrl()));
    }
    ScriptedServer server;
};

// jumpEnded saves the result as pending before any answer is in, so stopping the game at that
// moment does not lose the jump. The answer then marks it done, and that is saved too.
TEST_F(TournamentsManagerServerTest, AJumpIsSavedUploadedAndItsStandingsComeBack) {
    server.reply("/api/jump", 200, answer(1, 0, 12), 150);
    auto m = makeManager();
    m->mergeTournaments(serverList({{1, 0, kNow + 1000}}));
    m->jumpStarted();
    EXPECT_TRUE(m->isJumpUnderWay());
    m->jumpEnded(Result::RESULT_LANDED, 201.5, 95.5, 58);
    EXPECT_TRUE(m->isUploadInProgress());
    const auto stored = makeManager();
    EXPECT_EQ(stored->currentTournament()->lastResult().syncStatus, Result::SYNC_PENDING);

    // While the upload is unanswered no sweep runs and no standings are asked for.
    m->syncResults();
    m->updateStandings(*m->currentTournament());
    // No frame has run since the jump ended, so the answer could not have been handled before this
    // point.
    ASSERT_TRUE(runFramesUntil([&] { return !m->isUploadInProgress(); }));
    // The single request is the upload. The sweep and the standings question were held back, and
    // the upload's own answer brings the standings, so no further question is needed.
    EXPECT_EQ(server.count(), 1u);
    const Tournament* t = m->currentTournament();
    EXPECT_EQ(t->lastResult().syncStatus, Result::SYNC_DONE);
    EXPECT_EQ(t->currentPlace(), 1);
    EXPECT_EQ(t->totalPlayers(), 12);
    ASSERT_EQ(t->standings().size(), 1u);
    // The payload names the tournament whose standings changed.
    EXPECT_EQ(standingsEvents, std::vector<int>{1});
    EXPECT_EQ(makeManager()->currentTournament()->lastResult().syncStatus, Result::SYNC_DONE);
}

// A 503 leaves the result pending and posts no event; a later sweep sends the same result without
// a new jump.
TEST_F(TournamentsManagerServerTest, AFailedUploadStaysPendingUntilTheSweepGetsItThrough) {
    server.reply("/api/jump", 503, "");
    auto m = makeManager();
    m->mergeTournaments(serverList({{1, 0, kNow + 1000}}));
    m->jumpStarted();
    m->jumpEnded(Result::RESULT_LANDED, 201.5, 95.5, 58);
    ASSERT_TRUE(runFramesUntil([&] { return !m->isUploadInProgress(); }));
    EXPECT_EQ(m->currentTournament()->lastResult().syncStatus, Result::SYNC_PENDING);
    EXPECT_TRUE(standingsEvents.empty());

    server.reply("/api/jump", 200, answer(1, 2, 3));
    m->syncResults();
    ASSERT_TRUE(runFramesUntil([&] { return !standingsEvents.empty(); }));
    EXPECT_EQ(m->currentTournament()->lastResult().syncStatus, Result::SYNC_DONE);
    EXPECT_EQ(m->currentTournament()->currentPlace(), 3);
    // Kept at once: the next start does not send it again.
    EXPECT_EQ(makeManager()->currentTournament()->lastResult().syncStatus, Result::SYNC_DONE);
    // Nothing is pending any more: the next sweep sends nothing.
    m->syncResults();
    // The condition is never met, so this just runs frames for 0.2 s and gives an unwanted request
    // time to show up in the count.
    runFramesUntil([] { return false; }, 0.2);
    EXPECT_EQ(server.count(), 2u);
}

TEST_F(TournamentsManagerServerTest, AnUploadRefusedForGoodIsNotSentAgainAndToldOnce) {
    struct Case {
        int status;
        bool forGood;
    };
    // The 4xx answers here are final except 408 and 429, which like the 5xx ones leave the result
    // to be sent again.
    const Case cases[] = {{409, true},  {403, true},  {404, true},  {422, true}, {400, true},
                          {408, false}, {429, false}, {500, false}, {503, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        server.reply("/api/jump", c.status, R"({"error":"no"})");
        // The server counts on through the cases, so each case measures from here.
        const size_t before = server.count();
        auto m = makeManager();
        m->mergeTournaments(serverList({{7, 0, kNow + 1000}}));
        m->jumpStarted();
        m->jumpEnded(Result::RESULT_LANDED, 201.5, 95.5, 58);
        ASSERT_TRUE(runFramesUntil([&] { return !m->isUploadInProgress(); }));
        const int expected = c.forGood ? Result::SYNC_REFUSED : Result::SYNC_PENDING;
        EXPECT_EQ(m->currentTournament()->lastResult().syncStatus, expected);
        EXPECT_EQ(makeManager()->currentTournament()->lastResult().syncStatus, expected);
        // The sweep sends only what the server may still take, in this run and the next.
        m->syncResults();
        // This manager is a temporary and is gone when the statement ends; its request still has
        // to reach the server for the count below.
        makeManager()->syncResults();
        runFramesUntil([] { return false; }, 0.3);
        // A final refusal leaves the first upload alone. Otherwise there are three requests: the
        // upload, the sweep of m and the sweep of the reloaded manager, which also finds the
        // result pending.
        EXPECT_EQ(server.count(), before + (c.forGood ? 1u : 3u));
        const std::string told = m->takeRefusalNotice();
        EXPECT_EQ(told.find("T7") != std::string::npos, c.forGood) << told;
        // Taking the notice empties it, and a reloaded manager does not build it again from the
        // stored SYNC_REFUSED.
        EXPECT_EQ(m->takeRefusalNotice(), "");
        EXPECT_EQ(makeManager()->takeRefusalNotice(), "");
        m.reset();
        // Merging keeps local results, so with the store left as it is tournament 7 would enter
        // the next case with this case's jump.
        kite::Settings::instance().setString("STORED_TOURNAMENTS", "");
    }
}

TEST_F(TournamentsManagerServerTest, TheSweepUploadsOneTournamentAfterTheOther) {
    server.reply("/api/jump", 200, "{\"standings\":[]}");
    auto m = makeManager();
    m->mergeTournaments(
        serverList({{1, 0, kNow + 1000}, {2, 1, kNow + 1000}, {3, 2, kNow + 1000}, {4, 3, kNow + 1000}}));
    // The jumps are played on the tournaments directly, past the manager, so no upload starts
    // before the sweep. Tournament 4 gets no jump and therefore no request.
    for (int id : {1, 2, 3}) {
        const Tournament pick = tournament("{\"id\":" + std::to_string(id) + ",\"title\":\"x\",\"type\":1}");
        m->setCurrentTournament(&pick);
        m->currentTournament()->jumpStarted();
        m->currentTournament()->jumpEnded(Result::RESULT_LANDED, 100, 50, 50);
    }
    m->syncResults();
    for (size_t sent = 1; sent <= 3; ++sent) {
        // The frames run here also handle the answer to the request before, which is what lets the
        // sweep move on.
        ASSERT_TRUE(runFramesUntil([&] { return server.count() >= sent; }));
        // Without a frame the answer is not handled, so the next upload must not go out.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        EXPECT_EQ(server.count(), sent);
    }
    runFramesUntil([] { return false; }, 0.2);
    const std::vector<LoopbackServer::Request> requests = server.requests();
    // A result that is still pending after its answer is not retried in the same sweep, or there
    // would be more than three.
    ASSERT_EQ(requests.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        std::string json;
        // Cuts off the five characters of "data=" in front of the Base64 text.
        ASSERT_TRUE(kite::base64Decode(requests[i].body.substr(5), json));
        EXPECT_NE(json.find("\"tournament_id\":" + std::to_string(i + 1)), std::string::npos) << json;
    }
    // The answers carried no tournament id: nothing was marked done and no event was posted.
    EXPECT_TRUE(standingsEvents.empty());
    EXPECT_FALSE(m->tournaments(true)[0]->areAllResultsSynced());
}

// The second call at the same moment is dropped, and so is the one after 14 s. The one after
// exactly 15 s goes out, so the limit itself is allowed.
TEST_F(TournamentsManagerServerTest, StandingsAreAskedForAtMostEveryFifteenSeconds) {
    server.reply("/api/standings", 200, answer(1, 4, 20));
    auto m = makeManager();
    m->mergeTournaments(serverList({{1, 0, kNow + 1000}}));
    // Refers to the manager's own object, so what the answers change is visible through it.
    const Tournament& t = *m->currentTournament();
    m->updateStandings(t);
    m->updateStandings(t);
    ASSERT_TRUE(runFramesUntil([&] { return !standingsEvents.empty(); }));
    EXPECT_EQ(t.currentPlace(), 5);
    EXPECT_EQ(t.totalPlayers(), 20);
    EXPECT_EQ(server.count(), 1u);
    kite::Clock::setVirtual(static_cast<double>(kNow + 14));
    m->updateStandings(t);
    kite::Clock::setVirtual(static_cast<double>(kNow + 15));
    m->updateStandings(t);
    ASSERT_TRUE(runFramesUntil([&] { return standingsEvents.size() == 2; }));
    EXPECT_EQ(server.count(), 2u);

    // A coming tournament has no standings yet.
    m->mergeTournaments(
        {tournament("{\"id\":2,\"title\":\"soon\",\"type\":1,\"sort\":-1,\"start\":" +
                    std::to_string(kNow + 500) + ",\"end\":" + std::to_string(kNow + 900) + "}")});
    m->updateStandings(*m->currentTournament());
    runFramesUntil([] { return false; }, 0.2);
    EXPECT_EQ(server.count(), 2u);
}

// The id in the answer decides which tournament changes, not the one that was asked about. No
// tournament has id 77, yet the event is posted with that number; an answer without an id posts
// nothing.
TEST_F(TournamentsManagerServerTest, AnswersForUnknownOrMissingIdsChangeNothing) {
    auto m = makeManager();
    m->mergeTournaments(serverList({{1, 0, kNow + 1000}}));
    for (const char* body : {R"({"standings":[{"score":1}],"total":5,"place":1,"tournament_id":77})",
                             R"({"standings":[{"score":1}],"total":5,"place":1})"}) {
        server.reply("/api/standings", 200, body);
        const size_t before = server.count();
        // 20 s is past the 15 s limit, so the question of the second round is not dropped.
        kite::Clock::advance(20);
        m->updateStandings(*m->currentTournament());
        // At this point the request has arrived, but its answer may still be on the way; the
        // frames after it give it time to be handled.
        ASSERT_TRUE(runFramesUntil([&] { return server.count() > before; }));
        runFramesUntil([] { return false; }, 0.1);
    }
    EXPECT_EQ(m->currentTournament()->totalPlayers(), 0);
    EXPECT_TRUE(m->currentTournament()->standings().empty());
    EXPECT_EQ(standingsEvents, std::vector<int>{77});
}

} // namespace
