#pragma once
#include "core/CoreListener.h"
#include "core/GameRules.h"
#include "engine/EventDispatcher.h"
#include "engine/Types.h"
#include "game/Banner.h"
#include "game/GameParts.h"
#include "game/SavedGame.h"
#include "game/SoundVolumes.h"
#include "game/StandingsRow.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kite {
class Sprite;
}

struct ICloudValues;
class GameLayer;
class GameManagerICloudDelegate;
class InstantReplay;
class ScoreLayer;

// The game as the player sees it: the rules (GameRules) with their progress kept in the settings
// store, the figure, the game layer and the HUD that show them, sounds, sponsor boards, the online
// services and the platform's. It hears the rules through CoreListener and passes their events on
// to the game's event dispatcher under the same names; it tells the rules only the touches and the
// frames' time. Every jump's record is written to replays/last.replay in the data folder. What
// shows the game and the online services are built above it and reached through JumpView and
// OnlineServices (GameParts); the layers it is handed are only passed on to them.
//
// Put together with its parts, `dresses` only ever holds suit ids that have an outfit: loadSettings
// replaces any other stored value by that player's default suit, so dressing the figure never fails
// on stored data. The rules alone show no figure to dress.
class GameManager : public GameRules, private CoreListener {
public:
    static constexpr int kShopItemCount = 128;

    /// The one manager, created and fully constructed on the first call.
    static GameManager* getInstance();
    /// What the managers made from now on are put together with (not owned; null: the rules alone).
    static void set_parts(GameParts* parts);
    /// Destroys the instance (tests; the game never calls it).
    static void end();

    ~GameManager() override;
    virtual void loadSettings();
    /// Writes every stored value and flushes the store; safe at any time, also during shutdown.
    void saveSettings() override;
    /// The game is leaving (QUIT, a closed window, a stop signal, the phone's back key): saves now,
    /// where a phone may never run the exit hooks, and the end of this run does not save again.
    void saveForExit();
    /// The game's wall clock (virtual in headless runs), at most INT_MAX.
    long now() const override;
    virtual void gameStart();
    void onGameReset() override;
    void onNextJump() override;
    virtual void onTouchBegan(kite::CustomEvent& event);
    virtual void onTouchMoved(kite::CustomEvent& event);
    virtual void onTouchEnded(kite::CustomEvent& event);
    virtual Jumper* get_jumper() const { return presenter ? presenter->get_jumper() : nullptr; }
    virtual GameLayer* get_gameLayer() const { return gameLayer; }
    /// One frame: the rules' steps that its time holds, then the picture follows them. During a
    /// replay the rules go on unseen (what they say is told when it ends) and the replay's jump is
    /// shown instead.
    virtual void onTick(float dt);

    // Replays.
    /// Plays the last jump's record over the scene; false if there is none or one is playing.
    /// `returnEvent` (a page's show event, or null) brings the page back when the replay ends.
    bool startReplay(const char* returnEvent = nullptr);
    /// Plays `record`; with `loop` it starts again whenever it ends (a record opened to watch).
    bool startReplay(const JumpRecord& record, const char* returnEvent, bool loop);
    /// Ends the replay and shows the game as it was.
    void endReplay();
    bool isReplaying() const { return replay != nullptr; }
    /// A record opened to watch, played again and again.
    bool get_replayLoops() const { return replay != nullptr && replayLoop; }
    /// Whether a jump has left a record to replay.
    bool get_hasReplay() const { return hasLastRecord; }
    /// Slow motion of the replay while the finger (or Space) is held.
    void set_replaySlow(bool on);
    /// The jump the picture shows: the replay's while one plays, else the game's.
    const Jump* shownJump() const;
    virtual void set_gameLayer(GameLayer* layer) { gameLayer = layer; }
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
    /// Creates the figure and what shows the jump, then resets the jump.
    void gameManagerInit();
    /// Whether a classic game of two or more turns is under way (kept between runs).
    bool get_hasSavedGame() const { return savedGame.has_value(); }
    /// Takes the game under way up again at its turn, with its set-up and results, and announces
    /// that turn's new-jump page; false if there is none.
    bool continueSavedGame();
    /// The tap after a landing: leaderboard reports, the next jump, a save.
    void prepareForNextJump() override;
    /// Leaving the hill mid-jump: the rules drop the jump, the hill is drawn afresh, progress saved.
    bool abandonJump() override;
    /// Draws the hill of the jump set up, from the start bar, on the game layer if there is one.
    void redrawHill();
    /// One standings row per player; order -1 sorts by total, highest first.
    std::vector<StandingsRow> getJumpers(int order);
    /// Standings order: the higher total first.
    static bool sortJumpersDesc(const StandingsRow& a, const StandingsRow& b);
    void set_enableReplays(bool on);

