// A whole hot-seat game of the real program, headless: 4 players over 2 rounds, played by an input
// script from the splash page through the main and classic pages and eight jumps to the final
// standings, which must list the players in the order of their points in the results table.
#include "app/AppDelegate.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "game/GameManager.h"
#include "menus/NavigationLayer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr int kPlayers = 4;
constexpr int kRounds = 2;
// Frames from one new-jump page to the next: the tap to continue, the start, the in-run, the
// flight and the landing, with room to spare before the tap that moves on.
constexpr int kJumpFrames = 900;
constexpr int kFirstJump = 60;

std::string tap(int frame, float x, float y) {
    char item[64];
    std::snprintf(item, sizeof item, "%d:down:%.1f:%.1f %d:up ", frame, x, y, frame + 1);
    return item;
}

// Splash, "SINGLE & HOT SEAT", 4 players, 2 rounds, "JUMP"; then each jump with its own take-off
// and landing moments, so that the players' points differ.
std::string script() {
    std::string s =
        tap(10, 240, 160) + tap(20, 240, 198) + tap(30, 184.8f, 48) + tap(35, 338.4f, 48) + tap(40, 240, 160);
    for (int k = 0; k < kPlayers * kRounds; ++k) {
        const int base = kFirstJump + k * kJumpFrames;
        const int takeoff = base + 30 + 339 + k;
        s += tap(base, 100, 250);
        s += tap(base + 30, 240, 160);
        s += std::to_string(takeoff) + ":down:240:160 " + std::to_string(takeoff + 9) +
             ":move:240:" + std::to_string(170 + 5 * k) + " " + std::to_string(takeoff + 120 + 10 * k) +
             ":up ";
        s += tap(base + kJumpFrames - 20, 240, 160);
    }
    return s;
}

// A final standings row: the name, then the total and each round's distance over its points.
struct Row {
    std::string name;
    std::vector<std::string> figures;
};
} // namespace

TEST(WholeGameTest, FourPlayersTwoRoundsFromTheSplashToTheFinalStandings) {
    const fs::path dataDir = fs::path(VORLO_BINARY_DIR) / "test-output" / "WholeGame";
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    kite::RunOptions options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.assetDir = VORLO_ASSET_DIR;
    options.clock = 1766448000;
    options.input = script();
    options.frames = kFirstJump + kPlayers * kRounds * kJumpFrames + 60;

    float points[kPlayers][kRounds] = {};
    float distances[kPlayers][kRounds] = {};
    int round = -1;
    bool final = false;
    std::vector<Row> rows;
    const int hook = kite::Application::addExitHook([&] {
        GameManager* game = GameManager::getInstance();
        round = game->get_round();
        for (int p = 0; p < kPlayers; ++p) {
            for (int r = 0; r < kRounds; ++r) {
                points[p][r] = game->get_points(p, r);
                distances[p][r] = game->get_distance(p, r);
            }
        }
        NavigationLayer* nav = nullptr;
        for (const auto& child : kite::Director::instance().getRunningScene()->getChildren()) {
            nav = nav != nullptr ? nav : dynamic_cast<NavigationLayer*>(child.get());
        }
        ASSERT_NE(nav, nullptr);
        std::vector<kite::Node::Ptr> nodes;
        nav->_pageLayer->collect(nodes);
        for (const auto& node : nodes) {
            auto* label = dynamic_cast<kite::Label*>(node.get());
            if (label == nullptr) {
                continue;
            }
            final = final || label->getString() == "FINAL STANDINGS";
            if (label->getString().rfind("PLAYER ", 0) == 0) {
                rows.push_back({label->getString(), {}});
            } else if (!rows.empty() && rows.back().figures.size() < 1 + kRounds) {
                rows.back().figures.push_back(label->getString());
            }
        }
    });
    AppDelegate app;
    ASSERT_EQ(kite::Application::instance().run(app, options), 0);
    kite::Application::removeExitHook(hook);

    EXPECT_TRUE(final);
    EXPECT_EQ(round, kRounds);
    for (int p = 0; p < kPlayers; ++p) {
        for (int r = 0; r < kRounds; ++r) {
            EXPECT_GT(distances[p][r], 0) << "player " << p + 1 << " round " << r + 1 << " did not jump";
        }
    }
    ASSERT_EQ(rows.size(), static_cast<size_t>(kPlayers));
    float previous = 1e9f;
    for (const Row& row : rows) {
        int player = 0;
        ASSERT_EQ(std::sscanf(row.name.c_str(), "PLAYER %d", &player), 1);
        ASSERT_GE(player, 1);
        ASSERT_LE(player, kPlayers);
        const float total = points[player - 1][0] + points[player - 1][1];
        char text[64];
        std::snprintf(text, sizeof text, "%2.1f", total);
        std::vector<std::string> expected = {text};
        for (int r = 0; r < kRounds; ++r) {
            std::snprintf(text, sizeof text, "%.1f\n%.1f", distances[player - 1][r], points[player - 1][r]);
            expected.push_back(text);
        }
        EXPECT_EQ(row.figures, expected) << row.name;
        EXPECT_LE(total, previous) << row.name << " is listed below a lower total";
        previous = total;
    }
    GameManager::end();
    kite::EventDispatcher::instance().reset();
}
