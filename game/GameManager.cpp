/*
 * Runs a game from reset to final scores and keeps the player's progress. The constructor loads
 * the settings and subscribes to the game events; gameManagerInit later adds the hill, the figure
 * and the jump. Touch handlers and onTick drive the jump by its phase, while onNextJump advances
 * player and round and, once the rounds are used up, calls handleScores. Changes of energy, money
 * and experience post events so that listeners can follow them. Sounds and sponsor logos are
 * chosen with random draws.
 */
#include "game/GameManager.h"

#include "app/GameEvents.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "game/EconomyRules.h"
#include "game/GameManagerICloudDelegate.h"
#include "game/GameManagerSettings.h"
#include "game/MiscUtils.h"
#include "game/RandomDraw.h"
#include "game/Scores.h"
#include "game/SoundPools.h"
#include "game/SponsorList.h"
#include "hud/ScoreLayer.h"
#include "jump/Jump.h"
#include "jump/JumpSite.h"
#include "online/TournamentsManager.h"
#include "online/User.h"
#include "platform/MyGameBridge.h"
#include "scene/GameLayer.h"
#include "scene/Jumper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
GameManager* instance = nullptr;

constexpr float kReplayLimitSeconds = 60;
constexpr float kSwipeLimit = 300;
constexpr const char* kNoEnergyText = " NOT ENOUGH ENERGY. WAIT OR TAP ENERGY BAR TO REFILL.";

kite::Vec2 touchLocation(const kite::CustomEvent& event) {
    // The payload must be two consecutive floats, x then y; the cast cannot check this. Without a
    // payload a default vector is returned.
    const auto* p = static_cast<const float*>(event.payload);
    return p ? kite::Vec2{p[0], p[1]} : kite::Vec2{};
}

void report(int slot, int value) {
    MyGameBridge::shared()->gameCenterReportScore(GameCenterData::leaderboardId(slot), value);
}

void reportHundredths(int slot, float value) {
    report(slot, MiscUtils::toHundredths(value));
}

void post(const char* name) {
    kite::EventDispatcher::instance().post(name);
}
} // namespace

GameManager* GameManager::getInstance() {
    if (!instance) {
        // Published only once construction has finished; construction never asks for it.
        auto* manager = new GameManager();
        instance = manager;
    }
    return instance;
}

void GameManager::end() {
    // Deleting null does nothing, so a call without an instance has no effect. The next
    // getInstance builds a fresh manager from the stored settings.
    delete instance;
    instance = nullptr;
}

GameManager::GameManager() {
    MyGameBridge* bridge = MyGameBridge::shared();
    const std::string shot = kite::Files::writablePath() + "screenShot.png";
    // snprintf cuts a path that is too long for the bridge's fixed buffer and still ends it with a
    // zero byte.
    std::snprintf(bridge->screenshotPath, sizeof bridge->screenshotPath, "%s", shot.c_str());

    tournamentsManager = std::make_unique<TournamentsManager>();
    user = std::make_unique<User>();
    tournamentsManager->setUser(user.get());
    secretMenuUnlocked = false;
    currentPlayer = 0;

    scores = std::make_unique<Scores>(this);
    touchDown = false;

    // A virtual call inside a constructor runs this class's own version, not an override. It has
    // to come before the lines below that pass soundEnabled and enableReplays on, or they would
    // use the defaults of the members.
    loadSettings();

    reached200 = false;
    kite::Audio::instance().setEffectsVolume(soundEnabled ? 1.0f : 0.0f);
    bridge->set_replaysEnabled(enableReplays);

    recording = false;
    nextJumpRequested = false;

    srand48(kite::Clock::now());

    latestDistance = 0;
    // Loading the score history may have marked a future day; that mark is not kept.
    cheatingDetected = false;

    registerListeners();
    initSounds();

    // Registered at the end, so that a cloud update finds the settings and scores already in
    // place.
    iCloudDelegate = std::make_unique<GameManagerICloudDelegate>(this);
    bridge->set_cloudDelegate(iCloudDelegate.get());
}