    // Settings.
    void stringToShopItems(const std::string& text);
    std::string shopItemsToString() const;
    /// Merges the values of the cloud store, when it has any.
    void iCloudValuesUpdated();
    /// The merge itself (GameManagerSettings::mergeCloud).
    void applyCloudValues(const ICloudValues& cloud);

    // Sponsors.
    /// Puts random sponsor logos on the game scene's ramp and arena boards.
    void updateSponsor();

    // Plain accessors.
    const std::string& get_lastVersion() const { return lastVersion; }
    float get_uiScale() const { return uiScale; }
    void set_uiScale(float s) { uiScale = s; }
    ScoreLayer* get_scoreLayer() const { return scoreLayer; }
    /// The HUD; once there, it shows what the player was to be told while the game started.
    void set_scoreLayer(ScoreLayer* layer);
    /// The effects and music volumes (saved with the settings).
    SoundVolumes& get_volumes() { return volumes; }
    const SoundVolumes& get_volumes() const { return volumes; }
    bool get_soundEnabled() const { return soundEnabled; }
    void set_soundEnabled(bool on) { soundEnabled = on; }
    bool get_enableReplays() const { return enableReplays; }
    bool get_reached200() const { return reached200; }
    void set_reached200(bool on) { reached200 = on; }
    bool get_recording() const { return recording; }
    void set_recording(bool on) { recording = on; }
    float get_recordingStartTime() const { return recordingStartTime; }
    void set_recordingStartTime(float t) { recordingStartTime = t; }
    bool get_secretMenuUnlocked() const { return secretMenuUnlocked; }
    void set_secretMenuUnlocked(bool on) { secretMenuUnlocked = on; }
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
    TournamentsManager* get_tournamentsManager() const {
        return online ? online->get_tournamentsManager() : nullptr;
    }
    /// The online services, when the game was put together with them.
    OnlineServices* get_online() const { return online.get(); }
    User* get_user() const { return online ? online->get_user() : nullptr; }
    /// What the player reached, on its way to the game server's record boards (desktop only).
    RecordReporter* get_recordReporter() const { return online ? online->get_recordReporter() : nullptr; }
    const std::vector<Banner>& get_banners() const { return banners; }
    const std::string& get_sponsorUrl() const { return sponsorUrl; }
    void set_sponsorUrl(const std::string& url) { sponsorUrl = url; }
    /// The hill classic games are played on (tournaments always jump on XL).
    jumpSiteType_Def get_classicHill() const { return classicHill; }
    /// A type outside 0..4 is ignored.
    void set_classicHill(int hill);
    /// The name a hot-seat player 0..3 typed ("" when none); another index reads player 0.
    const std::string& get_playerName(int player) const { return playerNames[playerSlot(player)]; }
    /// Keeps the name as PlayerName::clean leaves it.
    void set_playerName(int player, const std::string& name);
    /// What the pages and the HUD call the player: the name, else "PLAYER n".
    std::string shownName(int player) const;
    /// Whether the item with that id is owned; ids outside 0..127 are never owned.
    bool get_shopItem(int id) const;
    void set_shopItem(int id, bool owned);
    /// The last finished jump's record (empty before the first).
    const JumpRecord& get_lastRecord() const { return lastRecord; }

protected:
    GameManager();

private:
    // Reads and writes the stored members directly, as loading must not post change events.
    friend class GameManagerSettings;

