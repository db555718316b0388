/*
 * Drives the tournament pages through the menus: a test merges tournaments built from JSON text
 * into the game's TournamentsManager, opens a page by event or directly, then taps, presses keys
 * or calls the navigation layer and reads back the labels on screen. Two pieces of state have to
 * agree along the way, the tournament selected on the navigation layer and the manager's current
 * one. Some tests point the selection at a local Tournament and clear it again before that object
 * goes away. The pages are reached as a registered player where the test needs to get past the
 * profile page.
 */
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/WebView.h"
#include "game/GameManager.h"
#include "menus/MenuFixture.h"
#include "online/JsonText.h"
#include "online/ServerConfig.h"
#include "online/SinglePageWebView.h"
#include "online/StartTournament.h"
#include "online/TournamentList.h"
#include "online/TournamentPanel.h"
#include "online/TournamentsManager.h"
#include "online/User.h"
#include "platform/GameEvents.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// 2024-10-05 12:00 UTC, the fixture's clock.
constexpr int64_t kNow = 20001LL * 86400 + 43200;

// A failed expectation here does not stop the test; the placeholder tournament is handed back so
// the caller can go on with the failure already reported.
Tournament fromJson(const std::string& json) {
    rapidjson::Document doc;
    EXPECT_TRUE(JsonText::parse(json, doc)) << json;
    std::optional<Tournament> t = Tournament::fromJson(doc);
    EXPECT_TRUE(t.has_value()) << json;
    // Moved out, not copied: copying a Tournament drops its jumps, place and player count, so a
    // copy would lose progress that was in the JSON.
    return t ? std::move(*t) : Tournament();
}

// A tournament open now unless the window is given.
std::string tournamentJson(int id, int type = 3, int64_t start = kNow - 3600, int64_t end = kNow + 86400,
                           const std::string& more = "") {
    // The extra text goes in unchanged just before the closing brace, so it has to begin with its
    // own comma, as in ,"url":"...".
    return "{\"id\":" + std::to_string(id) + ",\"title\":\"Cup " + std::to_string(id) +
           "\",\"type\":" + std::to_string(type) + ",\"sort\":" + std::to_string(id) +
           ",\"start\":" + std::to_string(start) + ",\"end\":" + std::to_string(end) + more + "}";
}

class TournamentPagesTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The pages open addresses in the browser: an opener that does nothing stands in.
        const std::string bin = dataDir + "/bin";
        std::filesystem::create_directories(bin);
        std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nexit 0\n";
        // The new file needs the execute permission, or the search through PATH would pass over
        // it.
        std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
        // Kept for TearDown. getenv may return null, which a std::string cannot be built from, so
        // an unset PATH is kept as empty text.
        path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        // The folder goes in front of the old PATH so that its xdg-open is found first, while
        // other programs are still found where they were.
        setenv("PATH", (bin + ":" + path).c_str(), 1);
        ServerConfig::clear();
        manager = game->get_tournamentsManager();
    }
    // Both the server address and PATH are global to the process, so they are put back here or
    // they would carry over into the next test.
    void TearDown() override {
        ServerConfig::clear();
        setenv("PATH", path.c_str(), 1);
        MenuFixture::TearDown();
    }

    void addTournaments(const std::vector<std::string>& jsons) {
        std::vector<Tournament> list;
        for (const std::string& j : jsons) {
            list.push_back(fromJson(j));
        }
        manager->mergeTournaments(list);
    }

    // Sets the registered state directly on the user, so no sign-up request and no server is
    // needed.
    void registerPlayer(const char* nickname = "ANA") {
        User* user = game->get_user();
        user->set_nickname(nickname);
        user->setSignupStatus(User::SIGNUP_REGISTERED);
    }

    // The titles of the rows the list shows, top first.
    std::vector<std::string> rowTitles() const {
        // Picks the titles out of all the labels by their "Cup " prefix, which rfind with position
        // 0 tests at the start of the text only. It relies on tournamentJson naming every
        // tournament that way.
        std::vector<std::string> titles;
        kite::Node* list = nav->_pageLayer->getChildByTag(TournamentList::kTag);
        for (kite::Label* label : labels(list)) {
            if (label->getString().rfind("Cup ", 0) == 0) {
                titles.push_back(label->getString());
            }
        }
        return titles;
    }

    // The menu item a label of the list lies on.
    kite::MenuItem* itemOf(const std::string& text) const {
        // The label is a child of its menu item, so the item is the label's parent. The result is
        // null both when no label has the text and when the parent is not a menu item.
        kite::Label* label = findLabel(text);
        return label != nullptr ? dynamic_cast<kite::MenuItem*>(label->getParent()) : nullptr;
    }

    int countInHud(const std::string& text) const {
        int n = 0;
        for (kite::Label* label : labels(hud.get())) {
            n += label->getString() == text;
        }
        return n;
    }

    TournamentsManager* manager = nullptr;
    std::string path;
};

