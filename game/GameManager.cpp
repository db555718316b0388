/*
 * Runs the game around the rules: turns the rules' events, the touches and the frame time into
 * pictures, sounds, saved progress and score reports. Touches arrive through the event dispatcher
 * and go on to the rules, or to the running replay as slow motion. What the rules say comes back
 * through the listener callbacks and is passed to the presenter and the dispatcher, or held until
 * a replay ends. The parts must be installed before the first request for the instance, and
 * gameManagerInit must run before anything is drawn. Presenter and online services can both be
 * missing, so code that uses them checks for null first.
 */
#include "game/GameManager.h"

#include "core/RandomDraw.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Base64.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/GameManagerICloudDelegate.h"
#include "game/GameManagerSettings.h"
#include "game/InstantReplay.h"
#include "game/JumpConsole.h"
#include "game/MiscUtils.h"
#include "game/PlayerName.h"
#include "game/ReplayArchive.h"
#include "game/SoundPools.h"
#include "game/SponsorList.h"
#include "platform/GameEvents.h"
#include "platform/MyGameBridge.h"
#include "platform/PlatformTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
// Owned here: created by getInstance and deleted by end.
GameManager* instance = nullptr;
// Read only by the constructor, so a change has no effect on a manager that already exists.
GameParts* installedParts = nullptr;

// Measured in the rules' time against recordingStartTime. It limits the platform's recording, not
// the replays played from jump records.
constexpr float kReplayLimitSeconds = 60;
// The kept jump records, in the data folder.
constexpr const char* kFutureScoreText =
    "A SCORE DATED IN THE FUTURE WAS DROPPED.\nCHECK THE CLOCK OF THIS DEVICE.";
constexpr const char* kDamagedGameText = "THE SAVED GAME WAS DAMAGED AND IS DROPPED.";

// The payload must be two consecutive floats, x then y. An event without a payload gives a default
// Vec2 instead of reading through null.
kite::Vec2 touchLocation(const kite::CustomEvent& event) {
    const auto* p = static_cast<const float*>(event.payload);
    return p ? kite::Vec2{p[0], p[1]} : kite::Vec2{};
}
} // namespace

GameManager* GameManager::getInstance() {
    if (!instance) {
        // Published only once construction has finished; construction never asks for it.
        auto* manager = new GameManager();
        // While the constructor runs the pointer is still null, so a call to getInstance from
        // inside it would build another manager and recurse.
        instance = manager;
    }
    return instance;
}

// Has to come before the first getInstance, or between end and the next getInstance, because each
// manager copies the pointer into a const member when it is made.
void GameManager::set_parts(GameParts* made) {
    installedParts = made;
}

// The pointer is cleared only after the destructor has finished. Calling this without an instance
// does nothing, and the next getInstance builds a fresh manager from the parts installed at that
// time.
void GameManager::end() {
    delete instance;
    instance = nullptr;
}

GameManager::GameManager() : parts(installedParts) {
    MyGameBridge* bridge = MyGameBridge::shared();
    const std::string shot = kite::Files::writablePath() + "screenShot.png";
    // A path longer than the bridge's fixed buffer is cut off, but still ends with a terminator.
    std::snprintf(bridge->screenshotPath, sizeof bridge->screenshotPath, "%s", shot.c_str());

    if (parts) {
        online = parts->makeOnline();
    }
    secretMenuUnlocked = false;
    set_currentPlayer(0);

    // Loading tells nobody anything: a listener could ask for the manager under construction. What
    // it found is told once the HUD is there.
    loadSettings();
    // From here on the rules' callbacks reach this object; the destructor takes the registration
    // back.
    set_listener(this);

    reached200 = false;
    kite::Audio::instance().setEffectsVolume(soundEnabled ? 1.0f : 0.0f);
    bridge->set_replaysEnabled(enableReplays);

    recording = false;

    srand48(kite::Clock::now());
    seedGameStream(static_cast<uint64_t>(kite::Clock::now()));

    set_latestDistance(0);
    // Loading the score history may have marked a future day; that mark is not kept, but told.
    futureScoreDropped = get_cheatingDetected();
    set_cheatingDetected(false);

    registerListeners();
    initSounds();
    // The hook captures this, so the destructor has to remove it before the members it uses are
    // gone.
    exitHook = kite::Application::addExitHook([this] {
        if (!savedForExit) {
            saveSettings();
        }
        // A later run (the browser may start the game again) saves at its own end.
        savedForExit = false;
    });

    iCloudDelegate = std::make_unique<GameManagerICloudDelegate>(this);
    bridge->set_cloudDelegate(iCloudDelegate.get());
}

