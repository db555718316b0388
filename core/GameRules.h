#pragma once
#include "core/CoreListener.h"
#include "core/EconomyRules.h"
#include "core/FixedStep.h"
#include "core/Jump.h"
#include "core/JumpRecord.h"
#include "core/JumpSite.h"
#include "core/Scores.h"
#include "engine/Types.h"

#include <cstdint>
#include <memory>
#include <string>

// The rules of a game and the player's progress in them: players, rounds and results, the jump on
// the current hill, energy, money, experience, the daily reward, the day scores and the clock
// check, the touches that drive a jump and the record each jump leaves.
//
// Time advances only in whole steps of Jump::kStep, whatever the frame time: `advance` runs as many
// steps as the frames' time holds and carries the rest. A touch acts at once, between two steps,
// and is recorded with the number of steps since the jump was set up, so the same record replays
// the same jump anywhere.
//
// Per-player tables are [player 0..3][round 0..9]. Reads outside those bounds give 0 (or false)
// and writes there are ignored, so a stray round index after the end of a game cannot corrupt
// memory.
class GameRules {
public:
    static constexpr int kMaxPlayers = 4;
    static constexpr int kMaxRounds = 10;
    static constexpr int kFullEnergy = EconomyRules::kFullEnergy;

    GameRules();
    GameRules(const GameRules&) = delete;
    GameRules& operator=(const GameRules&) = delete;
    virtual ~GameRules();

    /// Whoever shows the rules; null shows nothing.
    void set_listener(CoreListener* l) { listener = l; }
    CoreListener* get_listener() const { return listener; }
    void post(const char* name);
    void post(const char* name, kite::Vec2 data);

    /// Seconds since 1970 by the game's clock; the C library's clock unless a subclass knows better.
    virtual long now() const;
    /// Day number of now.
    int today() const { return Scores::timeToDays(now()); }
    /// Writes the progress; nothing here, the game's settings store does it.
    virtual void saveSettings() {}

    // Game flow.
    /// A new game: results cleared, round 0, the first player's jump.
    virtual void onGameReset();
    /// The next player or round, then a new jump.
    virtual void onNextJump();
    /// The turn passes: the next player or round, the next page announced, the day scores of a
    /// finished one-player game kept.
    void advanceTurn();
    /// Every result of the tables back to none.
    void clearResults();
    /// A classic game taken up again at that turn (the tables already hold its results): the play
    /// clock from 0, the new-jump page announced. The jump is set up by the caller.
    void resumeTurn(int round, int player);
    /// The jump goes back to the start bar with its own stream from `seed`; its record starts.
    void setUpJump(uint64_t seed);
    /// The figure sits down and the standings go: a jump is offered.
    void announceJump();
    /// The game's own stream, from which every jump takes its seed; the game seeds it once, from
    /// its clock, when it starts.
    void seedGameStream(uint64_t seed) { gameStream = Random48(seed); }
    /// 48 bits of the game's stream (two draws) for the next jump. Nothing drawn for the picture
    /// takes from that stream, so the seeds do not depend on the frame rate or the pages shown.
    uint64_t drawJumpSeed();
    /// The jump shows the tutorial (the first game, or the player asked for it).
    void requestTutorial();
    /// The hill of the next jumps.
    void set_hill(jumpSiteType_Def type);

    // Touches, in design points, origin bottom left.
    void touchBegan(kite::Vec2 at);
    void touchMoved(kite::Vec2 at);
    void touchEnded(kite::Vec2 at);
    /// Frame time in seconds: runs the whole steps it holds.
    void advance(float dt);
    /// One step of the play clock, the landing check and the jump.
    void step();
    /// The tap after a landing: the turn passes. Overridden for the reports and the save.
    virtual void prepareForNextJump();
    /// The player leaves the hill while the jump is under way (in-run, flight or landing): the jump
    /// ends there with no result and no reward, its record is closed without being handed on, and
    /// the same turn is offered again. A started jump still costs its energy. False, and nothing
    /// done, when no jump is under way.
    virtual bool abandonJump();

    // Results.
    float get_distance(int player, int round) const;
    void set_distance(int player, int round, float d);
    bool get_valid(int player, int round) const;
    void set_valid(int player, int round, bool v);
    float get_points(int player, int round) const;
    void set_points(int player, int round, float p);
    /// The value dropped to a multiple of 0.5 (an exact .5 goes down too), then clamped.
    static float round05(float value, float low, float high);
    /// Records a finished one-player game into the day history.
    void handleScores();

    // Economy.
    void addEnergyIfNeeded();
    void changeEnergy(long delta);
    void set_energy(long value);
    int getRefillPrice() const;
    bool tryToRefillEnergy();
    void add_experience(int delta);
    void add_money(int delta);
    void set_lastJumpDistance(float d);
    /// A distance that is not a finite number is ignored: it would be stored and never beaten.
    void set_maxDistance(float d);
    /// The best clean distance on a hill; the XL hill's is the personal best (`maxDistance`) that
    /// the leaderboards and the cloud know. Another hill gives 0.
    float get_hillBest(int hill) const;
    /// Sets a hill's best; a hill outside 0..4 or a distance that is not finite is ignored.
    void set_hillBest(int hill, float d);
    /// The hill of the current jump.
    jumpSiteType_Def get_hill() const { return static_cast<jumpSiteType_Def>(jumpSite->type); }

