#pragma once
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "game/GameManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// Records the named events, in the order they are posted, while it lives.
class EventLog {
public:
    explicit EventLog(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            ids.push_back(kite::EventDispatcher::instance().addListener(
                name, [this](kite::CustomEvent& e) { posted.push_back(e.name); }));
        }
    }
    ~EventLog() {
        for (kite::ListenerId id : ids) {
            kite::EventDispatcher::instance().removeListener(id);
        }
    }
    size_t count(const std::string& name) const {
        size_t n = 0;
        for (const std::string& p : posted) {
            n += p == name;
        }
        return n;
    }
    std::vector<std::string> posted;

private:
    std::vector<kite::ListenerId> ids;
};

// A game manager over an empty settings store in a fresh folder, at a fixed virtual time.
class GameFixture : public ::testing::Test {
protected:
    // 2024-10-05 12:00 UTC; day number 20001.
    static constexpr long kNow = 20001L * 86400 + 43200;
    static constexpr int kToday = 20001;

    void SetUp() override {
        kite::Clock::setVirtual(kNow);
        folder = std::filesystem::temp_directory_path() /
                 ("vorlo-game-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        kite::Files::setWritableDir(folder.string());
        kite::Settings::instance().open(folder.string());
        kite::Audio::instance().clearPlayLog();
    }

    void TearDown() override {
        GameManager::end();
        kite::Settings::instance().flush();
        std::filesystem::remove_all(folder);
        kite::Clock::setReal();
    }

    GameManager* gm() { return GameManager::getInstance(); }

    // Builds the manager anew from what the store holds on disk.
    GameManager* restart() {
        GameManager::end();
        kite::Settings::instance().open(folder.string());
        return GameManager::getInstance();
    }

    std::filesystem::path folder;
};