// Everything outside that points at this object is unhooked here: the exit hook, the rules'
// listener, the dispatcher's handlers and the cloud delegate. It does not save, so a caller that
// wants the progress kept saves first.
GameManager::~GameManager() {
    kite::Application::removeExitHook(exitHook);
    set_listener(nullptr);
    for (kite::ListenerId id : listeners) {
        kite::EventDispatcher::instance().removeListener(id);
    }
    MyGameBridge* bridge = MyGameBridge::shared();
    // Cleared only while the bridge still holds this manager's delegate, so that a delegate set by
    // someone else in the meantime stays in place.
    if (bridge->get_cloudDelegate() == iCloudDelegate.get()) {
        bridge->set_cloudDelegate(nullptr);
    }
}

// The handlers capture this. Each id is collected in listeners, since the destructor can only
// remove what was recorded there; a listener added without the helper would outlive the manager.
void GameManager::registerListeners() {
    kite::EventDispatcher& events = kite::EventDispatcher::instance();
    auto listen = [&](const char* name, std::function<void(kite::CustomEvent&)> handler) {
        listeners.push_back(events.addListener(name, std::move(handler), 1));
    };
    // Asks the shown jump, not the live one, so during a replay the loudness follows the jump
    // being watched. A landing then plays at 0.9 when that jump passed 200 and at 0.7 otherwise.
    auto passed200 = [this] { return shownJump()->get_passed200(); };
    listen(GameEvents::EVENT_TOUCH_BEGAN, [this](kite::CustomEvent& e) { onTouchBegan(e); });
    listen(GameEvents::EVENT_TOUCH_MOVED, [this](kite::CustomEvent& e) { onTouchMoved(e); });
    listen(GameEvents::EVENT_TOUCH_ENDED, [this](kite::CustomEvent& e) { onTouchEnded(e); });
    listen(GameEvents::EVENT_GAME_RESET, [this](kite::CustomEvent&) { onGameReset(); });
    listen(GameEvents::EVENT_GAME_NEXT_ROUND, [this](kite::CustomEvent&) { onNextJump(); });
    listen(GameEvents::EVENT_JUMP_100M, [this](kite::CustomEvent&) { playRandomAirSound(0.8f, 0); });
    listen(GameEvents::EVENT_JUMP_200M, [this](kite::CustomEvent&) {
        playRandomAirSound(0.8f, 0);
        reached200 = true;
    });
    listen(GameEvents::EVENT_JUMP_STATUS_LAND_OK,
           [this, passed200](kite::CustomEvent&) { playRandomOkSound(passed200() ? 0.9f : 0.7f); });
    listen(GameEvents::EVENT_JUMP_STATUS_LAND_FAILED,
           [this, passed200](kite::CustomEvent&) { playRandomFailSound(passed200() ? 0.9f : 0.7f); });
    listen(GameEvents::EVENT_JUMP_NEW_RECORD, [this](kite::CustomEvent&) {
        if (shownJump()->get_passed240()) {
            playSound("audio/22_fanfare_record.mp3", false, 1.0f, 0);
        }
    });
    listen(GameEvents::EVENT_JUMP_TELEMARK, [this, passed200](kite::CustomEvent&) {
        if (passed200()) {
            playSound("audio/22_tada.mp3", false, 0.9f, 0);
        }
    });
    // The payload is the web API client's banner list.
    listen(GameEvents::EVENT_BANNERS_UPDATED, [this](kite::CustomEvent& e) {
        // The list is copied, so it may change or go away after the event. An event without a
        // payload leaves the current banners as they are.
        if (const auto* list = static_cast<const std::vector<Banner>*>(e.payload)) {
            banners = *list;
        }
    });
}

