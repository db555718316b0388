/*
 * Checks the HUD's notifications: the wording of the texts, their timing on the screen, and the
 * events and start-up findings that raise them. A notification is a text and a band, both placed
 * in the scene itself, so the tests look there and not below the HUD. Events go in through post(),
 * run() moves the fades on, and the labels and bands are then read back. The last two tests end
 * the manager that the fixture made and start another over prepared settings.
 */
#include "HudFixture.h"

#include "engine/Director.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "hud/HudStyle.h"
#include "hud/NotificationCenter.h"
#include "platform/GameEvents.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace ev = GameEvents;

TEST(NotificationTexts, DailyRewardNeedsAWholeDayAndAWholePoint) {
    struct Case {
        float days;
        float points;
        const char* text;
    };
    // Under one day or without points the text is empty. Points lose their fraction, so 499.9
    // reads +499, and 2.9 days pay the same single bonus as one day.
    const Case cases[] = {
        {0, 50, ""},
        {3, 0, ""},
        {0.9f, 1000, ""},
        {1, 1000, "CONGRATULATIONS, DAILY BONUS: +1000XP !!!\nHINT: JUMP EVERY DAY FOR MAXIMUM REWARD."},
        {2.9f, 499.9f, "CONGRATULATIONS, DAILY BONUS: +499XP !!!\nHINT: JUMP EVERY DAY FOR MAXIMUM REWARD."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NotificationCenter::dailyRewardText(c.days, c.points), c.text)
            << c.days << ", " << c.points;
    }
    EXPECT_EQ(NotificationCenter::cheatingPenaltyText(), "CHEATING PENALTY: -5000 XP.");
}

class NotificationHud : public HudFixture {
protected:
    // The band sprites the scene holds at the band's draw order.
    std::vector<kite::Node*> bands() const {
        std::vector<kite::Node*> found;
        for (const auto& child : scene->getChildren()) {
            // Draw order alone marks a band, so another child added to the scene at this order
            // would be counted as well.
            if (child->getDrawOrder() == NotificationCenter::kBandOrder) {
                found.push_back(child.get());
            }
        }
        return found;
    }
};

TEST_F(NotificationHud, TextFadesInAfterOneSecondStaysThreeAndIsGoneAfterFive) {
    hud->showNotification("HELLO", 0.5f);
    kite::Label* text = findLabel("HELLO");
    ASSERT_NE(text, nullptr);
    // Above the menu pages: a child of the scene, not of the HUD.
    EXPECT_EQ(text->getParent(), scene.get());
    EXPECT_EQ(text->getDrawOrder(), NotificationCenter::kTextOrder);
    EXPECT_EQ(text->getColor(), HudStyle::kRed);
    // The second argument of showNotification() is a share of the height: 0.5 of 320 points is
    // 160.
    EXPECT_EQ(text->getPosition(), kite::Vec2(0.5f * kite::Director::instance().getVisibleSize().width, 160));
    ASSERT_EQ(bands().size(), 1u);
    EXPECT_EQ(bands()[0]->getScaleX(), 20);
    // The runs add up: 0.95 s is still dark, 1.55 s fully shown, 4.45 s still shown, 4.85 s
    // without the band and 5.05 s without the text.
    run(0.95);
    EXPECT_EQ(text->getOpacity(), 0);
    EXPECT_EQ(bands()[0]->getOpacity(), 0);
    run(0.6);
    EXPECT_EQ(text->getOpacity(), 255);
    // The band stops at 200 of 255, so the scene stays faintly visible behind the text.
    EXPECT_EQ(bands()[0]->getOpacity(), 200);
    run(2.9);
    EXPECT_EQ(text->getOpacity(), 255);
    run(0.4);
    EXPECT_TRUE(bands().empty());
    EXPECT_NE(findLabel("HELLO"), nullptr);
    run(0.2);
    // The label has been removed by now, so it is searched for again instead of being read through
    // the old pointer.
    EXPECT_EQ(findLabel("HELLO"), nullptr);
}

