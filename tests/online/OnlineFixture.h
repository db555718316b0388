#pragma once
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "online/JsonText.h"
#include "online/ServerConfig.h"
#include "online/Tournament.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

// A fresh settings store in its own folder, the game's clock at a fixed time in Central European
// time (a POSIX rule, so no time-zone files are needed), and no server configured.
class OnlineFixture : public ::testing::Test {
protected:
    // 2024-10-05 12:00:00 UTC, a Saturday.
    static constexpr int64_t kNow = 1728129600;

    void SetUp() override {
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
        kite::Clock::setVirtual(static_cast<double>(kNow));
        folder = std::filesystem::temp_directory_path() /
                 ("vorlo-online-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        kite::Files::setWritableDir(folder.string());
        kite::Settings::instance().open(folder.string());
        ServerConfig::clear();
    }

    void TearDown() override {
        // Answers still on their way belong to this test only.
        for (int i = 0; i < 3; ++i) {
            kite::Director::instance().step(0);
        }
        ServerConfig::clear();
        kite::Settings::instance().flush();
        std::filesystem::remove_all(folder);
        kite::Clock::setReal();
    }

    // Runs frames until `done` holds or the time is up; whether it holds.
    static bool runFramesUntil(const std::function<bool()>& done, double seconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            kite::Director::instance().step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // A tournament read from a JSON text (the text must hold one that is accepted).
    static Tournament tournament(const std::string& json) {
        rapidjson::Document doc;
        EXPECT_TRUE(JsonText::parse(json, doc)) << json;
        std::optional<Tournament> t = Tournament::fromJson(doc);
        EXPECT_TRUE(t.has_value()) << json;
        return t ? std::move(*t) : Tournament();
    }

    // Seconds since the epoch of a local calendar time.
    static int64_t localTime(int year, int month, int day, int hour = 12, int minute = 0) {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&tm));
    }

    std::filesystem::path folder;
};