// The presenter is made before the first jump is set up, so it is there for what the rules say
// about that jump. Notices need both presenter and HUD, and whichever arrives second triggers
// them; hence the call here and the one in set_scoreLayer.
void GameManager::gameManagerInit() {
    if (parts) {
        presenter = parts->makeView(*this);
    }
    setUpJump(nextJumpSeed());
    tellHeldNotices();
}

void GameManager::gameStart() {}

// Call it only once the turn has moved on, as a counted seed depends on the jump number. If the
// online services have no seed to give, the jump falls back to a drawn one.
uint64_t GameManager::nextJumpSeed() {
    // A counted jump's seed is the tournament's, the jump number's and the player's: the server
    // works the same one out, so a jump cannot be played again and again until its draws suit.
    if (get_gameMode() == 2 && online) {
        if (const std::optional<uint64_t> seed = online->countedJumpSeed()) {
            return *seed;
        }
    }
    return drawJumpSeed();
}

long GameManager::now() const {
    return MiscUtils::getCurrentTime();
}

void GameManager::set_playerName(int player, const std::string& name) {
    // An index outside the players writes to player 0, as playerSlot maps it there; it is not
    // ignored.
    playerNames[playerSlot(player)] = PlayerName::clean(name);
}

std::string GameManager::shownName(int player) const {
    return PlayerName::shown(get_playerName(player), playerSlot(player));
}

bool GameManager::get_shopItem(int id) const {
    return id >= 0 && id < kShopItemCount && shopItems[id];
}

void GameManager::set_shopItem(int id, bool owned) {
    if (id >= 0 && id < kShopItemCount) {
        shopItems[id] = owned;
    }
}

// ---------------------------------------------------------------------------------------------
// Game flow

void GameManager::set_classicHill(int hill) {
    if (hill >= 0 && hill < JUMP_SITE_COUNT) {
        classicHill = static_cast<jumpSiteType_Def>(hill);
    }
}

void GameManager::onGameReset() {
    recordingStartTime = 0;
    // Only game mode 0 uses the player's chosen hill. classicHill itself stays untouched, so the
    // choice survives a tournament.
    set_hill(get_gameMode() == 0 ? classicHill : JUMP_SITE_XL);
    GameRules::onGameReset();
    MyGameBridge::shared()->data.fetchDataFromGameCenter();
}

// The turn advances first, so the checks and the snapshot below see the coming turn, not the one
// just jumped. Rounds count from 0: in a game of 3 rounds, a round of 3 means it is over and the
// saved game is dropped.
void GameManager::onNextJump() {
    advanceTurn();
    if (get_gameMode() == 0) {
        // A new game (its first turn) or a finished one leaves nothing to take up again.
        const bool first = get_round() == 0 && get_currentPlayer() == 0;
        if (first || get_round() >= get_nrOfRounds()) {
            savedGame.reset();
        } else {
            savedGame = snapshot();
        }
    }
    startTurn();
}

bool GameManager::continueSavedGame() {
    if (!savedGame) {
        return false;
    }
    // A copy, so the loop bounds and values below stay fixed even if something called on the way
    // replaces savedGame.
    const SavedGame game = *savedGame;
    set_nrOfPlayers(game.players);
    set_nrOfRounds(game.rounds);
    // Its set-up becomes the classic page's again, so that "NEW GAME" plays the same.
    set_classicHill(game.hill);
    // Uses classicHill and not game.hill: set_classicHill ignores a value out of range, so what is
    // read back here is a valid hill in either case.
    set_hill(classicHill);
    recordingStartTime = 0;
    // The tables are emptied before they are filled, because the loops write only the cells of the
    // saved players and rounds; results of a larger earlier game would otherwise remain.
    clearResults();
    for (int p = 0; p < game.players; ++p) {
        for (int r = 0; r < game.rounds; ++r) {
            set_distance(p, r, game.distances[p][r]);
            set_points(p, r, game.points[p][r]);
            set_valid(p, r, game.valid[p][r]);
        }
    }
    // The saved position is already the turn to play. Going through onNextJump instead would
    // advance once more and skip a player.
    resumeTurn(game.round, game.player);
    startTurn();
    return true;
}