TEST_F(NotificationHud, ListenersShowTheirTextsTogether) {
    // The payload is a pair: days first, then points.
    float reward[2] = {1, 1000};
    post(ev::EVENT_DAILY_EXPERIENCE_REWARD, reward);
    post(ev::EVENT_ITEM_UNLOCKED);
    post(ev::EVENT_CHEATING_PENALTY);
    struct Expected {
        const char* text;
        float height;
    };
    const Expected expected[] = {
        {"CONGRATULATIONS, DAILY BONUS: +1000XP !!!\nHINT: JUMP EVERY DAY FOR MAXIMUM REWARD.", 0.6f},
        {"WELL DONE, NEW ITEM AVAILABLE !!!\nCHECK THE WARDROBE ...", 0.4f},
        {"CHEATING PENALTY: -5000 XP.", 0.9f},
    };
    // Two seconds lie between the end of the fade in and the start of the fade out, so the three
    // texts are fully shown together.
    run(2);
    for (const Expected& e : expected) {
        kite::Label* label = findLabel(e.text);
        ASSERT_NE(label, nullptr) << e.text;
        EXPECT_NEAR(label->getPosition().y, e.height * 320, 0.01) << e.text;
        EXPECT_EQ(label->getOpacity(), 255) << e.text;
    }
    EXPECT_EQ(bands().size(), 3u);
}

TEST_F(NotificationHud, DailyRewardWithoutAWholeDayShowsNothing) {
    float reward[2] = {0, 50};
    post(ev::EVENT_DAILY_EXPERIENCE_REWARD, reward);
    post(ev::EVENT_DAILY_EXPERIENCE_REWARD, nullptr);
    // No frame has to run first, because a band joins the scene as soon as its notification is
    // shown.
    EXPECT_TRUE(bands().empty());
}

TEST_F(NotificationHud, WhatTheStartFoundIsToldOnceTheHudIsThere) {
    // A start over a folder where "settings.dat" is a folder and the backup holds a future score.
    GameManager::end();
    const std::string folder = dataDir + "/second/";
    // This also creates the parent folder "second", which the rename below needs.
    std::filesystem::create_directories(folder + "settings.dat");
    {
        kite::Settings backup;
        backup.open(dataDir + "/backup");
        // 99999 lies far beyond day 20001, where the fixture's virtual clock stands.
        backup.setString("STORED_SCORES_1", "99999:120.0;");
        ASSERT_TRUE(backup.flush());
    }
    std::filesystem::rename(dataDir + "/backup/settings.dat", folder + "settings.bak");
    kite::Settings::instance().open(folder);
    game = GameManager::getInstance();
    game->gameManagerInit();
    // Handing over the HUD is what releases the messages kept since the start.
    game->set_scoreLayer(hud.get());
    run(2);
    std::string told;
    for (kite::Label* label : labels()) {
        // Joining the texts lets a failed check print everything that was on the screen.
        told += label->getString() + "|";
    }
    EXPECT_NE(told.find(folder), std::string::npos) << told;
    EXPECT_NE(told.find("A SCORE DATED IN THE FUTURE WAS DROPPED."), std::string::npos) << told;
    // Once: a second HUD hears nothing of it.
    run(6);
    game->set_scoreLayer(hud.get());
    run(2);
    for (kite::Label* label : labels()) {
        EXPECT_EQ(label->getString().find(folder), std::string::npos);
        EXPECT_EQ(label->getString().find("FUTURE"), std::string::npos);
    }
}

TEST_F(NotificationHud, ADamagedSavedGameIsToldOnceTheHudIsThere) {
    GameManager::end();
    // The last field is not a number. The string is stored between the end of one manager and the
    // start of the next, which reads it.
    kite::Settings::instance().setString("STORED_GAME_IN_PROGRESS", "1;0;2;2;0;1;77.2;oops");
    game = GameManager::getInstance();
    game->gameManagerInit();
    EXPECT_FALSE(game->get_hasSavedGame());
    game->set_scoreLayer(hud.get());
    run(2);
    std::string told;
    for (kite::Label* label : labels()) {
        told += label->getString() + "|";
    }
    EXPECT_NE(told.find("THE SAVED GAME WAS DAMAGED AND IS DROPPED."), std::string::npos) << told;
}