TEST_F(TournamentPagesTest, TheTournamentButtonOpensTheProfileUntilThePlayerIsRegistered) {
    // The same event is posted twice in this test; only the sign-up status changes between the
    // two, and that alone decides which page opens.
    post(GameEvents::EVENT_SHOW_TOURNAMENT);
    EXPECT_EQ(page(), pageEditProfile);
    EXPECT_NE(findLabel("REGISTER PROFILE"), nullptr);
    registerPlayer();
    post(GameEvents::EVENT_SHOW_TOURNAMENT);
    EXPECT_EQ(page(), pageTournaments);
    EXPECT_NE(findLabel("TOURNAMENTS"), nullptr);
}

TEST_F(TournamentPagesTest, OpenedOnATournamentTheSplashLeadsToItChosenOnItsPage) {
    std::vector<std::string> jsons;
    // Eleven are needed so that number 8 is not on the first page: with five rows to a page it
    // lies on the second, which holds 6 to 10.
    for (int id = 1; id <= 11; ++id) {
        jsons.push_back(tournamentJson(id));
    }
    addTournaments(jsons);
    registerPlayer();
    std::vector<std::string> words = {"vorlo", "--tournament", "8", "--headless"};
    // The pointers refer to the characters held in words, so words must stay alive and unchanged
    // for as long as args is used.
    std::vector<char*> args;
    for (std::string& w : words) {
        args.push_back(w.data());
    }
    std::string error;
    ASSERT_TRUE(StartTournament::take(args, error)) << error;
    // The option and its number are taken out of the list, four words becoming two, and the
    // remaining words keep their order.
    ASSERT_EQ(args.size(), 2u);
    EXPECT_STREQ(args[1], "--headless");
    show(pageSplash, true);
    // An empty part of the splash, as a player taps it.
    tap(15, 300);
    EXPECT_EQ(page(), pageTournaments);
    ASSERT_NE(nav->_selectedTournament, nullptr);
    EXPECT_EQ(nav->_selectedTournament->id(), 8);
    EXPECT_EQ(manager->currentTournament()->id(), 8);
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Cup 6", "Cup 7", "Cup 8", "Cup 9", "Cup 10"}));
    // Once: the next visit to the splash leads to the main page again.
    EXPECT_FALSE(StartTournament::pending().has_value());
    show(pageSplash, true);
    tap(15, 300);
    EXPECT_EQ(page(), pageMain);
}

TEST(StartTournamentTest, RefusesAMissingOrBadNumber) {
    // Covers empty text, zero, a negative number, letters, digits followed by a letter, and a
    // number too large for 32 bits.
    for (const char* bad : {"", "0", "-3", "x", "12x", "99999999999"}) {
        SCOPED_TRACE(bad);
        std::vector<std::string> words = {"vorlo", "--tournament", bad};
        std::vector<char*> args;
        for (std::string& w : words) {
            args.push_back(w.data());
        }
        std::string error;
        EXPECT_FALSE(StartTournament::take(args, error));
        EXPECT_NE(error.find("--tournament"), std::string::npos);
        // A refused number must leave nothing pending, or the splash would still lead to a
        // tournament.
        EXPECT_FALSE(StartTournament::pending().has_value());
    }
    // Here the option is the last word, with no number after it at all.
    std::vector<char*> alone = {const_cast<char*>("vorlo"), const_cast<char*>("--tournament")};
    std::string error;
    EXPECT_FALSE(StartTournament::take(alone, error));
}