// Players and rounds are clamped to the table's size, so that the loops in continueSavedGame stay
// inside the arrays. All cells are copied, also those of players and rounds not in use.
SavedGame GameManager::snapshot() const {
    SavedGame game;
    game.hill = get_hill();
    game.players = std::clamp(get_nrOfPlayers(), 1, kMaxPlayers);
    game.rounds = std::clamp(get_nrOfRounds(), 1, kMaxRounds);
    game.round = get_round();
    game.player = get_currentPlayer();
    for (int p = 0; p < kMaxPlayers; ++p) {
        for (int r = 0; r < kMaxRounds; ++r) {
            game.distances[p][r] = get_distance(p, r);
            game.points[p][r] = get_points(p, r);
            game.valid[p][r] = get_valid(p, r);
        }
    }
    return game;
}

// The order matters: the old hill is cleared, then the new jump is set up, and only then is its
// site drawn, since get_jumpSite belongs to the jump just set up. The page is announced over the
// finished picture, and the save comes last so that it includes the turn change.
void GameManager::startTurn() {
    if (presenter) {
        presenter->clearHill();
    }
    setUpJump(nextJumpSeed());
    if (presenter) {
        presenter->drawHill(get_jumpSite());
    }
    announceJump();
    saveSettings();
}

void GameManager::prepareForNextJump() {
    // The longest-jump leaderboard knows the XL hill only.
    if (get_jump()->get_reportDistance() && get_hill() == JUMP_SITE_XL) {
        // Reported before onNextJump, which sets up another jump and would replace the distance
        // read here. The record goes along as base64 text, or as an empty string when there is
        // none.
        reportHundredths(GameCenterData::LONGEST_JUMP, get_jump()->get_distance(),
                         hasLastRecord ? kite::base64Encode(lastRecord.encode()) : "");
    }
    onNextJump();
    report(GameCenterData::EXPERIENCE, get_experience());
    saveSettings();
}

bool GameManager::abandonJump() {
    // When the rules refuse, nothing is redrawn or saved and the caller gets false.
    if (!GameRules::abandonJump()) {
        return false;
    }
    redrawHill();
    saveSettings();
    return true;
}

void GameManager::redrawHill() {
    if (presenter) {
        presenter->clearHill();
        presenter->drawHill(get_jumpSite());
    }
}

void GameManager::dressFigure(int player) {
    // Tournament games have one player, the first.
    if (presenter) {
        presenter->dressFigure(get_dresses(get_gameMode() == 0 ? player : 0));
    }
}

void GameManager::onTouchBegan(kite::CustomEvent& event) {
    // During a replay the finger is for slow motion: the game waits.
    if (replay) {
        set_replaySlow(true);
        return;
    }
    touchBegan(touchLocation(event));
}

void GameManager::onTouchMoved(kite::CustomEvent& event) {
    if (!replay) {
        touchMoved(touchLocation(event));
    }
}

// A touch that ends during a replay only ends the slow motion; the rules are not told of it.
void GameManager::onTouchEnded(kite::CustomEvent& event) {
    if (replay) {
        set_replaySlow(false);
        return;
    }
    touchEnded(touchLocation(event));
}

