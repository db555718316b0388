#pragma once
#include "engine/EventDispatcher.h"
#include "engine/Types.h"
#include "game/EconomyRules.h"
#include "online/Banner.h"

#include <memory>
#include <string>
#include <vector>

namespace kite {
class Sprite;
}

struct ICloudValues;
class GameLayer;
class GameManagerICloudDelegate;
class Jump;
class JumpSite;
class Jumper;
class Scores;
class ScoreLayer;
class TournamentsManager;
class User;

// The state of the current game and of the player's progress, and the one place where it changes:
// players, rounds and results, the jump, the hill and the figure, the stored settings, the score
// history, energy, money and experience, sounds and sponsor boards, touch state and the play clock.
//
// Per-player tables are [player 0..3][round 0..9]. Reads outside those bounds give 0 (or false)
// and writes there are ignored, so a stray round index after the end of a game cannot corrupt
// memory.
//
// `dresses` only ever holds suit ids that have an outfit: loadSettings replaces any other stored
// value by that player's default suit, so dressing the figure never fails on stored data.
class GameManager {
public:
    static constexpr int kMaxPlayers = 4;
    static constexpr int kMaxRounds = 10;
    static constexpr int kShopItemCount = 128;
    static constexpr int kFullEnergy = EconomyRules::kFullEnergy;

    /// The one manager, created and fully constructed on the first call.
    static GameManager* getInstance();
    /// Destroys the instance (tests; the game never calls it).
    static void end();

    virtual ~GameManager();
    virtual void loadSettings();
    /// Writes every stored value and flushes the store; safe at any time, also during shutdown.
    virtual void saveSettings();
    virtual void gameStart();
    virtual void onGameReset();
    virtual void onTouchBegan(kite::CustomEvent& event);
    virtual void onTouchMoved(kite::CustomEvent& event);
    virtual void onTouchEnded(kite::CustomEvent& event);
    virtual Jumper* get_jumper() const { return jumper.get(); }
    virtual JumpSite* get_jumpSite() const { return jumpSite.get(); }
    virtual Jump* get_jump() const { return jump.get(); }
    virtual GameLayer* get_gameLayer() const { return gameLayer; }
    virtual void onTick(float dt);
    /// A distance that is not a finite number is ignored: it would be stored and never beaten.
    virtual void set_maxDistance(float d);
    virtual float get_lastestDistance() const { return latestDistance; }
    virtual void set_latestDistance(float d) { latestDistance = d; }
    virtual void set_gameLayer(GameLayer* layer) { gameLayer = layer; }
    virtual int get_round() const { return round; }
    virtual void set_round(int r) { round = r; }
    virtual float get_time() const { return time; }
    virtual float get_distance(int player, int round) const;
    virtual void set_distance(int player, int round, float d);
    virtual bool get_valid(int player, int round) const;
    virtual void set_valid(int player, int round, bool v);
    virtual float get_points(int player, int round) const;
    virtual void set_points(int player, int round, float p);
    /// The value dropped to a multiple of 0.5 (an exact .5 goes down too), then clamped.
    virtual float round05(float value, float low, float high);
    virtual void onNextJump();
    /// Plays an effect at pitch 1 with a random stereo position; the last argument has no effect.
    virtual unsigned playSound(const char* file, bool loop, float gain, float unused);
    virtual void playBackgroundMusic(const char* file, bool loop);
    virtual void stopSound(unsigned id);
    virtual void initSounds();
    virtual void playRandomAmbientSound();
    virtual void playRandomAirSound(float gain, float unused);
    virtual void playRandomFailSound(float gain);
    virtual void playRandomOkSound(float gain);
    virtual void playRandomAmbientCheerSound();

    // Game flow.
    /// Creates the hill (type 0), the figure and the jump, then resets the jump.
    void gameManagerInit();
    /// The tap after a landing: leaderboard reports, the next jump, a save.
    void prepareForNextJump();
    /// One standings row per player; order -1 sorts by total, highest first.
    std::vector<Jumper> getJumpers(int order);
    /// Standings order: the higher total first.
    static bool sortJumpersDesc(const Jumper& a, const Jumper& b);
    void set_enableReplays(bool on);