    Jump* get_jump() const { return jump.get(); }
    JumpSite* get_jumpSite() const { return jumpSite.get(); }
    Scores* get_scores() const { return scores.get(); }
    /// The record of the current jump so far (or of the last one, once it is over).
    const JumpRecord& get_record() const { return record; }
    /// Steps since the current jump was set up.
    uint32_t get_jumpSteps() const { return jumpSteps; }

    float get_time() const { return time; }
    int get_round() const { return round; }
    void set_round(int r) { round = r; }
    int get_currentPlayer() const { return currentPlayer; }
    void set_currentPlayer(int p) { currentPlayer = p; }
    int get_nrOfRounds() const { return nrOfRounds; }
    void set_nrOfRounds(int n) { nrOfRounds = n; }
    int get_nrOfPlayers() const { return nrOfPlayers; }
    /// Players of the game under way: a tournament game has one, whatever the classic page holds.
    int playersInGame() const { return gameMode == 1 || gameMode == 2 ? 1 : nrOfPlayers; }
    void set_nrOfPlayers(int n) { nrOfPlayers = n; }
    int get_gameMode() const { return gameMode; }
    void set_gameMode(int mode) { gameMode = mode; }
    const std::string& get_judgesMarks() const { return judgesMarks; }
    void set_judgesMarks(const std::string& text) { judgesMarks = text; }
    float get_lastJumpPoints() const { return lastJumpPoints; }
    void set_lastJumpPoints(float p) { lastJumpPoints = p; }
    int get_lastJumpPlayer() const { return lastJumpPlayer; }
    void set_lastJumpPlayer(int p) { lastJumpPlayer = p; }
    float get_lastestDistance() const { return latestDistance; }
    void set_latestDistance(float d) { latestDistance = d; }
    float get_lastJumpDistance() const { return lastJumpDistance; }
    int get_shareReward() const { return shareReward; }
    void set_shareReward(int money) { shareReward = money; }
    int get_lastEnergyAddedTime() const { return lastEnergyAddedTime; }
    void set_lastEnergyAddedTime(int t) { lastEnergyAddedTime = t; }
    int get_energy() const { return energy; }
    float get_maxDistance() const { return maxDistance; }
    bool get_firstGame() const { return firstGame; }
    void set_firstGame(bool on) { firstGame = on; }
    bool get_cheatingDetected() const { return cheatingDetected; }
    void set_cheatingDetected(bool on) { cheatingDetected = on; }
    bool get_nextJumpRequested() const { return nextJumpRequested; }
    bool get_touchDown() const { return touchDown; }
    int get_lastDay() const { return lastDay; }
    void set_lastDay(int day) { lastDay = day; }
    int get_experience() const { return experience; }
    int get_money() const { return money; }
    kite::Vec2 get_touchStart() const { return touchStart; }
    kite::Vec2 get_touchNow() const { return touchNow; }
    /// The steering vector; the jump reads it and decays it every step.
    kite::Vec2 get_swipe() const { return swipe; }
    void set_swipe(kite::Vec2 v) { swipe = v; }

protected:
    static bool inTable(int player, int round);
    /// The record is complete: handed to the listener once.
    void finishRecord();
    void addToRecord(JumpRecord::Kind kind, kite::Vec2 at);

    // The stored part of the progress; the settings store fills it directly, without events.
    int lastEnergyAddedTime = 0;
    int energy = kFullEnergy;
    float maxDistance = 0;
    // The bests of the hills other than XL (index 0 unused: that is `maxDistance`).
    float otherHillBests[JUMP_SITE_COUNT] = {};
    bool firstGame = true;
    int lastDay = 0;
    int experience = 0;
    int money = 100;
    int nrOfRounds = 2;
    int nrOfPlayers = 1;
    std::unique_ptr<Scores> scores;

private:
    CoreListener* listener = nullptr;
    Random48 gameStream;
    std::unique_ptr<JumpSite> jumpSite;
    std::unique_ptr<Jump> jump;
    JumpRecord record;
    bool recordOpen = false;
    uint32_t jumpSteps = 0;
    FixedStep clock;
    std::string judgesMarks;
    float lastJumpPoints = 0;
    int lastJumpPlayer = 0;
    int gameMode = 0;
    float latestDistance = 0;
    float lastJumpDistance = 0;
    int shareReward = 0;
    bool cheatingDetected = false;
    bool nextJumpRequested = false;
    bool touchDown = false;
    kite::Vec2 touchStart;
    kite::Vec2 touchNow;
    kite::Vec2 swipe;
    int round = 0;
    int currentPlayer = 0;
    float points[kMaxPlayers][kMaxRounds] = {};
    float distances[kMaxPlayers][kMaxRounds] = {};
    bool valid[kMaxPlayers][kMaxRounds] = {};
    float time = 0;
};