void GameManager::onTick(float dt) {
    // Under a replay the game goes on unseen: after it, the game is the one without it.
    const bool replaying = replay != nullptr;
    advance(dt);
    if (replaying && !replay->advance(dt)) {
        if (replayLoop) {
            // The old replay is destroyed first. Assigning the new one directly would construct it
            // before the old one's destructor ran, and both work on the same presenter.
            replay.reset();
            presenter->showStartView(get_jumpSite());
            replay = std::make_unique<InstantReplay>(replayed, *presenter);
        } else {
            endReplay();
        }
    }
    if (presenter) {
        presenter->showFrame();
    }
    if (replaying) {
        return;
    }
    // The absolute difference also ends a recording whose start lies ahead of the current time.
    // With a start of 10 it stops once the time passes 70; with a start of 100 and a time of 20
    // the difference is 80, so it stops as well.
    if (recording && std::fabs(get_time() - recordingStartTime) > kReplayLimitSeconds) {
        MyGameBridge::shared()->everyplayStopRecording();
        recording = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Replays

bool GameManager::startReplay(const char* returnEvent) {
    return hasLastRecord && startReplay(lastRecord, returnEvent, false);
}

bool GameManager::startReplay(const JumpRecord& record, const char* returnEvent, bool loop) {
    if (replay || !presenter) {
        return false;
    }
    // Kept as a copy because a looping replay is rebuilt from it in onTick, long after the
    // caller's record may be gone. The event name below is kept only as a pointer, so it must
    // outlive the replay, as a string constant does.
    replayed = record;
    replayReturn = returnEvent;
    replayLoop = loop;
    // The figure wears what the jumper of that jump wore.
    dressFigure(get_lastJumpPlayer());
    kite::Audio::instance().stopAll();
    // A landed jump leaves the view zoomed in on the outrun: the replay starts where the jump did,
    // and the live jump gets its own view back after it.
    presenter->keepView();
    presenter->showStartView(get_jumpSite());
    replay = std::make_unique<InstantReplay>(record, *presenter);
    // Posted once replay is set, so listeners that ask isReplaying or shownJump already get the
    // replay's answer.
    kite::EventDispatcher::instance().post(GameEvents::EVENT_REPLAY_STARTED);
    presenter->showFrame();
    return true;
}

void GameManager::set_replaySlow(bool on) {
    if (replay) {
        replay->set_slow(on);
    }
}

void GameManager::endReplay() {
    if (!replay) {
        return;
    }
    kite::EventDispatcher& events = kite::EventDispatcher::instance();
    kite::Audio::instance().stopAll();
    // What the live jump shows, from its own state: the figure, the HUD, the view.
    std::unique_ptr<InstantReplay> ending = std::move(replay);
    dressFigure(get_currentPlayer());
    events.post(GameEvents::EVENT_HIDE_STANDINGS);
    if (presenter) {
        if (get_jump()->get_phase() == 0) {
            presenter->onCoreEvent(GameEvents::EVENT_JUMP_PHASE_IDLE);
        }
        presenter->restoreView();
        // onFigurePose goes on storing the pose under a replay, so this is where the live figure
        // is now, not where it was when the replay began.
        presenter->onFigurePose(livePose, livePoseAngle);
        presenter->showFrame();
    }
    // The standings were hidden above, whatever the replay had put there. They come back only if
    // the live jump has reached phase 4 or later.
    if (get_jump()->get_phase() >= 4) {
        events.post(GameEvents::EVENT_UPDATE_DISTANCE);
        events.post(GameEvents::EVENT_SHOW_STANDINGS);
    }
    events.post(GameEvents::EVENT_REPLAY_ENDED);
    // What the game said while the replay was shown, in its order.
    std::vector<HeldEvent> held;
    // Swapped out before the loop, because a listener may start another replay. Later events are
    // then held again, and pushing them into the vector being walked would invalidate the
    // iteration.
    held.swap(heldEvents);
    for (HeldEvent& e : held) {
        if (e.hasData) {
            onCoreEvent(e.name, e.data);
        } else {
            onCoreEvent(e.name);
        }
    }
    // Posted after the held events, so the page asked for comes up over whatever they changed.
    if (replayReturn) {
        events.post(replayReturn);
    }
    // Last, so that what the lines above drew is given back too.
    ending.reset();
}

const Jump* GameManager::shownJump() const {
    return replay ? replay->get_jump() : get_jump();
}

// ---------------------------------------------------------------------------------------------
// What the rules tell

void GameManager::onCoreEvent(const char* name) {
    if (replay) {
        heldEvents.push_back({name, false, {}});
        return;
    }
    const std::string_view n = name;
    if (n == GameEvents::EVENT_SHOW_NEXT_JUMP || n == GameEvents::EVENT_SHOW_NEXT_GAME ||
        n == GameEvents::EVENT_SHOW_TOURNAMENT) {
        dressFigure(get_currentPlayer());
    }
    if (presenter) {
        presenter->onCoreEvent(name);
    }
    kite::EventDispatcher::instance().post(name);
    if (n == GameEvents::EVENT_NO_ENERGY && presenter) {
        presenter->showNotification(PlatformTexts::notEnoughEnergy(get_energy()).c_str(), 0.6f);
    }
}

void GameManager::onCoreEvent(const char* name, kite::Vec2 data) {
    if (replay) {
        heldEvents.push_back({name, true, data});
        return;
    }
    // Listeners get a pointer to this call's own copy. It is valid only during the call, so a
    // handler has to copy the value to keep it. Unlike the events without data, this kind does not
    // go to the presenter.
    kite::EventDispatcher::instance().post(name, &data);
}

// The pose is remembered even while a replay hides it, as endReplay needs the latest one.
void GameManager::onFigurePose(Pose pose, float angle) {
    livePose = pose;
    livePoseAngle = angle;
    if (presenter && !replay) {
        presenter->onFigurePose(pose, angle);
    }
}

// Phases passed during a replay are dropped, not held. endReplay rebuilds the picture from the
// phase the live jump has by then.
void GameManager::onJumpPhase(int phase) {
    if (presenter && !replay) {
        presenter->onJumpPhase(phase);
    }
}

void GameManager::onDayScoreKept(int rounds, float score, float fiveDays) {
    struct Slots {
        int rounds;
        int best;
        int fiveDays;
    };
    static const Slots kSlots[] = {
        {1, GameCenterData::BEST_SINGLE_JUMP, GameCenterData::FIVE_DAYS_SINGLE_JUMP},
        {2, GameCenterData::BEST_TWO_ROUNDS, GameCenterData::FIVE_DAYS_TWO_ROUNDS},
        {5, GameCenterData::BEST_FIVE_ROUNDS, GameCenterData::FIVE_DAYS_FIVE_ROUNDS},
        {10, GameCenterData::BEST_TEN_ROUNDS, GameCenterData::FIVE_DAYS_TEN_ROUNDS},
    };
    // Only games of 1, 2, 5 or 10 rounds have leaderboards. A score over 5 rounds goes to the two
    // five-round slots, while one over 3 rounds matches no row and is not reported.
    for (const Slots& slots : kSlots) {
        if (slots.rounds == rounds) {
            reportHundredths(slots.best, score);
            reportHundredths(slots.fiveDays, fiveDays);
        }
    }
}

void GameManager::onJumpRecorded(const JumpRecord& record) {
    lastRecord = record;
    hasLastRecord = true;
    // The result is in the tables from the touchdown on: a quit before the tap that moves on takes
    // the game up at the next turn. The last jump ends the game.
    if (get_gameMode() == 0 && get_round() < get_nrOfRounds()) {
        // The snapshot stands at the turn just jumped, so the copy is moved on by one turn while
        // the live game stays where it is. onNextJump takes its own snapshot when the player taps
        // on.
        SavedGame next = snapshot();
        if (next.advance()) {
            savedGame = next;
        } else {
            savedGame.reset();
        }
    }
    JumpConsole::report(record);
    const ReplayArchive archive(ReplayArchive::inDataFolder());
    std::string why;
    // A failed write is only logged; the record stays in memory and can still be replayed in this
    // run.
    if (!archive.keepLast(record, why)) {
        kite::log("the last jump's record was not saved: %s", why.c_str());
    }
    const Jump* jump = get_jump();
    const auto now = static_cast<std::time_t>(kite::Clock::now());
    // Besides the last record, a classic jump is offered as a best one only with air state 2, and
    // a jump in mode 2 is kept only while a current tournament is known.
    if (get_gameMode() == 0 && jump->get_airState() == 2) {
        archive.keepIfBest(record, jump->get_distance(), now);
    } else if (get_gameMode() == 2 && online) {
        if (const std::optional<int> tournament = online->currentTournamentId()) {
            archive.keepCounted(record, *tournament, jump->get_distance(), now);
        }
    }
}

// Switching on while a recording runs does not restart it or move its start time. After onTick has
// stopped one at the limit, switching on again begins a new recording.
void GameManager::set_enableReplays(bool on) {
    MyGameBridge* bridge = MyGameBridge::shared();
    enableReplays = on;
    if (on && !recording) {
        recordingStartTime = get_time();
        bridge->everyplayStartRecording();
        recording = true;
    } else if (!on && recording) {
        bridge->everyplayStopRecording();
        recording = false;
    }
    bridge->set_replaysEnabled(on);
}

std::vector<StandingsRow> GameManager::getJumpers(int order) {
    const int r = get_round();
    // Right after a round is complete the standings still show that round.
    const int shown = (r > 0 && get_currentPlayer() == 0) ? r - 1 : r;
    std::vector<StandingsRow> jumpers;
    for (int p = 0; p < std::min(nrOfPlayers, kMaxPlayers); ++p) {
        float total = 0;
        for (int k = 0; k < nrOfRounds; ++k) {
            total += get_points(p, k);
        }
        jumpers.emplace_back(p, total, get_points(p, shown), get_distance(p, shown),
                             p == get_currentPlayer());
    }
    if (order == -1) {
        // The stable sort keeps players with equal totals in player order. Any order other than -1
        // leaves the rows in player order.
        std::stable_sort(jumpers.begin(), jumpers.end(), sortJumpersDesc);
    }
    return jumpers;
}

bool GameManager::sortJumpersDesc(const StandingsRow& a, const StandingsRow& b) {
    // Must stay a strict comparison: the sort requires that equal rows compare false both ways,
    // which >= would break.
    return a.get_totalPoints() > b.get_totalPoints();
}

// ---------------------------------------------------------------------------------------------
// Stored settings

void GameManager::loadSettings() {
    GameManagerSettings::load(*this);
}

void GameManager::set_scoreLayer(ScoreLayer* layer) {
    scoreLayer = layer;
    tellHeldNotices();
}

void GameManager::tellHeldNotices() {
    // The HUD shows them, through what shows the game: both must be there.
    if (scoreLayer == nullptr || presenter == nullptr) {
        return;
    }
    const std::string stored = kite::Settings::instance().takeNotice();
    if (!stored.empty()) {
        presenter->showNotification(stored.c_str(), 0.5f);
    }
    if (futureScoreDropped) {
        futureScoreDropped = false;
        presenter->showNotification(kFutureScoreText, 0.9f);
    }
    if (savedGameDropped) {
        savedGameDropped = false;
        presenter->showNotification(kDamagedGameText, 0.7f);
    }
}

void GameManager::saveSettings() {
    GameManagerSettings::save(*this);
}

void GameManager::saveForExit() {
    saveSettings();
    savedForExit = true;
}

// Position in the text is the item id, and '1' means owned. "101" gives items 0 and 2 and takes
// away all others, as ids past the end of the text are set to not owned. Characters beyond the
// last id are ignored.
void GameManager::stringToShopItems(const std::string& text) {
    for (int id = 0; id < kShopItemCount; ++id) {
        shopItems[id] = static_cast<size_t>(id) < text.size() && text[id] == '1';
    }
}

std::string GameManager::shopItemsToString() const {
    // Always the full length, one character per item, so that each position stays equal to its id
    // when the text is read back.
    std::string text(kShopItemCount, '0');
    for (int id = 0; id < kShopItemCount; ++id) {
        if (shopItems[id]) {
            text[id] = '1';
        }
    }
    return text;
}

void GameManager::iCloudValuesUpdated() {
    ICloudValues cloud = MyGameBridge::shared()->iCloudReadValues();
    if (cloud.present) {
        applyCloudValues(cloud);
    }
}

void GameManager::applyCloudValues(const ICloudValues& cloud) {
    GameManagerSettings::mergeCloud(*this, cloud);
}

// ---------------------------------------------------------------------------------------------
// Sound

unsigned GameManager::playSound(const char* file, bool loop, float gain, float) {
    // Maps a draw of 0 to a pan of -1, 0.5 to the centre and 1 to 1.
    const auto pan = static_cast<float>(2 * randomDraw() - 1);
    return kite::Audio::instance().play(file, loop, 1.0f, pan, volumes.gainFor(file, gain));
}

void GameManager::playBackgroundMusic(const char* file, bool loop) {
    kite::Audio::instance().playMusic(file, loop);
}

void GameManager::stopSound(unsigned id) {
    kite::Audio::instance().stop(id);
}

void GameManager::initSounds() {
    for (const char* file : SoundPools::allFiles()) {
        kite::Audio::instance().preload(file);
    }
}

void GameManager::playRandomAmbientSound() {
    playSound(SoundPools::ambient(randomDraw()), false, 0.3f, 0);
}

// Layers two clips, each with its own draws for the choice and the gain. A gain draw of 0.5 gives
// 0.3 for the first clip and 0.5 for the second, so the second is the louder by design of the
// ranges unless the draws differ widely.
void GameManager::playRandomAmbientCheerSound() {
    const char* clip = SoundPools::cheerPool(randomDraw());
    playSound(clip, false, static_cast<float>(0.2 + 0.2 * randomDraw()), 0);
    const char* cheer = SoundPools::cheer(randomDraw());
    playSound(cheer, false, static_cast<float>(0.4 + 0.2 * randomDraw()), 0);
}

void GameManager::playRandomAirSound(float gain, float) {
    playSound(SoundPools::air(randomDraw()), false, gain, 0);
}

void GameManager::playRandomFailSound(float gain) {
    playSound(SoundPools::fail(randomDraw()), false, gain, 0);
}

void GameManager::playRandomOkSound(float gain) {
    playSound(SoundPools::ok(randomDraw()), false, gain, 0);
}

// ---------------------------------------------------------------------------------------------
// Sponsors

void GameManager::updateSponsor() {
    if (presenter) {
        presenter->fillSponsorBoards(sponsorList(0), sponsorList(1));
    }
}

std::vector<int> GameManager::sponsorList(int bannerPosition) const {
    std::vector<int> tournamentBanners;
    // Outside modes 1 and 2, or without online services, the tournament list stays empty and the
    // choice rests on the general banners.
    if ((get_gameMode() == 1 || get_gameMode() == 2) && online) {
        tournamentBanners = online->tournamentBanners();
    }
    return SponsorList::forBoard(banners, bannerPosition, tournamentBanners, secretMenuUnlocked);
}

// The platform's service gets only the value; the encoded jump record goes to the online services
// alone, and only off the phone.
void GameManager::report(int slot, int value, const std::string& replay) {
    MyGameBridge::shared()->gameCenterReportScore(GameCenterData::leaderboardId(slot), value);
    if (!PlatformTexts::onPhone() && online) {
        online->noteRecord(slot, value, replay);
    }
}

// The boards take whole numbers, so distances and points are sent in hundredths: 123.5 goes out as
// 12350.
void GameManager::reportHundredths(int slot, float value, const std::string& replay) {
    report(slot, MiscUtils::toHundredths(value), replay);
}
