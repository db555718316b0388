#include "RealServerFixture.h"
#include "core/CountedSeed.h"
#include "core/Jump.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Settings.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "online/InputField.h"
#include "online/ServerConfig.h"
#include "online/SinglePageEditProfile.h"
#include "online/TournamentPanel.h"
#include "online/TournamentsManager.h"
#include "online/User.h"
#include "online/WebApiBrain.h"
#include "platform/GameEvents.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <thread>

namespace {

// Sign-up, counted jumps and restored profiles against the real server, with one open tournament.
class EndToEndTest : public RealServerFixture {
protected:
    void prepareServer() override {
        ASSERT_FALSE(server
                         .admin({"tournament", "add", "--title", "Loop Cup", "--type", "3", "--start",
                                 "now-1h", "--end", "now+1d", "--sponsor", "101"})
                         .empty());
    }
    void SetUp() override {
        RealServerFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Nothing here looks at pictures: a small view keeps the thousands of frames of the jumps quick.
        kite::Director::instance().setView(kite::View::createHeadless(96, 64));
        manager = game->get_tournamentsManager();
        // The poll the navigation layer makes when it is created brings the tournament.
        ASSERT_TRUE(waitFor([&] { return !manager->tournaments(true).empty(); })) << server.log();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            run(1.0 / 60);
        }
    }

    void registerOnThePage(const char* nickname) {
        post(GameEvents::EVENT_SHOW_TOURNAMENT);
        ASSERT_EQ(page(), pageEditProfile);
        const std::pair<int, const char*> fields[] = {{SinglePageEditProfile::kFirstNameTag, "ANA"},
                                                      {SinglePageEditProfile::kLastNameTag, "NOVAK"},
                                                      {SinglePageEditProfile::kEmailTag, "ANA@KRANJ.SI"},
                                                      {SinglePageEditProfile::kNicknameTag, nickname}};
        for (auto [tag, text] : fields) {
            dynamic_cast<InputField*>(nav->_pageLayer->getChildByTag(tag))->setText(text);
        }
        auto* country = nav->_pageLayer->getChildByTag(SinglePageEditProfile::kCountryTag);
        static_cast<kite::EditBox*>(country->getChildByTag(InputField::kEditBoxTag))->setText("SLOVENIA");
        nav->callbackSubmitSignup(nullptr);
    }

    // A counted jump from the panel's button through the game's own jump: the start tap, the take-off
    // tap held through the flight with an upward swipe, the release, the touchdown.
    void playCountedJump() {
        nav->callbackForReal(nullptr);
        ASSERT_FALSE(shown());
        tap(240, 160);
        frames(341);
        kite::EventDispatcher::instance().touchBegan({240, 160});
        frames(9);
        kite::EventDispatcher::instance().touchMoved({240, 190});
        frames(140);
        kite::EventDispatcher::instance().touchEnded({240, 190});
        const Jump* jump = game->get_jump();
        for (int i = 0; i < 600 && jump->get_phase() < 4; ++i) {
            frames(1);
        }
        ASSERT_GE(jump->get_phase(), 4);
    }

    int countOnScreen(const std::string& text) const {
        int n = 0;
        for (kite::Label* label : labels(scene.get())) {
            n += label->getString() == text;
        }
        return n;
    }

    TournamentsManager* manager = nullptr;
};

TEST_F(EndToEndTest, RegisterJumpThreeTimesAndSeeTheStandings) {
    registerOnThePage("ANA");
    ASSERT_TRUE(waitFor([&] { return page() == pageTournaments; })) << server.log();
    ASSERT_NE(nav->_selectedTournament, nullptr);
    EXPECT_EQ(nav->_selectedTournament->title(), "Loop Cup");
    EXPECT_NE(findLabel("JUMP\n1/3"), nullptr);
    EXPECT_TRUE(game->get_user()->isRegistered());

    float total = 0;
    for (int jump = 1; jump <= 3; ++jump) {
        SCOPED_TRACE(jump);
        playCountedJump();
        const float points = game->get_points(0, game->get_round());
        total += points;
        Tournament* t = manager->currentTournament();
        EXPECT_FLOAT_EQ(t->currentScore(), total);
        // A counted jump's seed is the tournament's, the jump's and the player's secret's.
        EXPECT_EQ(game->get_lastRecord().mode, 2);
        EXPECT_EQ(game->get_lastRecord().seed,
                  CountedSeed::of(game->get_user()->get_id(), t->id(), jump - 1));
        // The upload after the touchdown is answered with the standings.
        ASSERT_TRUE(waitFor([&] { return !manager->isUploadInProgress(); })) << server.log();
        EXPECT_EQ(t->lastResult().syncStatus, Result::SYNC_DONE) << server.log();
        EXPECT_EQ(t->currentPlace(), 1);
        EXPECT_EQ(t->totalPlayers(), 1);
        // The tap after the landing leads back to the tournaments page.
        tap(240, 160);
        ASSERT_EQ(page(), pageTournaments);
    }
    kite::Node* panel = nav->_pageLayer->getChildByTag(TournamentPanel::kTag);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(findLabel(MenuStyle::format("Your position: 1            %5.2f pts", total), panel), nullptr);
    EXPECT_NE(findLabel("ANA", panel), nullptr);
    EXPECT_NE(findLabel(MenuStyle::format("%5.2f pts", total), panel), nullptr);
    EXPECT_NE(findLabel("TOP 1 OUT OF 1", panel), nullptr);
    EXPECT_NE(findLabel("NO MORE\nJUMPS", panel), nullptr);
    EXPECT_EQ(countOnScreen("Standings after jump 3"), 1);
}