GameManager::~GameManager() {
    for (kite::ListenerId id : listeners) {
        kite::EventDispatcher::instance().removeListener(id);
    }
    MyGameBridge* bridge = MyGameBridge::shared();
    // The bridge keeps a plain pointer to the delegate, so it is cleared before the member is
    // destroyed. A delegate that someone else has set in the meantime is left alone.
    if (bridge->get_cloudDelegate() == iCloudDelegate.get()) {
        bridge->set_cloudDelegate(nullptr);
    }
}

void GameManager::registerListeners() {
    kite::EventDispatcher& events = kite::EventDispatcher::instance();
    auto listen = [&](const char* name, std::function<void(kite::CustomEvent&)> handler) {
        // The handlers capture this, so each id is kept for the destructor to remove; a handler
        // left behind would run on a deleted manager.
        listeners.push_back(events.addListener(name, std::move(handler), 1));
    };
    // Reads the jump when the event arrives, not at registration, because the constructor runs
    // before gameManagerInit creates it. Without a jump the answer is false, which selects the
    // quieter gain of 0.7 and no telemark sound.
    auto passed200 = [this] { return jump && jump->get_passed200(); };
    listen(GameEvents::EVENT_TOUCH_BEGAN, [this](kite::CustomEvent& e) { onTouchBegan(e); });
    listen(GameEvents::EVENT_TOUCH_MOVED, [this](kite::CustomEvent& e) { onTouchMoved(e); });
    listen(GameEvents::EVENT_TOUCH_ENDED, [this](kite::CustomEvent& e) { onTouchEnded(e); });
    listen(GameEvents::EVENT_GAME_RESET, [this](kite::CustomEvent&) { onGameReset(); });
    listen(GameEvents::EVENT_GAME_NEXT_ROUND, [this](kite::CustomEvent&) { onNextJump(); });
    listen(GameEvents::EVENT_JUMP_100M, [this](kite::CustomEvent&) { playRandomAirSound(0.8f, 0); });
    listen(GameEvents::EVENT_JUMP_200M, [this](kite::CustomEvent&) {
        playRandomAirSound(0.8f, 0);
        // Stays set across rounds and game resets; it is cleared only through set_reached200 or by
        // a new manager.
        reached200 = true;
    });
    listen(GameEvents::EVENT_JUMP_STATUS_LAND_OK,
           [this, passed200](kite::CustomEvent&) { playRandomOkSound(passed200() ? 0.9f : 0.7f); });
    listen(GameEvents::EVENT_JUMP_STATUS_LAND_FAILED,
           [this, passed200](kite::CustomEvent&) { playRandomFailSound(passed200() ? 0.9f : 0.7f); });
    listen(GameEvents::EVENT_JUMP_NEW_RECORD, [this](kite::CustomEvent&) {
        if (jump && jump->get_passed240()) {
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
        // The list is copied, so it does not depend on how long the payload lives. An event
        // without a payload leaves the current banners as they are.
        if (const auto* list = static_cast<const std::vector<Banner>*>(e.payload)) {
            banners = *list;
        }
    });
}

void GameManager::gameManagerInit() {
    // Until this has run, the getters for hill, figure and jump return null, which is why the
    // handlers test the pointers. The jump is reset last, when all three objects exist.
    jumpSite = std::make_unique<JumpSite>(JUMP_SITE_XL);
    jumper = std::make_unique<Jumper>(this);
    jump = std::make_unique<Jump>(this);
    jump->jumpReset();
}

void GameManager::gameStart() {}

// ---------------------------------------------------------------------------------------------
// Result tables

bool GameManager::inTable(int player, int round) {
    // The getters and setters of the three result tables all pass through this test. Code that
    // indexes the arrays directly, such as onGameReset and handleScores, has to keep within the
    // bounds itself.
    return player >= 0 && player < kMaxPlayers && round >= 0 && round < kMaxRounds;
}

float GameManager::get_distance(int player, int round) const {
    return inTable(player, round) ? distances[player][round] : 0;
}

void GameManager::set_distance(int player, int round, float d) {
    if (inTable(player, round)) {
        distances[player][round] = d;
    }
}

bool GameManager::get_valid(int player, int round) const {
    return inTable(player, round) && valid[player][round];
}

void GameManager::set_valid(int player, int round, bool v) {
    if (inTable(player, round)) {
        valid[player][round] = v;
    }
}

float GameManager::get_points(int player, int round) const {
    return inTable(player, round) ? points[player][round] : 0;
}

void GameManager::set_points(int player, int round, float p) {
    if (inTable(player, round)) {
        points[player][round] = p;
    }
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

void GameManager::onGameReset() {
    time = 0;
    // Has to go back together with the clock. With an old start of 100 and a time of 0, the
    // difference of 100 would exceed the 60 second limit and onTick would stop a running recording
    // at once.
    recordingStartTime = 0;
    round = 0;
    // onNextJump adds one before it uses the index, so -1 makes player 0 the first to jump.
    currentPlayer = -1;
    for (int p = 0; p < kMaxPlayers; ++p) {
        for (int r = 0; r < kMaxRounds; ++r) {
            points[p][r] = 0;
            distances[p][r] = 0;
            valid[p][r] = false;
        }
    }
    onNextJump();
    MyGameBridge::shared()->data.fetchDataFromGameCenter();
}

void GameManager::onNextJump() {
    if (gameMode == 0) {
        // With two players and two rounds, the calls after a reset give player 0 and 1 in round 0,
        // then 0 and 1 in round 1. The fifth call gives player 0 in round 2, which is no longer
        // below nrOfRounds, so the game is over.
        currentPlayer += 1;
        if (currentPlayer >= nrOfPlayers) {
            currentPlayer = 0;
            round += 1;
        }
        if (jumper) {
            jumper->initializePlayer(static_cast<itemId_Def>(get_dresses(currentPlayer)));
        }
        if (round < nrOfRounds) {
            post(GameEvents::EVENT_SHOW_NEXT_JUMP);
        } else {
            post(GameEvents::EVENT_SHOW_NEXT_GAME);
            // The points tables are still filled here; they are cleared only by the next
            // onGameReset.
            handleScores();
        }
    } else if (gameMode == 1 || gameMode == 2) {
        currentPlayer = 0;
        if (jumper) {
            jumper->initializePlayer(static_cast<itemId_Def>(dresses[0]));
        }
        post(GameEvents::EVENT_SHOW_TOURNAMENT);
    }
    nextJumpRequested = false;
    if (gameLayer) {
        gameLayer->_resetSiteNode();
    }
    if (jump) {
        jump->jumpReset();
    }
    if (gameLayer) {
        gameLayer->drawSite(jumpSite.get());
    }
    touchStart = {0, 0};
    swipe = {0, 0};
    post(GameEvents::EVENT_JUMP_IDLE);
    post(GameEvents::EVENT_HIDE_STANDINGS);
    saveSettings();
}

void GameManager::prepareForNextJump() {
    // Must come before onNextJump, which resets the jump whose distance is reported here.
    if (jump && jump->get_reportDistance()) {
        reportHundredths(GameCenterData::LONGEST_JUMP, jump->get_distance());
    }
    onNextJump();
    report(GameCenterData::EXPERIENCE, experience);
    saveSettings();
}

void GameManager::onTouchBegan(kite::CustomEvent& event) {
    touchDown = true;
    if (!jump) {
        return;
    }
    const kite::Vec2 location = touchLocation(event);
    // The meaning of a tap depends on the phase: 0 starts the run if the energy suffices, 1 and 2
    // trigger the jump, 4 and 5 move on to the next one. In phase 3 a tap only sets touchDown.
    switch (jump->get_phase()) {
    case 1:
    case 2:
        post(GameEvents::EVENT_JUMP_JUMP);
        // This point becomes the origin from which onTouchMoved measures the steering.
        touchStart = touchNow = location;
        break;
    case 0:
        // An energy of 399 is refused, 400 is enough.
        if (!EconomyRules::canStart(energy)) {
            post(GameEvents::EVENT_NO_ENERGY);
            if (scoreLayer) {
                scoreLayer->showNotification(kNoEnergyText, 0.6f);
            }
        } else {
            post(GameEvents::EVENT_JUMP_START);
            post(GameEvents::EVENT_ZOOM_OUT);
        }
        break;
    case 4:
    case 5:
        if (!nextJumpRequested) {
            // Set before the call and cleared again inside onNextJump, so a tap handled while that
            // change is still under way cannot skip a jump.
            nextJumpRequested = true;
            prepareForNextJump();
        }
        break;
    default:
        break;
    }
}

void GameManager::onTouchMoved(kite::CustomEvent& event) {
    if (!jump || jump->get_phase() != 2) {
        return;
    }
    const kite::Vec2 location = touchLocation(event);
    touchNow = location;
    // The movement is doubled and then limited, so a drag of 150 units already gives the full 300.
    // The horizontal part is also negated: 40 units to the right give a dx of -80.
    const float dy = std::clamp(2 * (location.y - touchStart.y), -kSwipeLimit, kSwipeLimit);
    const float dx = std::clamp(-2 * (location.x - touchStart.x), -kSwipeLimit, kSwipeLimit);
    swipe = {dx, dy};
}

void GameManager::onTouchEnded(kite::CustomEvent&) {
    touchDown = false;
}

void GameManager::onTick(float dt) {
    time += dt;
    // Letting go during the flight starts the landing. onTouchEnded only clears touchDown, so the
    // change happens on the next tick that finds phase 2 and air state 1; moving to phase 3 keeps
    // it from firing again.
    if (jump && !touchDown && jump->get_airState() == 1 && jump->get_phase() == 2) {
        jump->set_phase(3);
        post(GameEvents::EVENT_JUMP_PHASE_LANDING);
        if (jump->get_distance() < 40) {
            post(GameEvents::EVENT_TOO_EARLY_FOR_LANDING);
        }
    }
    if (recording && std::fabs(time - recordingStartTime) > kReplayLimitSeconds) {
        MyGameBridge::shared()->everyplayStopRecording();
        // Only the recording ends at the limit; enableReplays stays on, so a later
        // set_enableReplays(true) starts a new one.
        recording = false;
    }
}

void GameManager::set_enableReplays(bool on) {
    MyGameBridge* bridge = MyGameBridge::shared();
    enableReplays = on;
    // Switching on during a recording neither restarts it nor moves its start time. The bridge's
    // own flag is updated in every case below.
    if (on && !recording) {
        recordingStartTime = time;
        bridge->everyplayStartRecording();
        recording = true;
    } else if (!on && recording) {
        bridge->everyplayStopRecording();
        recording = false;
    }
    bridge->set_replaysEnabled(on);
}

std::vector<Jumper> GameManager::getJumpers(int order) {
    const int r = get_round();
    // Right after a round is complete the standings still show that round.
    const int shown = (r > 0 && currentPlayer == 0) ? r - 1 : r;
    std::vector<Jumper> jumpers;
    for (int p = 0; p < std::min(nrOfPlayers, kMaxPlayers); ++p) {
        float total = 0;
        // Rounds not yet jumped count as 0, as do those beyond the table, because get_points
        // returns 0 for them.
        for (int k = 0; k < nrOfRounds; ++k) {
            total += get_points(p, k);
        }
        jumpers.emplace_back(this, p, total, get_points(p, shown), get_distance(p, shown),
                             p == currentPlayer);
    }
    if (order == -1) {
        // The stable sort keeps players with equal totals in player order.
        std::stable_sort(jumpers.begin(), jumpers.end(), sortJumpersDesc);
    }
    return jumpers;
}

bool GameManager::sortJumpersDesc(const Jumper& a, const Jumper& b) {
    // The comparison must stay strict: a sort predicate that returns true for equal totals has
    // undefined behaviour.
    return a.get_totalPoints() > b.get_totalPoints();
}

// ---------------------------------------------------------------------------------------------
// Scoring

float GameManager::round05(float value, float low, float high) {
    float k = std::trunc(value);
    // 17.6 becomes 17.5, while 17.5 and 17.4 both become 17. The limits are applied afterwards, so
    // 18.7 with a high of 18 gives 18.
    if (value - k > 0.5f) {
        k += 0.5f;
    }
    return std::max(low, std::min(high, k));
}

namespace {
// The best sum of `window` consecutive rounds among the first n, each stretch summed in round order.
float bestStretch(const float* p, int n, int window) {
    float best = 0;
    for (int start = 0; start + window <= n; ++start) {
        float sum = 0;
        for (int i = start; i < start + window; ++i) {
            sum += p[i];
        }
        // The first stretch replaces the initial 0 outright, so a negative sum is not hidden by
        // it. For 100, 120, 90 and a window of 2 the sums are 220 and 210, and the result is 220.
        best = start == 0 ? sum : std::max(best, sum);
    }
    return best;
}
} // namespace

void GameManager::handleScores() {
    if (nrOfPlayers != 1) {
        return;
    }
    // Keeps the direct access to points[0] inside the table when nrOfRounds is larger than 10.
    const int n = std::min(nrOfRounds, kMaxRounds);
    if (n < 1) {
        return;
    }
    struct Length {
        int rounds;
        int bestSlot;
        int fiveDaySlot;
    };
    // Must stay sorted by rounds, because the loop below stops at the first length that does not
    // fit. A game of five rounds is scored as its best single round, best two in a row and all
    // five.
    static const Length kLengths[] = {
        {1, GameCenterData::BEST_SINGLE_JUMP, GameCenterData::FIVE_DAYS_SINGLE_JUMP},
        {2, GameCenterData::BEST_TWO_ROUNDS, GameCenterData::FIVE_DAYS_TWO_ROUNDS},
        {5, GameCenterData::BEST_FIVE_ROUNDS, GameCenterData::FIVE_DAYS_FIVE_ROUNDS},
        {10, GameCenterData::BEST_TEN_ROUNDS, GameCenterData::FIVE_DAYS_TEN_ROUNDS},
    };
    for (const Length& length : kLengths) {
        if (length.rounds > n) {
            break;
        }
        const float score = bestStretch(points[0], n, length.rounds);
        // Both leaderboards are reported only when addScore returns 1. The value over several days
        // is requested after the new score has been handed in.
        if (scores->addScore(length.rounds, 0, score) == 1) {
            reportHundredths(length.bestSlot, score);
            reportHundredths(length.fiveDaySlot, scores->getConsecutiveDaysPoints(length.rounds));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Stored settings

void GameManager::loadSettings() {
    GameManagerSettings::load(*this);
}

void GameManager::saveSettings() {
    GameManagerSettings::save(*this);
}

void GameManager::stringToShopItems(const std::string& text) {
    for (int id = 0; id < kShopItemCount; ++id) {
        // Position in the text is the item id. All 128 entries are overwritten: a short text
        // leaves the remaining items not owned, extra characters are ignored, and anything but '1'
        // means not owned.
        shopItems[id] = static_cast<size_t>(id) < text.size() && text[id] == '1';
    }
}

std::string GameManager::shopItemsToString() const {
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
// Economy

void GameManager::addEnergyIfNeeded() {
    const int now = MiscUtils::getCurrentTime();
    const long gap = static_cast<long>(now) - lastEnergyAddedTime;
    // Each unit of elapsed time is worth one energy: 600 units since the last call add 600, up to
    // the full 4000. If the clock has not moved on or has gone back, neither the energy nor the
    // stored time changes.
    if (gap > 0) {
        changeEnergy(gap);
        lastEnergyAddedTime = now;
    }
}

void GameManager::changeEnergy(long delta) {
    energy = static_cast<int>(std::min<long>(energy + delta, kFullEnergy));
    post(GameEvents::EVENT_ENERGY_CHANGED);
}

void GameManager::set_energy(long value) {
    energy = static_cast<int>(std::clamp<long>(value, 0, kFullEnergy));
    post(GameEvents::EVENT_ENERGY_CHANGED);
}

int GameManager::getRefillPrice() const {
    return EconomyRules::refillPrice(energy);
}

bool GameManager::tryToRefillEnergy() {
    // Fetched before the energy is raised, since the price at full energy is 0. Having exactly the
    // price is enough.
    const int price = getRefillPrice();
    if (money < price) {
        return false;
    }
    money -= price;
    set_energy(kFullEnergy);
    post(GameEvents::EVENT_ENERGY_CHANGED);
    post(GameEvents::EVENT_MONEY_CHANGED);
    return true;
}

void GameManager::add_experience(int delta) {
    if (nrOfPlayers != 1) {
        return;
    }
    const int old = experience;
    experience = EconomyRules::addAmount(old, delta);
    post(GameEvents::EVENT_EXPERIENCE_ADDED);
    // One coin is paid for each multiple of 10 that is passed. Going from 98 to 123 gives 12 - 9 =
    // 3 coins. Using the limited value means that experience cut off at the maximum earns nothing.
    if (experience / 10 > old / 10) {
        add_money(experience / 10 - old / 10);
    }
}

void GameManager::add_money(int delta) {
    money = EconomyRules::addAmount(money, delta);
    post(GameEvents::EVENT_MONEY_ADDED);
    saveSettings();
}

void GameManager::set_maxDistance(float d) {
    if (std::isfinite(d)) {
        // A smaller value is stored as well, so the comparison with the old maximum is up to the
        // caller.
        maxDistance = d;
    }
}

void GameManager::set_lastJumpDistance(float d) {
    lastJumpDistance = d;
    // Kept in step with the distance: 245 gives 50, for example. set_shareReward can still replace
    // it afterwards.
    shareReward = EconomyRules::shareReward(d);
}

// ---------------------------------------------------------------------------------------------
// Sound

unsigned GameManager::playSound(const char* file, bool loop, float gain, float) {
    // Maps a draw from 0 to 1 onto a position from -1 to 1, so 0.25 gives -0.5.
    const auto pan = static_cast<float>(2 * randomDraw() - 1);
    return kite::Audio::instance().play(file, loop, 1.0f, pan, gain);
}

void GameManager::playBackgroundMusic(const char* file, bool loop) {
    kite::Audio::instance().playMusic(file, loop);
}

void GameManager::stopSound(unsigned id) {
    kite::Audio::instance().stop(id);
}

void GameManager::initSounds() {
    // Loads the clips during construction, so the first play of a sound does not have to wait for
    // it.
    for (const char* file : SoundPools::allFiles()) {
        kite::Audio::instance().preload(file);
    }
}

void GameManager::playRandomAmbientSound() {
    playSound(SoundPools::ambient(randomDraw()), false, 0.3f, 0);
}

void GameManager::playRandomAmbientCheerSound() {
    // Two clips are played over each other, each with its own draws for clip and gain. A gain draw
    // of 0.5 gives 0.3 for the first and 0.5 for the second.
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
    if (!gameLayer) {
        return;
    }
    // The ramp takes banner position 0 with two logos, the arena position 1 with six. The text is
    // used as a printf format with a single int, so it must contain exactly one %i.
    fillSponsorBoard(gameLayer->_transparentRamp, 0, 2, "Banner id %i\n");
    fillSponsorBoard(gameLayer->_transparentArena, 1, 6, "Baner id %i\n");
}

void GameManager::fillSponsorBoard(kite::Sprite* board, int bannerPosition, int logos, const char* logLine) {
    if (!board) {
        return;
    }
    const Tournament* tournament = nullptr;
    if ((gameMode == 1 || gameMode == 2) && tournamentsManager) {
        // Outside the tournament modes the pointer stays null, so the list is chosen without a
        // tournament.
        tournament = tournamentsManager->currentTournament();
    }
    const std::vector<int> list =
        SponsorList::forBoard(banners, bannerPosition, tournament, secretMenuUnlocked);
    // Removes the logos of the previous call; without this they would pile up under the new ones.
    board->removeAllChildren();
    kite::Size size;
    if (auto frame = board->getFrame()) {
        size = frame->size;
    }
    for (int i = 0; i < logos; ++i) {
        // Every slot makes its own draw, and nothing here stops two slots from getting the same
        // id.
        const int id = SponsorList::pick(list, randomDraw());
        std::printf(logLine, id);
        auto logo = kite::Sprite::createWithFrameName(SponsorList::frameName(id));
        logo->setAnchorPoint({0.5f, 0.5f});
        // Divides the width into equal parts and centres a logo in each. Two logos on a board 400
        // wide sit at 1/4 and 3/4 of it, at 100 and 300.
        logo->setPosition(static_cast<float>(2 * i + 1) / (2 * logos) * size.width, 0.63f * size.height);
        board->addChild(logo, board->getDrawOrder() + 1);
    }
}