    static int playerSlot(int player) { return player >= 0 && player < kMaxPlayers ? player : 0; }
    void registerListeners();
    void onCoreEvent(const char* name) override;
    void onCoreEvent(const char* name, kite::Vec2 data) override;
    void onFigurePose(Pose pose, float angle) override;
    void onJumpPhase(int phase) override;
    void onDayScoreKept(int rounds, float score, float fiveDays) override;
    void onJumpRecorded(const JumpRecord& record) override;
    /// The figure is dressed in the suit of `player`.
    void dressFigure(int player);
    /// The seed of the jump set up next: a counted tournament jump's own, else the game stream's.
    uint64_t nextJumpSeed();
    /// After the turn has passed (or been taken up): the jump set up and shown, progress saved.
    void startTurn();
    /// The classic game as it stands, at its current turn.
    SavedGame snapshot() const;
    /// The sponsor ids a board at `bannerPosition` (0 the ramp, 1 the arena) may show now.
    std::vector<int> sponsorList(int bannerPosition) const;
    /// To the phone's leaderboard service; without one, to the game server's record boards.
    /// `replay` is the record of the jump a longest-jump value comes from, which the server plays.
    void report(int slot, int value, const std::string& replay = "");
    void reportHundredths(int slot, float value, const std::string& replay = "");
    /// What the player was to be told while there was no HUD to show it, once there is.
    void tellHeldNotices();

    std::string lastVersion;
    float uiScale = 1.2f;
    GameLayer* gameLayer = nullptr;
    std::unique_ptr<JumpView> presenter;
    ScoreLayer* scoreLayer = nullptr;
    JumpRecord lastRecord;
    bool hasLastRecord = false;
    std::unique_ptr<InstantReplay> replay;
    JumpRecord replayed;
    const char* replayReturn = nullptr;
    bool replayLoop = false;
    // What the game's rules said during a replay, told when it ends.
    struct HeldEvent {
        const char* name;
        bool hasData;
        kite::Vec2 data;
    };
    std::vector<HeldEvent> heldEvents;
    // The live figure's last pose, shown again when a replay ends.
    Pose livePose = Pose::Sitting;
    float livePoseAngle = 0;
    jumpSiteType_Def classicHill = JUMP_SITE_XL;
    SoundVolumes volumes;
    bool soundEnabled = true;
    bool enableReplays = true;
    bool reached200 = false;
    bool recording = false;
    float recordingStartTime = 0;
    bool secretMenuUnlocked = false;
    int wardrobePage = 1;
    int wardrobePlayer = 0;
    int heads[kMaxPlayers] = {50, 58, 59, 60};
    int dresses[kMaxPlayers] = {1, 2, 3, 4};
    int skis[kMaxPlayers] = {21, 23, 21, 29};
    std::string playerNames[kMaxPlayers];
    // What this manager was put together with, fixed when it is made: its online services, its view
    // and the check of stored items all come from the same parts (null: the rules alone).
    GameParts* const parts;
    std::unique_ptr<OnlineServices> online;
    std::vector<Banner> banners;
    std::string sponsorUrl;
    bool shopItems[kShopItemCount] = {};
    std::unique_ptr<GameManagerICloudDelegate> iCloudDelegate;

    std::vector<kite::ListenerId> listeners;
    // A score of a future day was dropped at load, to be told once the HUD is there.
    bool futureScoreDropped = false;
    // The classic game under way, kept apart from the tables, which a tournament jump clears.
    std::optional<SavedGame> savedGame;
    // The stored game could not be read and was dropped, to be told once the HUD is there.
    bool savedGameDropped = false;
    // Saves when a run ends however it ends, also after its last scripted frame, unless the leaving
    // itself saved.
    int exitHook = 0;
    bool savedForExit = false;
};