    // Scoring.
    /// Records a finished one-player game into the day history and reports it.
    void handleScores();

    // Settings.
    void stringToShopItems(const std::string& text);
    std::string shopItemsToString() const;
    /// Merges the values of the cloud store, when it has any.
    void iCloudValuesUpdated();
    /// The merge itself (GameManagerSettings::mergeCloud).
    void applyCloudValues(const ICloudValues& cloud);

    // Economy.
    void addEnergyIfNeeded();
    void changeEnergy(long delta);
    void set_energy(long value);
    int getRefillPrice() const;
    bool tryToRefillEnergy();
    void add_experience(int delta);
    void add_money(int delta);
    void set_lastJumpDistance(float d);

    // Sponsors.
    /// Puts random sponsor logos on the game scene's ramp and arena boards.
    void updateSponsor();

    // Plain accessors.
    const std::string& get_lastVersion() const { return lastVersion; }
    const std::string& get_judgesMarks() const { return judgesMarks; }
    void set_judgesMarks(const std::string& text) { judgesMarks = text; }
    float get_lastJumpPoints() const { return lastJumpPoints; }
    void set_lastJumpPoints(float p) { lastJumpPoints = p; }
    int get_lastJumpPlayer() const { return lastJumpPlayer; }
    void set_lastJumpPlayer(int p) { lastJumpPlayer = p; }
    int get_gameMode() const { return gameMode; }
    void set_gameMode(int mode) { gameMode = mode; }
    float get_uiScale() const { return uiScale; }
    void set_uiScale(float s) { uiScale = s; }
    ScoreLayer* get_scoreLayer() const { return scoreLayer; }
    void set_scoreLayer(ScoreLayer* layer) { scoreLayer = layer; }
    int get_lastEnergyAddedTime() const { return lastEnergyAddedTime; }
    void set_lastEnergyAddedTime(int t) { lastEnergyAddedTime = t; }
    int get_energy() const { return energy; }
    float get_maxDistance() const { return maxDistance; }
    bool get_firstGame() const { return firstGame; }
    void set_firstGame(bool on) { firstGame = on; }
    bool get_cheatingDetected() const { return cheatingDetected; }
    void set_cheatingDetected(bool on) { cheatingDetected = on; }
    bool get_soundEnabled() const { return soundEnabled; }
    void set_soundEnabled(bool on) { soundEnabled = on; }
    bool get_enableReplays() const { return enableReplays; }
    bool get_reached200() const { return reached200; }
    void set_reached200(bool on) { reached200 = on; }
    bool get_recording() const { return recording; }
    void set_recording(bool on) { recording = on; }
    float get_recordingStartTime() const { return recordingStartTime; }
    void set_recordingStartTime(float t) { recordingStartTime = t; }
    bool get_nextJumpRequested() const { return nextJumpRequested; }
    bool get_touchDown() const { return touchDown; }
    bool get_secretMenuUnlocked() const { return secretMenuUnlocked; }
    void set_secretMenuUnlocked(bool on) { secretMenuUnlocked = on; }
    int get_nrOfRounds() const { return nrOfRounds; }
    void set_nrOfRounds(int n) { nrOfRounds = n; }
    int get_nrOfPlayers() const { return nrOfPlayers; }
    void set_nrOfPlayers(int n) { nrOfPlayers = n; }
    int get_wardrobePage() const { return wardrobePage; }
    void set_wardrobePage(int page) { wardrobePage = page; }
    int get_wardrobePlayer() const { return wardrobePlayer; }
    void set_wardrobePlayer(int player) { wardrobePlayer = player; }
    /// Worn items of a player 0..3 (item ids); another index reads player 0.
    int get_heads(int player) const { return heads[playerSlot(player)]; }
    void set_heads(int player, int id) { heads[playerSlot(player)] = id; }
    int get_dresses(int player) const { return dresses[playerSlot(player)]; }
    void set_dresses(int player, int id) { dresses[playerSlot(player)] = id; }
    int get_skis(int player) const { return skis[playerSlot(player)]; }
    void set_skis(int player, int id) { skis[playerSlot(player)] = id; }
    float get_lastJumpDistance() const { return lastJumpDistance; }
    int get_shareReward() const { return shareReward; }
    void set_shareReward(int money) { shareReward = money; }
    TournamentsManager* get_tournamentsManager() const { return tournamentsManager.get(); }
    User* get_user() const { return user.get(); }
    const std::vector<Banner>& get_banners() const { return banners; }
    const std::string& get_sponsorUrl() const { return sponsorUrl; }
    void set_sponsorUrl(const std::string& url) { sponsorUrl = url; }
    kite::Vec2 get_touchStart() const { return touchStart; }
    kite::Vec2 get_touchNow() const { return touchNow; }
    /// The steering vector; the jump reads it and decays it every frame.
    kite::Vec2 get_swipe() const { return swipe; }
    void set_swipe(kite::Vec2 v) { swipe = v; }
    int get_lastDay() const { return lastDay; }
    void set_lastDay(int day) { lastDay = day; }
    int get_experience() const { return experience; }
    int get_money() const { return money; }
    int get_currentPlayer() const { return currentPlayer; }
    void set_currentPlayer(int p) { currentPlayer = p; }
    /// Whether the item with that id is owned; ids outside 0..127 are never owned.
    bool get_shopItem(int id) const;
    void set_shopItem(int id, bool owned);
    Scores* get_scores() const { return scores.get(); }

protected:
    GameManager();

private:
    // Reads and writes the stored members directly, as loading must not post change events.
    friend class GameManagerSettings;

