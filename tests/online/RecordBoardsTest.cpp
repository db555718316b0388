#include "GameServer.h"
#include "app/GameEvents.h"
#include "engine/Clock.h"
#include "engine/Settings.h"
#include "game/GameManager.h"
#include "menus/MenuFixture.h"
#include "menus/MenuStyle.h"
#include "online/RecordBoardPanel.h"
#include "online/RecordReporter.h"
#include "online/ServerConfig.h"
#include "online/User.h"
#include "online/WebApiBrain.h"
#include "platform/GameCenterData.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

// The cells' buttons on the statistics page, in design points.
const kite::Vec2 kDistanceCell{0.10f * 480, 0.66f * 320};
const kite::Vec2 kExperienceCell{0.10f * 480, 0.51f * 320};

// The statistics page of the game as the launcher builds it, against the real vorlo-server on a
// loopback port with a fresh SQLite file.
class RecordBoardsTest : public MenuFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start()) << server.log();
        ASSERT_TRUE(ServerConfig::setBaseUrl(server.baseUrl()));
        MenuFixture::SetUp();
        kite::Clock::setReal();
        reporter = game->get_recordReporter();
    }
    void TearDown() override {
        MenuFixture::TearDown();
        ServerConfig::clear();
    }

    bool waitFor(const std::function<bool()>& done, double seconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            run(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Registers the profile on the server as the profile page does.
    void signUp(User& user, const std::string& nickname) {
        user.set_firstName("ANA");
        user.set_lastName("NOVAK");
        user.set_email(nickname + "@KRANJ.SI");
        user.set_nickname(nickname);
        user.set_countryId("SLOVENIA");
        long code = 0;
        WebApiBrain::getInstance()->signUp(user, [&](long c, const std::string&) { code = c; });
        ASSERT_TRUE(waitFor([&] { return code != 0; })) << server.log();
        ASSERT_EQ(code, 200);
        user.setSignupStatus(User::SIGNUP_REGISTERED);
    }
    // Another player's report, straight through the client.
    void report(const User& user, std::vector<std::pair<int, int>> records) {
        long code = 0;
        WebApiBrain::getInstance()->reportRecords(user, records, [&](long c) { code = c; });
        ASSERT_TRUE(waitFor([&] { return code != 0; })) << server.log();
        ASSERT_EQ(code, 200);
    }
    BoardAnswer board(int slot) {
        BoardAnswer answer;
        answer.code = 0;
        WebApiBrain::getInstance()->leaderboard(slot, game->get_user()->get_id(),
                                                [&](const BoardAnswer& a) { answer = a; });
        EXPECT_TRUE(waitFor([&] { return answer.code != 0; }));
        return answer;
    }
    bool nothingWaits() const {
        for (int slot = 0; slot < RecordReporter::kBoards; ++slot) {
            if (reporter->waiting(slot)) {
                return false;
            }
        }
        return true;
    }
    kite::Node* panel() const { return nav->_pageLayer->getChildByTag(RecordBoardPanel::kTag); }
    // The texts of the panel's labels in that colour, in drawing order.
    std::vector<std::string> panelTexts(kite::Color3 color) const {
        std::vector<std::string> out;
        for (kite::Label* label : labels(panel())) {
            if (label->getColor() == color) {
                out.push_back(label->getString());
            }
        }
        return out;
    }

    GameServer server;
    RecordReporter* reporter = nullptr;
};

TEST_F(RecordBoardsTest, OpeningTheStatisticsReportsTheRecordsAndACellShowsItsBoard) {
    User rival;
    rival.set_id(User::generateId());
    signUp(rival, "BOJAN");
    report(rival, {{GameCenterData::LONGEST_JUMP, 15000}, {GameCenterData::EXPERIENCE, 90}});
    signUp(*game->get_user(), "ANA");
    game->set_maxDistance(147.8f);
    game->add_experience(1234);

    post(GameEvents::EVENT_SHOW_STATISTICS);
    ASSERT_TRUE(waitFor([&] { return nothingWaits(); })) << server.log();
    // The cells tell the player's place on each board, as a phone's leaderboards would.
    EXPECT_TRUE(waitFor([&] { return findLabel("POS: 1\nXP: 1234") != nullptr; })) << server.log();
    EXPECT_NE(findLabel("POS: 2\nDST: 147.80 m"), nullptr);
    // No place on a board the player has no value on: the cell keeps the player's own record.
    EXPECT_NE(findLabel("... \n "), nullptr);
    tap(kDistanceCell.x, kDistanceCell.y);
    ASSERT_NE(panel(), nullptr);
    ASSERT_TRUE(waitFor([&] { return findLabel("147.80 m", panel()) != nullptr; })) << server.log();
    EXPECT_NE(findLabel("DISTANCE", panel()), nullptr);
    EXPECT_NE(findLabel("TOP 2 OUT OF 2", panel()), nullptr);
    // The player's own row is marked; the rival leads.
    EXPECT_EQ(panelTexts(MenuStyle::kMidGrey), (std::vector<std::string>{"1.", "BOJAN", "150.00 m"}));
    EXPECT_EQ(panelTexts(MenuStyle::kGreen), (std::vector<std::string>{"DISTANCE", "2.", "ANA", "147.80 m"}));

    // A tap anywhere closes the board and opens nothing beneath it.
    tap(kExperienceCell.x, kExperienceCell.y);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(page(), pageStatistics);
    tap(kExperienceCell.x, kExperienceCell.y);
    ASSERT_TRUE(waitFor([&] { return findLabel("1234 XP", panel()) != nullptr; }));
    EXPECT_EQ(panelTexts(MenuStyle::kGreen),
              (std::vector<std::string>{"EXPERIENCE", "1.", "ANA", "1234 XP"}));
}

TEST_F(RecordBoardsTest, AValueReachedWhileTheServerIsDownWaitsAcrossStartsUntilItIsTaken) {
    signUp(*game->get_user(), "ANA");
    server.stop();
    // Experience is reported at every next jump; a stored distance no hill allows is a damaged store.
    reporter->note(GameCenterData::EXPERIENCE, 700);
    reporter->note(GameCenterData::LONGEST_JUMP, 99999999);
    run(0.1);
    run(0.1);
    EXPECT_EQ(reporter->waiting(GameCenterData::EXPERIENCE), 700);
    // A lower value never replaces a waiting one.
    reporter->note(GameCenterData::EXPERIENCE, 650);
    EXPECT_EQ(reporter->waiting(GameCenterData::EXPERIENCE), 700);

    // The next start of the game finds them in the saved progress.
    kite::Settings::instance().flush();
    RecordReporter nextStart;
    nextStart.setUser(game->get_user());
    EXPECT_EQ(nextStart.waiting(GameCenterData::EXPERIENCE), 700);
    EXPECT_EQ(nextStart.waiting(GameCenterData::LONGEST_JUMP), 99999999);

    ASSERT_TRUE(server.start()) << server.log();
    nextStart.send();
    ASSERT_TRUE(waitFor([&] {
        return !nextStart.waiting(GameCenterData::LONGEST_JUMP) &&
               !nextStart.waiting(GameCenterData::EXPERIENCE);
    })) << server.log();
    // The value the server refuses is dropped; the one beside it in the same report is taken.
    BoardAnswer experience = board(GameCenterData::EXPERIENCE);
    ASSERT_TRUE(experience.ok);
    EXPECT_EQ(experience.place, 0);
    EXPECT_EQ(experience.value, 700);
    EXPECT_EQ(board(GameCenterData::LONGEST_JUMP).total, 0);
}

TEST_F(RecordBoardsTest, ABoardSaysPlainlyWhyItCannotShowWhatTheServerHas) {
    // Not registered: the board without a place, and what would put the player on it.
    post(GameEvents::EVENT_SHOW_STATISTICS);
    tap(kDistanceCell.x, kDistanceCell.y);
    ASSERT_TRUE(waitFor([&] { return findLabel("NOBODY IS ON THIS BOARD YET.", panel()) != nullptr; }));
    EXPECT_NE(findLabel("REGISTER A PROFILE (TOURNAMENTS)\nTO BE ON THE BOARD.", panel()), nullptr);
    tap(kDistanceCell.x, kDistanceCell.y);

    server.stop();
    tap(kDistanceCell.x, kDistanceCell.y);
    ASSERT_TRUE(waitFor([&] {
        return findLabel("NO CONNECTION TO THE GAME SERVER.\nTHE BOARD CANNOT BE SHOWN NOW.", panel()) !=
               nullptr;
    }));
    tap(kDistanceCell.x, kDistanceCell.y);

    ServerConfig::clear();
    tap(kDistanceCell.x, kDistanceCell.y);
    EXPECT_NE(findLabel("NO CONNECTION TO THE GAME SERVER.\nTHE BOARD CANNOT BE SHOWN NOW.", panel()),
              nullptr);
}

} // namespace
