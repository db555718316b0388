/*
 * Keeps one map from day to best score for each of four game lengths, converts them to and from
 * text, and sums them over five-day stretches. The owner supplies the time and the last reward
 * day, and receives the penalties. Adding a score compares days with the last reward day, while
 * reading text compares them with today.
 */
#include "core/Scores.h"

#include "core/CoreEvents.h"
#include "core/GameRules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

int Scores::slot(int length) {
    switch (length) {
    case 2:
        return 1;
    case 5:
        return 2;
    case 10:
        return 3;
    default:
        return 0;
    }
}

int Scores::timeToDays(long seconds) {
    return static_cast<int>(seconds / 86400);
}

int Scores::dayOf(long seconds) const {
    return timeToDays(seconds == 0 ? _owner->now() : seconds);
}

std::map<int, float>& Scores::getScoresMap(int length) {
    return _maps[slot(length)];
}

float Scores::getScore(int length, int day) const {
    const std::map<int, float>& map = _maps[slot(length)];
    auto it = map.find(day);
    return it == map.end() ? kNoScore : it->second;
}

int Scores::addScore(int length, long seconds, float score) {
    const int day = dayOf(seconds);
    const int last = _owner->get_lastDay();
    std::map<int, float>& map = getScoresMap(length);
    // The map is sorted, so rbegin is its latest day. With last at 100, a score for day 99 or a
    // kept entry for day 101 brings the penalty. The owner therefore has to move its last day
    // forward before the next score is added.
    if (day < last || (!map.empty() && map.rbegin()->first > last)) {
        resetScoresAtCheating(map);
        return 0;
    }
    // A day without a score reads as kNoScore, so a negative first score is kept too.
    if (score > getScore(length, day)) {
        map[day] = score;
    }
    return 1;
}

void Scores::resetScoresAtCheating(std::map<int, float>& map) {
    _owner->add_experience(-5000);
    _owner->add_experience(-5000);
    _owner->post(GameEvents::EVENT_CHEATING_PENALTY);
    map.clear();
    // Today becomes the last reward day, so later scores of today are accepted. The save comes
    // last to follow both changes.
    _owner->set_lastDay(dayOf(0));
    _owner->saveSettings();
}

std::string Scores::scoresToString(int length) const {
    const int today = dayOf(0);
    std::string text;
    // The longest piece has 60 characters: 11 for the day, 47 for the largest negative float and
    // two separators.
    char piece[64];
    for (const auto& [day, score] : _maps[slot(length)]) {
        if (day >= today - 10 && day <= today) {
            std::snprintf(piece, sizeof piece, "%d:%f;", day, score);
            text += piece;
        }
    }
    return text;
}

void Scores::stringToScores(int length, const std::string& text) {
    std::map<int, float>& map = getScoresMap(length);
    map.clear();
    const int today = dayOf(0);
    size_t start = 0;
    // A closing semicolon leaves an empty last piece, which sscanf rejects.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string piece = text.substr(start, end - start);
        start = end + 1;
        long dayRead = 0;
        float score = 0;
        // A score that is not a finite number would poison every sum it enters, and a day beyond
        // the int range would wrap into another: both are as malformed as a piece without numbers.
        if (std::sscanf(piece.c_str(), "%ld:%f", &dayRead, &score) != 2 || !std::isfinite(score) ||
            dayRead < INT_MIN || dayRead > INT_MAX) {
            continue;
        }
        const int day = static_cast<int>(dayRead);
        if (day > today) {
            _owner->post(GameEvents::EVENT_CHEATING_PENALTY);
            _owner->set_cheatingDetected(true);
            continue;
        }
        // emplace keeps the first entry of a repeated day: "5:10;5:20" leaves 10.
        map.emplace(day, score);
    }
}

float Scores::getConsecutiveDaysPoints(int length) const {
    const int today = dayOf(0);
    float sum = 0;
    for (int d = today; d > today - 5; --d) {
        const float score = getScore(length, d);
        // Just above kNoScore, so the mark for a missing day stays out of the sum.
        if (score >= -999999) {
            sum += score;
        }
    }
    return sum;
}

float Scores::bestScore(int length) const {
    float best = kNoScore;
    for (const auto& [day, score] : _maps[slot(length)]) {
        best = std::max(best, score);
    }
    return best;
}

float Scores::bestFiveDays(int length) const {
    const std::map<int, float>& map = _maps[slot(length)];
    float best = kNoScore;
    // Every stretch of five days that ends on a day with a score.
    for (const auto& [last, ignored] : map) {
        float sum = 0;
        // Scores 10, 20, 30 on days 1, 3, 6 give sums 10, 30 and 50; the last covers days 2 to 6.
        for (auto it = map.lower_bound(last - 4); it != map.end() && it->first <= last; ++it) {
            sum += it->second;
        }
        best = std::max(best, sum);
    }
    return best;
}