TEST_F(EndToEndTest, AResultMadeWhileTheServerIsDownIsTakenByTheSweepLater) {
    registerOnThePage("BOR");
    ASSERT_TRUE(waitFor([&] { return page() == pageTournaments; })) << server.log();
    server.stop();
    // A counted jump of the game's own, whose record the server plays again once it is back.
    playCountedJump();
    const float points = game->get_points(0, game->get_round());
    ASSERT_TRUE(waitFor([&] { return !manager->isUploadInProgress(); }));
    // The tap after the landing: back on the tournaments page, where the sweep runs.
    tap(240, 160);
    Tournament* t = manager->currentTournament();
    EXPECT_EQ(t->lastResult().syncStatus, Result::SYNC_PENDING);
    // It is stored as pending too.
    EXPECT_NE(kite::Settings::instance().getString("STORED_TOURNAMENTS").find("\"syncStatus\":0"),
              std::string::npos);

    ASSERT_TRUE(server.start()) << server.log();
    // The navigation layer's 20 s sweep.
    nav->syncResults(20);
    ASSERT_TRUE(waitFor([&] { return t->lastResult().syncStatus == Result::SYNC_DONE; })) << server.log();
    EXPECT_EQ(t->currentPlace(), 1);
    ASSERT_EQ(t->standings().size(), 1u);
    EXPECT_EQ(t->standings()[0].username(), "BOR");
    EXPECT_FLOAT_EQ(t->standings()[0].score(), points);
}

TEST_F(EndToEndTest, AProfileThatPlayedOnAnotherDeviceGoesOnAtTheNextJumpAndItsScoreAddsUp) {
    registerOnThePage("EVA");
    ASSERT_TRUE(waitFor([&] { return page() == pageTournaments; })) << server.log();
    playCountedJump();
    const float first = game->get_points(0, game->get_round());
    ASSERT_TRUE(waitFor([&] { return !manager->isUploadInProgress(); })) << server.log();
    tap(240, 160);
    ASSERT_EQ(page(), pageTournaments);

    // The same profile where it never played: the tournament as the server describes it, no jump used.
    Tournament* t = manager->currentTournament();
    *t = Tournament(*t);
    ASSERT_EQ(t->numberOfJumpsLeft(), 3);
    // Standings are asked for at most every 15 s: the request comes a little later.
    kite::Clock::setVirtual(static_cast<double>(kite::Clock::now() + 20));
    manager->updateStandings(*t);
    kite::Clock::setReal();
    ASSERT_TRUE(waitFor([&] { return t->numberOfJumpsLeft() == 2; })) << server.log();
    EXPECT_FLOAT_EQ(t->currentScore(), first);

    // The next jump is the second, and the server, which adds its points to the stored score, takes it.
    playCountedJump();
    const float second = game->get_points(0, game->get_round());
    EXPECT_EQ(game->get_lastRecord().seed, CountedSeed::of(game->get_user()->get_id(), t->id(), 1));
    ASSERT_TRUE(waitFor([&] { return !manager->isUploadInProgress(); })) << server.log();
    EXPECT_EQ(t->lastResult().syncStatus, Result::SYNC_DONE) << server.log();
    EXPECT_FLOAT_EQ(t->currentScore(), first + second);
    ASSERT_EQ(t->standings().size(), 1u);
    EXPECT_FLOAT_EQ(t->standings()[0].score(), first + second);
}

TEST_F(EndToEndTest, ANicknameTakenByAnotherPlayerIsRefused) {
    registerOnThePage("CENE");
    ASSERT_TRUE(waitFor([&] { return page() == pageTournaments; })) << server.log();
    // Another player on another device: another id, the same nickname in other letters' case.
    User* user = game->get_user();
    user->set_id(User::generateId());
    user->setSignupStatus(User::SIGNUP_NONE);
    registerOnThePage("cene");
    ASSERT_TRUE(waitFor([&] { return countOnScreen("Username already taken") == 1; })) << server.log();
    EXPECT_EQ(user->get__signupStatus(), User::SIGNUP_FAILED);
    EXPECT_EQ(page(), pageEditProfile);
}

TEST_F(EndToEndTest, AServiceCodeRestoresTheProfileOnASecondDevice) {
    registerOnThePage("DAN");
    ASSERT_TRUE(waitFor([&] { return page() == pageTournaments; })) << server.log();
    const std::string id = game->get_user()->get_id();
    // The code is the last line the command prints.
    std::string code = server.admin({"service-code", "DAN"});
    code.erase(code.find_last_not_of("\n") + 1);
    code = code.substr(code.find_last_of('\n') + 1);
    ASSERT_EQ(code.size(), 19u) << code;

    // The second device: the game itself in a data folder of its own, in real time. Splash, the
    // credits' service button, the code typed into the field, "PROCESS", then a while for the answer.
    const std::string second = server.folder() + "/second";
    const std::string input = "10:down:240:160 11:up 20:down:454:294 21:up 30:down:240:32 31:up "
                              "40:down:240:244 41:up 42:text:" +
                              code + " 50:down:240:192 51:up";
    const std::string command = std::string(VORLO_BINARY_DIR) + "/vorlo --headless --realtime --frames 240 " +
                                "--data-dir " + second + " --server " + server.baseUrl() + " --input '" +
                                input + "' > " + server.folder() + "/second.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    kite::Settings& store = kite::Settings::instance();
    ASSERT_TRUE(store.open(second));
    EXPECT_EQ(store.getString("STORED_PROFILE_ID"), id);
    EXPECT_EQ(store.getString("STORED_PROFILE_NICKNAME"), "DAN");
    EXPECT_EQ(store.getString("STORED_PROFILE_COUNTRY"), "SLOVENIA");
    EXPECT_EQ(store.getInt("STORED_PROFILE_LOGIN_STATUS"), User::SIGNUP_REGISTERED);
    store.open(dataDir);
}

} // namespace