    static int playerSlot(int player) { return player >= 0 && player < kMaxPlayers ? player : 0; }
    static bool inTable(int player, int round);
    void registerListeners();
    void fillSponsorBoard(kite::Sprite* board, int bannerPosition, int logos, const char* logLine);

    std::string lastVersion;
    std::string judgesMarks;
    float lastJumpPoints = 0;
    int lastJumpPlayer = 0;
    int gameMode = 0;
    float uiScale = 1.2f;
    GameLayer* gameLayer = nullptr;
    std::unique_ptr<Jump> jump;
    std::unique_ptr<JumpSite> jumpSite;
    std::unique_ptr<Jumper> jumper;
    ScoreLayer* scoreLayer = nullptr;
    int lastEnergyAddedTime = 0;
    int energy = kFullEnergy;
    float latestDistance = 0;
    float maxDistance = 0;
    bool firstGame = true;
    bool cheatingDetected = false;
    bool soundEnabled = true;
    bool enableReplays = true;
    bool reached200 = false;
    bool recording = false;
    float recordingStartTime = 0;
    bool nextJumpRequested = false;
    bool touchDown = false;
    bool secretMenuUnlocked = false;
    int nrOfRounds = 2;
    int nrOfPlayers = 1;
    int wardrobePage = 1;
    int wardrobePlayer = 0;
    int heads[kMaxPlayers] = {50, 58, 59, 60};
    int dresses[kMaxPlayers] = {1, 2, 3, 4};
    int skis[kMaxPlayers] = {21, 23, 21, 29};
    float lastJumpDistance = 0;
    int shareReward = 0;
    std::unique_ptr<TournamentsManager> tournamentsManager;
    std::unique_ptr<User> user;
    std::vector<Banner> banners;
    std::string sponsorUrl;
    kite::Vec2 touchStart;
    kite::Vec2 touchNow;
    kite::Vec2 swipe;
    int lastDay = 0;
    int experience = 0;
    int money = 100;
    int round = 0;
    int currentPlayer = 0;
    float points[kMaxPlayers][kMaxRounds] = {};
    float distances[kMaxPlayers][kMaxRounds] = {};
    bool valid[kMaxPlayers][kMaxRounds] = {};
    bool shopItems[kShopItemCount] = {};
    float time = 0;
    std::unique_ptr<Scores> scores;
    std::unique_ptr<GameManagerICloudDelegate> iCloudDelegate;

    std::vector<kite::ListenerId> listeners;
};