TEST_F(TournamentPagesTest, ElevenTournamentsTakeThreePages) {
    std::vector<std::string> jsons;
    for (int id = 1; id <= 11; ++id) {
        jsons.push_back(tournamentJson(id));
    }
    addTournaments(jsons);
    registerPlayer();
    show(pageTournaments);
    struct Step {
        // The navigation callback that turns to the step's page; null for the first step, which
        // checks the page as it was opened.
        void (NavigationLayer::*turn)(kite::MenuItem*);
        std::vector<std::string> rows;
        bool prev;
        bool next;
    };
    // Eleven tournaments make pages of 5, 5 and 1. Each step starts from the page the step before
    // it left, so the order matters: two steps forward reach "Cup 11", and one back returns to the
    // middle page, where both buttons work.
    const Step steps[] = {
        {nullptr, {"Cup 1", "Cup 2", "Cup 3", "Cup 4", "Cup 5"}, false, true},
        {&NavigationLayer::callbackNextPage, {"Cup 6", "Cup 7", "Cup 8", "Cup 9", "Cup 10"}, true, true},
        {&NavigationLayer::callbackNextPage, {"Cup 11"}, true, false},
        {&NavigationLayer::callbackPreviousPage, {"Cup 6", "Cup 7", "Cup 8", "Cup 9", "Cup 10"}, true, true},
    };
    for (const Step& s : steps) {
        if (s.turn != nullptr) {
            (nav.get()->*s.turn)(nullptr);
        }
        SCOPED_TRACE(s.rows.front());
        EXPECT_EQ(rowTitles(), s.rows);
        // The lookup goes by the whole text, so the spaces and line breaks around the words are
        // part of what has to match.
        ASSERT_NE(itemOf("   \n< PREV\n   "), nullptr);
        EXPECT_EQ(itemOf("   \n< PREV\n   ")->isEnabled(), s.prev);
        EXPECT_EQ(itemOf("   \nNEXT >\n   ")->isEnabled(), s.next);
        // A turned page selects its first tournament and makes it current.
        ASSERT_NE(nav->_selectedTournament, nullptr);
        EXPECT_EQ(nav->_selectedTournament->title(), s.rows.front());
        EXPECT_EQ(manager->currentTournament()->title(), s.rows.front());
    }
}

TEST_F(TournamentPagesTest, PickingARowSelectsItAndTheFilterListsClosedOnes) {
    // The third window ended 5000 seconds before the fixture's time, so that tournament is closed
    // and stays off the list until the filter shows closed ones.
    addTournaments({tournamentJson(1), tournamentJson(2), tournamentJson(3, 1, kNow - 9000, kNow - 5000)});
    registerPlayer();
    show(pageTournaments);
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Cup 1", "Cup 2"}));
    // The second row.
    tap(100, 0.75f * h - 0.13f * h);
    EXPECT_EQ(nav->_selectedTournament->id(), 2);
    EXPECT_EQ(manager->currentTournament()->id(), 2);
    EXPECT_NE(findLabel("Cup 2", nav->_pageLayer->getChildByTag(TournamentPanel::kTag)), nullptr);

    tap(itemOf("   \nSHOW\nCLOSED\n   ")->getPosition().x, 0.1f * h);
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Cup 1", "Cup 2", "Cup 3"}));
    EXPECT_NE(findLabel("CLOSED"), nullptr);
    EXPECT_NE(findLabel("   \nHIDE\nCLOSED\n   "), nullptr);
    // Switching the filter lays the list out anew and selects its first row, so the choice of the
    // second tournament made above is gone.
    EXPECT_EQ(nav->_selectedTournament->id(), 1);
}

