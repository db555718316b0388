#include "support/GoldenImage.h"
#include "support/NavigationFixture.h"

#include "engine/Application.h"
#include "engine/MenuItemSprite.h"
#include "engine/Settings.h"
#include "menus/MenuStyle.h"
#include "menus/PlayerNameBox.h"
#include "menus/SinglePageWardrobe.h"
#include "platform/GameEvents.h"
#include "wardrobe/Mannequin.h"
#include "wardrobe/WardrobeItem.h"

#include <algorithm>
#include <filesystem>

namespace ev = GameEvents;
namespace fs = std::filesystem;

namespace {

constexpr float kW = 480;
constexpr float kH = 320;

// Where item i (0 to 7, row by row) of the grid, the page tab p (1 to 5), the player tab p (0 to 3)
// and the exit lie.
kite::Vec2 item(int i) {
    static const float kColumns[] = {0.40f, 0.56f, 0.72f, 0.88f};
    return {kColumns[i % 4] * kW, (i < 4 ? 0.66f : 0.41f) * kH};
}
kite::Vec2 pageTab(int p) {
    return {(0.4f + 0.08f * (p - 0.5f)) * kW, 0.1f * kH};
}
kite::Vec2 playerTab(int p) {
    return {(0.07f + 0.06f * p) * kW, 0.25f * kH};
}
constexpr kite::Vec2 kExit{kW - 0.08f * kH, kH - 0.08f * kH};

class WardrobePage : public NavigationFixture {
protected:
    void open(int page = 1, int player = 0) {
        game->set_wardrobePage(page);
        game->set_wardrobePlayer(player);
        post(ev::EVENT_SHOW_WARDROBE);
    }

    // The frames the mannequin shows, skis and head last.
    std::vector<std::string> mannequin() const {
        return frames(pageLayer()->getChildByTag(Mannequin::kRootTag));
    }

    bool mannequinShows(const std::string& frame) const {
        const auto names = mannequin();
        return std::find(names.begin(), names.end(), frame) != names.end();
    }

    // The item buttons of the grid, in the order they were made.
    std::vector<kite::MenuItemSprite*> itemButtons() const {
        std::vector<kite::Node::Ptr> nodes;
        pageLayer()->collect(nodes);
        std::vector<kite::MenuItemSprite*> found;
        for (const auto& node : nodes) {
            auto* button = dynamic_cast<kite::MenuItemSprite*>(node.get());
            auto* look = button != nullptr ? sprite(button->getNormalImage()) : nullptr;
            if (look != nullptr && look->getFrameName().find("_wardrobe.png") != std::string::npos) {
                found.push_back(button);
            }
        }
        return found;
    }

