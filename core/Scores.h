#pragma once
#include <map>
#include <string>

class GameRules;

// The best score of each day for each game length (1, 2, 5 and 10 rounds; any other length counts
// as 1), kept as text in the settings store and checked against the clock: a day after the last
// reward day, or a day in the future, means the device clock was turned back.
class Scores {
public:
    /// Score of a day that has none.
    static constexpr float kNoScore = -1000000;

    /// `owner` is the manager being constructed or running; it is never looked up as the singleton.
    explicit Scores(GameRules* owner) : _owner(owner) {}

    /// Day number (whole days since 1970 UTC) of the given seconds.
    static int timeToDays(long seconds);
    /// Day number of the given seconds, or of the owner's now for 0.
    int dayOf(long seconds) const;
    std::map<int, float>& getScoresMap(int length);
    float getScore(int length, int day) const;
    /// Keeps the score if it is the best of its day; 0 (and the penalty) when the clock went back,
    /// else 1.
    int addScore(int length, long seconds, float score);
    /// The penalty for a clock turned back: 10000 experience, the map emptied, a save.
    void resetScoresAtCheating(std::map<int, float>& map);
    /// "%d:%f;" for each day of the last eleven, in day order.
    std::string scoresToString(int length) const;
    /// Replaces the history of a length from its text; malformed pieces and future days are dropped.
    void stringToScores(int length, const std::string& text);
    /// Sum of today's and the four previous days' scores; a day without one adds 0.
    float getConsecutiveDaysPoints(int length) const;
    /// The best day's score kept for a length; kNoScore when none is kept.
    float bestScore(int length) const;
    /// The best sum of five consecutive days among the days kept (a day without a score adds 0);
    /// kNoScore when none is kept.
    float bestFiveDays(int length) const;

private:
    static int slot(int length);

    GameRules* _owner;
    std::map<int, float> _maps[4];
};
