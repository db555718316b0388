#include "RealServerFixture.h"
#include "core/GameRules.h"
#include "core/JumpPlayback.h"
#include "core/JumpRecord.h"
#include "engine/Base64.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Settings.h"
#include "game/GameManager.h"
#include "game/MiscUtils.h"
#include "game/ReplayArchive.h"
#include "menus/MenuStyle.h"
#include "online/RecordBoardPanel.h"
#include "online/RecordReporter.h"
#include "online/ServerConfig.h"
#include "online/User.h"
#include "online/WebApiBrain.h"
#include "platform/GameCenterData.h"
#include "platform/GameEvents.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

// A clean classic jump on the XL hill: the start tap, the take-off tap at step `takeoff` held for 150
// steps; with the distance it flies.
std::pair<JumpRecord, float> flight(uint32_t takeoff) {
    JumpRecord r;
    r.hill = 0;
    r.energy = 4000;
    r.seed = 0x5eed;
    r.items = {{0, JumpRecord::Kind::Down, {240, 160}},
               {1, JumpRecord::Kind::Up, {240, 160}},
               {takeoff, JumpRecord::Kind::Down, {240, 160}},
               {takeoff + 150, JumpRecord::Kind::Up, {240, 160}}};
    JumpPlayback playback;
    playback.playRecord(r, 20000);
    return {r, playback.get_rules().get_jump()->get_distance()};
}

// The cells' buttons on the statistics page, in design points.
const kite::Vec2 kDistanceCell{0.10f * 480, 0.66f * 320};
const kite::Vec2 kExperienceCell{0.10f * 480, 0.51f * 320};