    std::string stored(const char* key) const { return kite::Settings::instance().getString(key, "?"); }
    int storedInt(const char* key) const { return kite::Settings::instance().getInt(key, -1); }
};

// Buying takes the money and owns the item without wearing it; a second tap wears it. Buying with
// exactly the price leaves nothing; an item priced 0 is bought for nothing; too little money
// refuses the purchase and changes nothing.
TEST_F(WardrobePage, BuyThenWear) {
    struct Case {
        const char* name;
        int money;
        int page, index, id;
        bool ownedBefore;
        bool bought;
        int moneyAfter;
        const char* message;
        kite::Color3 tintBefore;
    } cases[] = {
        {"exact money", 100, 1, 5, 68, false, true, 0, SinglePageWardrobe::kEnjoyNewItem, {128, 128, 128}},
        {"more money", 700, 4, 6, 22, false, true, 200, SinglePageWardrobe::kEnjoyNewItem, {128, 128, 128}},
        {"price 0", 40, 1, 1, 58, false, true, 40, SinglePageWardrobe::kEnjoyNewItem, {128, 128, 128}},
        {"too little",
         99,
         1,
         5,
         68,
         false,
         false,
         99,
         "NOT ENOUGH MONEY. EARN IT WITH EXPERIENCE IN ONE-PLAYER GAMES.",
         {60, 60, 60}},
        {"owned", 0, 5, 7, 5, true, false, 0, nullptr, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->add_money(c.money - game->get_money());
        game->set_shopItem(c.id, c.ownedBefore);
        open(c.page, 1);
        const int worn[] = {game->get_heads(1), game->get_dresses(1), game->get_skis(1)};
        const std::string price =
            MenuStyle::format("%i ©", getItemForTyp(static_cast<itemId_Def>(c.id)).price);
        EXPECT_EQ(sprite(itemButtons()[c.index]->getNormalImage())->getColor(), c.tintBefore);
        EXPECT_EQ(findLabel(price) != nullptr, !c.ownedBefore) << price;

        tap(item(c.index));
        EXPECT_EQ(game->get_money(), c.moneyAfter);
        EXPECT_EQ(game->get_shopItem(c.id), c.bought || c.ownedBefore);
        EXPECT_EQ(storedInt("STORED_MONEY"), c.moneyAfter) << "saved at once";
        EXPECT_EQ(stored("STORED_SHOP_ITEMS")[c.id], c.bought || c.ownedBefore ? '1' : '0');
        if (c.message != nullptr) {
            ASSERT_NE(findLabel(c.message), nullptr);
            EXPECT_EQ(findLabel(c.message)->getColor(), (kite::Color3{225, 57, 82}));
        }
        if (c.bought) {
            EXPECT_EQ(findLabel(MenuStyle::format("CREDIT: %i ©", c.moneyAfter)) != nullptr, true)
                << "the page shows the money left";
            EXPECT_EQ(sprite(itemButtons()[c.index]->getNormalImage())->getColor(),
                      (kite::Color3{255, 255, 255}));
            const int wornAfter[] = {game->get_heads(1), game->get_dresses(1), game->get_skis(1)};
            EXPECT_TRUE(std::equal(worn, worn + 3, wornAfter)) << "bought, not yet worn";
            tap(item(c.index));
        }
        if (c.bought || c.ownedBefore) {
            const WardrobeItem& it = getItemForTyp(static_cast<itemId_Def>(c.id));
            const int wornNow[] = {game->get_heads(1), game->get_dresses(1), game->get_skis(1)};
            EXPECT_EQ(wornNow[it.kind], c.id) << "worn by the second player";
            EXPECT_EQ(game->get_heads(0), 50) << "the first player keeps his";
            auto* description =
                dynamic_cast<kite::Label*>(pageLayer()->getChildByTag(SinglePageWardrobe::kTagDescription));
            ASSERT_NE(description, nullptr);
            EXPECT_EQ(description->getString(), it.description);
        }
    }
    // What the mannequin wears after the cases: the drifter head, the black skis, the pink suit with its
    // own start number.
    EXPECT_TRUE(mannequinShows("head_drifter_front_look.png"));
    EXPECT_TRUE(mannequinShows("skis_black_normal.png"));
    EXPECT_TRUE(mannequinShows("jumper_standing_label_25.png"));
    EXPECT_FALSE(mannequinShows("jumper_standing_label_2.png"));
    EXPECT_EQ(storedInt("STORED_JUMPER_2_HEAD_KESTRAN"), 58);
    EXPECT_EQ(storedInt("STORED_JUMPER_2_SKIS_KESTRAN"), 22);
    EXPECT_EQ(storedInt("STORED_JUMPER_2_DRESS_KESTRAN"), 5);
}

TEST_F(WardrobePage, TabsPickThePageAndThePlayer) {
    struct Case {
        int storedPage;
        const char* title;
        size_t items;
        const char* firstFrame;
    } cases[] = {
        {1, "HOT SHOTS", 8, "head_rookie_wardrobe.png"},
        {2, "FLYING LEGENDS", 8, "head_meteor_wardrobe.png"},
        {3, "EXHIBITION", 8, "head_mammoth_wardrobe.png"},
        {4, "JUMP SKIS", 8, "skis_green_wardrobe.png"},
        {5, "JUMP SUITS", 8, "jumper_01_wardrobe.png"},
        {0, "", 0, nullptr},
        {6, "", 0, nullptr},
        {-3, "", 0, nullptr},
    };
    for (const Case& c : cases) {
        open(c.storedPage);
        const auto buttons = itemButtons();
        ASSERT_EQ(buttons.size(), c.items) << c.storedPage;
        if (c.items > 0) {
            EXPECT_EQ(sprite(buttons[0]->getNormalImage())->getFrameName(), c.firstFrame);
        }
        EXPECT_NE(findLabel(c.title), nullptr) << c.storedPage;
        for (int p = 1; p <= 5; ++p) {
            kite::Label* number = findLabel(std::to_string(p));
            ASSERT_NE(number, nullptr);
        }
    }
    // From an empty grid a tab brings its page back; the numbers of the chosen tabs are white.
    tap(pageTab(4));
    EXPECT_EQ(game->get_wardrobePage(), 4);
    EXPECT_EQ(itemButtons().size(), 8u);
    tap(playerTab(3));
    EXPECT_EQ(game->get_wardrobePlayer(), 3);
    EXPECT_TRUE(mannequinShows("jumper_standing_label_4.png"));
    int white = 0;
    for (kite::Label* label : labels(pageLayer())) {
        if (label->getColor() == kite::Color3{255, 255, 255}) {
            EXPECT_TRUE(label->getString() == "4") << label->getString();
            ++white;
        }
    }
    EXPECT_EQ(white, 2) << "page tab 4 and player tab 4";
}

// The exit leads back where the wardrobe was opened from, however often the page was rebuilt.
TEST_F(WardrobePage, ExitReturnsToWhereItWasOpened) {
    struct Case {
        const char* openFrom;
        navigationPages from;
    } cases[] = {{ev::EVENT_SHOW_CLASSIC, pageClassic}, {ev::EVENT_SHOW_MAIN_PAGE, pageMain}};
    for (const Case& c : cases) {
        post(c.openFrom);
        game->set_wardrobePage(1);
        game->add_money(500 - game->get_money());
        game->set_shopItem(70, false);
        post(ev::EVENT_SHOW_WARDROBE);
        tap(pageTab(2));
        tap(playerTab(2));
        tap(pageTab(1));
        tap(item(6)); // buys the falcon head
        ASSERT_TRUE(game->get_shopItem(70));
        post(ev::EVENT_ICLOUD_VALUES_UPDATED);
        EXPECT_EQ(nav->_currentPage, pageWardrobe);
        tap(kExit);
        EXPECT_EQ(nav->_currentPage, c.from) << c.openFrom;
    }
}

// The field under the mannequin names the player being dressed: typed text is the name (in
// capitals, at most twelve characters), saved when the typing ends; an emptied field gives the
// default name back; leaving the page while typing keeps what was typed.
TEST_F(WardrobePage, TheNameFieldNamesThePlayerBeingDressed) {
    constexpr kite::Vec2 kField{0.16f * kW, 0.35f * kH};
    auto field = [this] {
        return static_cast<PlayerNameBox*>(pageLayer()->getChildByTag(PlayerNameBox::kTag))->editBox();
    };
    open(1, 1);
    EXPECT_EQ(field()->getText(), "PLAYER 2");
    tap(kField);
    EXPECT_EQ(field()->getText(), "");
    kite::Application::deliverText("anna-lena from oslo");
    tap({0.5f * kW, 0.95f * kH});
    EXPECT_EQ(game->get_playerName(1), "ANNA-LENA FR");
    EXPECT_EQ(stored("STORED_PLAYER_NAME_2"), "ANNA-LENA FR");
    EXPECT_EQ(field()->getText(), "ANNA-LENA FR");
    EXPECT_EQ(game->get_playerName(0), "");

    tap(playerTab(0));
    EXPECT_EQ(field()->getText(), "PLAYER 1");
    tap(playerTab(1));
    tap(kField);
    EXPECT_EQ(field()->getText(), "ANNA-LENA FR");
    for (int i = 0; i < 12; ++i) {
        kite::EventDispatcher::instance().keyPressed(kite::Key::Backspace);
    }
    tap({0.5f * kW, 0.95f * kH});
    EXPECT_EQ(game->get_playerName(1), "");
    EXPECT_EQ(stored("STORED_PLAYER_NAME_2"), "");
    EXPECT_EQ(field()->getText(), "PLAYER 2");

    tap(kField);
    kite::Application::deliverText("Ola");
    tap(kExit);
    EXPECT_EQ(nav->_currentPage, pageMain);
    EXPECT_EQ(game->get_playerName(1), "OLA");
}

// The other pages carry the heads row and the mannequin: the main and classic pages the heads of the
// chosen players, the new-jump page the figure of the player up next.
TEST_F(WardrobePage, OtherPagesShowTheHeadsAndTheMannequin) {
    post(ev::EVENT_SHOW_MAIN_PAGE);
    ASSERT_NE(pageLayer()->getChildByTag(33), nullptr);
    EXPECT_FLOAT_EQ(pageLayer()->getChildByTag(33)->getPosition().y, 0.7f * kH);
    post(ev::EVENT_SHOW_CLASSIC);
    // The players row of the classic page: choices 1 to 4 at 0.25 W +/- 0.09 W, at 0.15 H.
    tap({(0.25f + 0.09f * 0.5f) * kW, 0.15f * kH});
    ASSERT_EQ(game->get_nrOfPlayers(), 3);
    for (int p = 0; p < 4; ++p) {
        kite::Node* head = pageLayer()->getChildByTag(33 + p);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->isVisible(), p < 3) << "head " << p + 1;
        EXPECT_FLOAT_EQ(head->getPosition().y, p < 3 ? 0.58f * kH : 0);
    }
    game->set_dresses(1, 5);
    game->set_heads(1, 81);
    game->set_currentPlayer(1);
    post(ev::EVENT_SHOW_NEXT_JUMP);
    EXPECT_TRUE(mannequinShows("jumper_standing_label_25.png"));
    EXPECT_TRUE(mannequinShows("head_masked_front_look.png"));
    EXPECT_EQ(pageLayer()->getChildByTag(Mannequin::kRootTag)->getPosition(),
              kite::Vec2(0.15f * kW, 0.2f * kH));
}

// The page right after it is built, before any head glances. A pixel matches when each channel is
// within 8 of the golden one; at most 0.05 % of the pixels (442 of 1152 x 768) may miss: a price in
// the wrong colour or a tab in the wrong place changes far more.
TEST_F(WardrobePage, LooksAsDesigned) {
    const fs::path out = fs::path(VORLO_BINARY_DIR) / "test-output";
    fs::create_directories(out);
    struct Case {
        int page;
        const char* golden;
    } cases[] = {{1, "page_wardrobe_heads"}, {5, "page_wardrobe_suits"}};
    for (const Case& c : cases) {
        game->add_money(250 - game->get_money());
        game->set_dresses(2, 4);
        open(c.page, 2);
        run(1.0 / 60);
        const std::string shot = (out / (std::string(c.golden) + ".png")).string();
        ASSERT_TRUE(kite::Director::instance().saveScreenshot(shot));
        expectMatchesGolden(shot, c.golden, 8, 0.0005);
    }
}

} // namespace