TEST_F(TournamentPagesTest, PanelLinesForEachStateOfTheLastJump) {
    struct Case {
        const char* name;
        int started;
        int ended;
        bool accepted;
        int place;
        const char* position;
        const char* standingsAfter;
    };
    // Place is counted from 0 and shown from 1, so 3 appears as 4, but only once the results are
    // accepted; before that the line says PENDING. An unfinished jump counts -60 points, and two
    // landed jumps give 2 * 95.5 = 191.
    const Case cases[] = {
        {"no jumps", 0, 0, false, -99, "Your position: NO JUMPS", "Standings after jump 0"},
        {"jump under way", 1, 0, false, -99, "Your position: DNF           -60.00 pts",
         "Standings after jump 1"},
        {"upload pending", 1, 1, false, 3, "Your position: PENDING           95.50 pts",
         "Standings after jump 1"},
        {"accepted", 2, 2, true, 3, "Your position: 4            191.00 pts", "Standings after jump 2"},
        // A place of -1 counted from 1.
        {"place -1", 1, 1, true, -2, "FETCHING NEW DATA, PLEASE WAIT ...", "Standings after jump 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tournament t = fromJson(tournamentJson(1));
        for (int i = 0; i < c.started; ++i) {
            t.jumpStarted();
            // Only the first c.ended jumps are finished; with one started and none ended, the jump
            // stays under way.
            if (i < c.ended) {
                t.jumpEnded(Result::RESULT_LANDED, 200, 95.5, 50);
            }
        }
        if (c.accepted) {
            // Stands for the server's answer: the finished jumps become synced and the row becomes
            // the standings.
            t.updatePendingResults({Player(191, "ANA")});
        }
        t.setCurrentPlace(c.place);
        nav->_selectedTournament = &t;
        show(pageWhatsNew);
        // Selected once more after the page change, so that the panel drawn next shows t whatever
        // the page change left selected.
        nav->_selectedTournament = &t;
        nav->updateCurrentTournamentPanel(nav->_pageLayer.get());
        kite::Node* panel = nav->_pageLayer->getChildByTag(TournamentPanel::kTag);
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(findLabel(c.position, panel), nullptr);
        EXPECT_NE(findLabel(c.standingsAfter, panel), nullptr);
        // t ends with this round of the loop, so the layer must not keep pointing at it.
        nav->_selectedTournament = nullptr;
    }
}

TEST_F(TournamentPagesTest, TheJumpCountsForTheTournamentThePanelShows) {
    addTournaments({tournamentJson(1), tournamentJson(2)});
    registerPlayer();
    show(pageTournaments);
    tap(100, 0.75f * h - 0.13f * h);
    ASSERT_EQ(nav->_selectedTournament->id(), 2);
    // A poll's list makes its first tournament current while the panel still shows the second.
    addTournaments({tournamentJson(1)});
    ASSERT_EQ(manager->currentTournament()->id(), 1);
    // Return starts the jump from the page. The manager's current tournament has to move back to
    // the second one first, or the jump would be counted for a tournament the player is not
    // looking at.
    key(kite::Key::Return);
    EXPECT_EQ(game->get_gameMode(), 2);
    EXPECT_FALSE(shown());
    EXPECT_EQ(manager->currentTournament()->id(), 2);
}

TEST_F(TournamentPagesTest, JumpButtonFollowsTheJumpsLeftAndTheWindow) {
    struct Case {
        const char* name;
        std::string json;
        int started;
        const char* label;
        bool enabled;
    };
    // The label names the next jump, so with one of three started it reads 2/3. Both ends of the
    // window are shut: in the very second of the start the tournament is still coming, and in the
    // very second of the end it is already closed.
    const Case cases[] = {
        {"first jump", tournamentJson(1), 0, "JUMP\n1/3", true},
        {"one done", tournamentJson(1), 1, "JUMP\n2/3", true},
        {"all done", tournamentJson(1), 3, "NO MORE\nJUMPS", false},
        {"coming", tournamentJson(1, 3, kNow + 60, kNow + 600), 0, "COMING\nSOON", false},
        {"closed", tournamentJson(1, 3, kNow - 600, kNow - 60), 0, "CLOSED", false},
        {"its first second", tournamentJson(1, 3, kNow, kNow + 600), 0, "COMING\nSOON", false},
        {"its last second", tournamentJson(1, 3, kNow - 600, kNow), 0, "CLOSED", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tournament t = fromJson(c.json);
        for (int i = 0; i < c.started; ++i) {
            t.jumpStarted();
        }
        // Starts as the opposite of the expected value, so the check fails if jumpButtonText
        // leaves it untouched.
        bool enabled = !c.enabled;
        EXPECT_EQ(TournamentPanel::jumpButtonText(t, enabled), c.label);
        EXPECT_EQ(enabled, c.enabled);
    }
}

TEST_F(TournamentPagesTest, TheSponsorPictureNeedsAPictureOfThatNumber) {
    registerPlayer();
    struct Case {
        const char* sponsor;
        bool shown;
    };
    for (const Case& c : {Case{"0", false}, Case{"", false}, Case{"12a", false}, Case{"101", true}}) {
        SCOPED_TRACE(c.sponsor);
        // The id is the same in every round, so each merge changes the sponsor of the one
        // tournament instead of adding another. The last round leaves the one with a picture,
        // which the tap after the loop needs.
        addTournaments({tournamentJson(1, 3, kNow - 3600, kNow + 86400,
                                       std::string(",\"url\":\"https://sponsor.example/\",\"sponsorId\":\"") +
                                           c.sponsor + "\"")});
        show(pageTournaments);
        kite::Node* panel = nav->_pageLayer->getChildByTag(TournamentPanel::kTag);
        ASSERT_NE(panel, nullptr);
        std::vector<kite::Node::Ptr> nodes;
        panel->collect(nodes);
        int pictures = 0;
        for (const auto& n : nodes) {
            auto* sprite = dynamic_cast<kite::Sprite*>(n.get());
            // Counts sprites by the name of their frame; the null test comes first because most
            // kinds of node are not sprites.
            pictures += sprite != nullptr && sprite->getFrameName() == "sponsor_101_square.png";
        }
        EXPECT_EQ(pictures, c.shown ? 1 : 0);
    }
    // Its button opens the tournament's page.
    const float w = nav->_width;
    const float m = nav->_unit;
    const float E = 0.5f * w - m;
    // Aims just inside the right end of the panel, whose half width is E. The height comes to 0.8h
    // - 0.318h = 0.482h.
    tap(w / 2 + 0.95f * E - 10, 0.8f * h - 0.53f * 0.6f * h);
    EXPECT_EQ(game->get_sponsorUrl(), "https://sponsor.example/");
}

TEST_F(TournamentPagesTest, WebPagesGetEveryInsertedValueEncoded) {
    ASSERT_TRUE(ServerConfig::setBaseUrl("http://127.0.0.1:9/"));
    struct Case {
        const char* nickname;
        int webPage;
        int started;
        const char* address;
    };
    // Without encoding, the & and # in the second nickname would add a parameter of their own and
    // cut the address short. A letter outside ASCII is encoded byte by byte from its UTF-8 form,
    // so Ž becomes %C5%BD. The jump number j counts from 0: two started jumps give 1, and none
    // started gives 0 as well.
    const Case cases[] = {
        {"ANA", 1, 0, "http://127.0.0.1:9/web/#!/tournaments_list?u=ANA"},
        {"A&t=9#x", 1, 0, "http://127.0.0.1:9/web/#!/tournaments_list?u=A%26t%3D9%23x"},
        {"ŽAN 1", 2, 0, "http://127.0.0.1:9/web/#!/tournament_details?u=%C5%BDAN%201&t=7&j=0"},
        {"ANA", 2, 2, "http://127.0.0.1:9/web/#!/tournament_details?u=ANA&t=7&j=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        Tournament t = fromJson(tournamentJson(7));
        for (int i = 0; i < c.started; ++i) {
            t.jumpStarted();
        }
        game->get_user()->set_nickname(c.nickname);
        // The nickname, the tournament and the kind of page must be in place before show, which
        // builds the address from them.
        nav->_selectedTournament = &t;
        nav->_webPage = c.webPage;
        show(pageWebView);
        EXPECT_EQ(page(), pageWebView);
        ASSERT_FALSE(kite::WebView::loaded().empty());
        EXPECT_EQ(kite::WebView::loaded().back(), c.address);
        // Cleared because t is local to the loop body.
        nav->_selectedTournament = nullptr;
    }
}

TEST_F(TournamentPagesTest, TheInformationPageLeadsBackWhereItCameFrom) {
    registerPlayer();
    // Runs once for each page the information can be opened from, so a fixed way back would fail
    // one of the two.
    for (navigationPages from : {pageEditProfile, pageTournaments}) {
        show(from);
        post(GameEvents::EVENT_SHOW_TOURNAMENTS_INFO);
        EXPECT_EQ(page(), pageTournamentsInfo);
        EXPECT_NE(findLabel("WHAT YOU SHOULD KNOW"), nullptr);
        // The top right corner, one unit in from both edges, closes the page.
        tap(w - nav->_unit, h - nav->_unit);
        EXPECT_EQ(page(), from);
    }
}

} // namespace