// The statistics page and its record boards against the real server.
class RecordBoardsTest : public RealServerFixture {
protected:
    void SetUp() override {
        RealServerFixture::SetUp();
        if (!HasFatalFailure()) {
            reporter = game->get_recordReporter();
        }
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
    void report(const User& user, std::vector<RecordValue> records) {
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

    RecordReporter* reporter = nullptr;
};

TEST_F(RecordBoardsTest, OpeningTheStatisticsReportsTheRecordsAndACellShowsItsBoard) {
    User rival;
    rival.set_id(User::generateId());
    signUp(rival, "BOJAN");
    // The longest-jump board takes a distance only with the record that flies it: the rival has the
    // longer of two jumps, the player's best clean jump is kept in the replays folder.
    auto [one, oneMetres] = flight(330);
    auto [other, otherMetres] = flight(345);
    ASSERT_NE(MiscUtils::toHundredths(oneMetres), MiscUtils::toHundredths(otherMetres));
    if (oneMetres > otherMetres) {
        std::swap(one, other);
        std::swap(oneMetres, otherMetres);
    }
    report(rival, {{GameCenterData::LONGEST_JUMP, MiscUtils::toHundredths(otherMetres),
                    kite::base64Encode(other.encode())},
                   {GameCenterData::EXPERIENCE, 90, ""}});
    signUp(*game->get_user(), "ANA");
    std::filesystem::create_directories(ReplayArchive::inDataFolder());
    ReplayArchive(ReplayArchive::inDataFolder()).keepIfBest(one, oneMetres, std::time(nullptr));
    game->set_maxDistance(oneMetres);
    game->add_experience(1234);
    const std::string mine = MenuStyle::format("%.2f m", MiscUtils::toHundredths(oneMetres) / 100.0);
    const std::string theirs = MenuStyle::format("%.2f m", MiscUtils::toHundredths(otherMetres) / 100.0);

    post(GameEvents::EVENT_SHOW_STATISTICS);
    ASSERT_TRUE(waitFor([&] { return nothingWaits(); })) << server.log();
    // The cells tell the player's place on each board, as a phone's leaderboards would.
    EXPECT_TRUE(waitFor([&] { return findLabel("POS: 1\nXP: 1234") != nullptr; })) << server.log();
    EXPECT_NE(findLabel("POS: 2\nDST: " + mine), nullptr);
    // No place on a board the player has no value on: the cell keeps the player's own record.
    EXPECT_NE(findLabel("... \n "), nullptr);
    // Laid out again (a new window size), the page keeps the places it was told and neither reports
    // nor asks again.
    const auto requests = [&](const std::string& path) {
        const std::string log = server.log();
        size_t count = 0;
        for (size_t at = log.find(path); at != std::string::npos; at = log.find(path, at + 1)) {
            ++count;
        }
        return count;
    };
    ASSERT_TRUE(waitFor([&] { return requests("/api/leaderboard") == GameCenterData::SLOT_COUNT; }))
        << server.log();
    const size_t reports = requests("/api/records");
    post(kite::Director::kResizedEvent);
    EXPECT_NE(findLabel("POS: 1\nXP: 1234"), nullptr);
    waitFor([] { return false; }, 1);
    EXPECT_EQ(requests("/api/leaderboard"), GameCenterData::SLOT_COUNT) << server.log();
    EXPECT_EQ(requests("/api/records"), reports) << server.log();
    tap(kDistanceCell.x, kDistanceCell.y);
    ASSERT_NE(panel(), nullptr);
    ASSERT_TRUE(waitFor([&] { return findLabel(mine, panel()) != nullptr; })) << server.log();
    EXPECT_NE(findLabel("DISTANCE", panel()), nullptr);
    EXPECT_NE(findLabel("TOP 2 OUT OF 2", panel()), nullptr);
    // The player's own row is marked; the rival leads.
    EXPECT_EQ(panelTexts(MenuStyle::kMidGrey), (std::vector<std::string>{"1.", "BOJAN", theirs}));
    EXPECT_EQ(panelTexts(MenuStyle::kGreen), (std::vector<std::string>{"DISTANCE", "2.", "ANA", mine}));

    // A tap anywhere closes the board and opens nothing beneath it.
    tap(kExperienceCell.x, kExperienceCell.y);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(page(), pageStatistics);
    tap(kExperienceCell.x, kExperienceCell.y);
    ASSERT_TRUE(waitFor([&] { return findLabel("1234 XP", panel()) != nullptr; }));
    EXPECT_EQ(panelTexts(MenuStyle::kGreen),
              (std::vector<std::string>{"EXPERIENCE", "1.", "ANA", "1234 XP"}));
}

TEST_F(RecordBoardsTest, ThePageLaidOutAgainAsksOnWhereTheServerStoppedAnswering) {
    signUp(*game->get_user(), "ANA");
    report(*game->get_user(), {{GameCenterData::EXPERIENCE, 90, ""}});
    server.stop();
    post(GameEvents::EVENT_SHOW_STATISTICS);
    waitFor([] { return false; }, 1);
    EXPECT_EQ(findLabel("POS: 1\nXP: 90"), nullptr);
    ASSERT_TRUE(server.start()) << server.log();
    post(kite::Director::kResizedEvent);
    EXPECT_TRUE(waitFor([&] { return findLabel("POS: 1\nXP: 90") != nullptr; })) << server.log();
}

TEST_F(RecordBoardsTest, AValueReachedWhileTheServerIsDownWaitsAcrossStartsUntilItIsTaken) {
    signUp(*game->get_user(), "ANA");
    server.stop();
    // Experience is reported at every next jump, a longest jump with its record; a stored score no
    // game allows is a damaged store.
    const auto [jump, metres] = flight(330);
    const int hundredths = MiscUtils::toHundredths(metres);
    reporter->note(GameCenterData::EXPERIENCE, 700);
    reporter->note(GameCenterData::LONGEST_JUMP, hundredths, kite::base64Encode(jump.encode()));
    reporter->note(GameCenterData::BEST_SINGLE_JUMP, 99999999);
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
    EXPECT_EQ(nextStart.waiting(GameCenterData::LONGEST_JUMP), hundredths);
    EXPECT_EQ(nextStart.waiting(GameCenterData::BEST_SINGLE_JUMP), 99999999);

    ASSERT_TRUE(server.start()) << server.log();
    nextStart.send();
    ASSERT_TRUE(waitFor([&] {
        return !nextStart.waiting(GameCenterData::LONGEST_JUMP) &&
               !nextStart.waiting(GameCenterData::EXPERIENCE) &&
               !nextStart.waiting(GameCenterData::BEST_SINGLE_JUMP);
    })) << server.log();
    // The value the server refuses is dropped; the ones beside it in the same report are taken, the
    // longest jump with the record kept with it across the start.
    BoardAnswer experience = board(GameCenterData::EXPERIENCE);
    ASSERT_TRUE(experience.ok);
    EXPECT_EQ(experience.place, 0);
    EXPECT_EQ(experience.value, 700);
    EXPECT_EQ(board(GameCenterData::LONGEST_JUMP).value, hundredths);
    EXPECT_EQ(board(GameCenterData::BEST_SINGLE_JUMP).total, 0);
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
